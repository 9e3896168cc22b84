/*
 * Turns textures, meshes and shader sources into OpenGL objects and caches them for the GL context
 * that is current. TextureName and BuffersOf look an object up by instance id, compare its
 * revision and upload again only when that has changed; Sweep drops entries that have gone unused.
 * Ready watches for a change of window or context, and when it sees one it empties the shared
 * Context record and gives out a new id. Objects that own GL names store that id, so their
 * destructors can tell whether there is still something to delete. Apply compares each pass state
 * with the last one it set, which holds only while GL state changes through it or ForgetState is
 * called.
 */
#include "engine/render/gpu.h"

#include <SDL.h>

#include <charconv>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/host/window.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/time.h"

namespace wolf::gpu {
namespace {

// Frames that an unused cached texture or mesh survives.
constexpr std::int64_t kUnusedFrames = 300;

// A plain record without a destructor: erasing it frees nothing in GL, so Sweep deletes the name
// itself.
struct CachedTexture {
  GLuint name = 0;
  // The revision last uploaded; -1 makes a new entry differ from the texture, so the first use
  // uploads.
  int revision = -1;
  std::int64_t lastUse = 0;
  // The sampling last set on the GL texture, kept so that a change of filter or wrap alone costs
  // no upload.
  FilterMode filter = FilterMode::kBilinear;
  WrapMode wrap = WrapMode::kClamp;
};

// Unlike CachedTexture, erasing this entry deletes its GL objects, through the destructor of
// MeshBuffers.
struct CachedMesh {
  MeshBuffers buffers;
  std::int64_t lastUse = 0;
};

struct Context {
  const Window* window = nullptr;
  void* context = nullptr;
  std::uint32_t id = 0;
  GLuint white = 0;
  std::unordered_map<int, CachedTexture> textures;  // By instance id: a cache must not keep textures alive.
  std::unordered_map<int, CachedMesh> meshes;
  std::unique_ptr<ShaderProgram> magenta;
  // Says what GL is set to only while stateKnown is true.
  PassState state;
  bool stateKnown = false;
  // The blend function is set only while blending is on, so it is known apart from the rest.
  GLenum blendSource = 0, blendDestination = 0;
};

Context& Current() { return Immortal<Context>(); }

// Drops the records without calling GL. Ready runs it before it stores the new window and context.
void Forget(Context& context) {
  // The old context took its names with it.
  context.textures.clear();
  // A context of 0 makes Alive fail at its first test. Otherwise the destructors run by clear()
  // would reach Ready, which still holds the old window and context at this point and would enter
  // Forget again.
  for (auto& [id, mesh] : context.meshes) mesh.buffers.context = 0;
  context.meshes.clear();
  if (context.magenta) context.magenta->context = 0;
  context.magenta.reset();
  context.white = 0;
  context.stateKnown = false;
}

// The id 0 stands for "owns no GL names". A name has meaning only in the context that made it,
// since the same number can belong to another object in a later one.
bool Alive(std::uint32_t context) { return context != 0 && context == Current().id && Ready(); }

// Acts on the texture bound to GL_TEXTURE_2D, so callers bind first. The minifying filter must be
// one without mipmaps: only level 0 is ever uploaded here, and GL's default filter would treat
// such a texture as incomplete.
void Parameters(FilterMode filter, WrapMode wrap) {
  const GLint gl = filter == FilterMode::kPoint ? GL_NEAREST : GL_LINEAR;
  const GLint repeat = wrap == WrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat);
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL gives counts the closing zero, and is 0 when there is no log. At least one byte
  // keeps the buffer valid, and the resize to strlen below cuts the zero off.
  std::string log(std::max(length, 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  return log;
}

// Compilers write "0:12(5): error: ..." or "ERROR: 0:12: ..."; the line is the file's, thanks to #line.
void ReportCompileError(const std::string& shaderName, std::string_view stage, const std::string& log) {
  // Walks the log line by line and skips lines without a readable number after "0:". If no line
  // could be read that way, the whole log is reported once, so a failure never passes silently.
  std::size_t start = 0;
  bool reported = false;
  while (start < log.size()) {
    const std::size_t end = std::min(log.find('\n', start), log.size());
    const std::string_view line(log.data() + start, end - start);
    start = end + 1;
    const std::size_t colon = line.find("0:");
    int number = 0;
    if (colon == std::string_view::npos ||
        std::from_chars(line.data() + colon + 2, line.data() + line.size(), number).ec != std::errc())
      continue;
    std::string_view message = line.substr(colon + 2);
    // Cuts up to the colon after the number: "0:12(5): error: x" gives number 12, and "12(5):
    // error: x" becomes "error: x" once the spaces go. Without a colon, find returns npos, npos +
    // 1 wraps to 0 and nothing is cut.
    message.remove_prefix(std::min(message.find(':') + 1, message.size()));
    while (!message.empty() && message.front() == ' ') message.remove_prefix(1);
    Log::Error("shader '{}' line {}: {} ({} stage)", shaderName, number, message, stage);
    reported = true;
  }
  if (!reported)
    Log::Error("shader '{}': {} ({} stage)", shaderName, log.empty() ? "does not compile" : log, stage);
}

// Returns 0 after logging the errors; the failed shader object is already deleted then, so the
// caller has nothing to free.
GLuint Compile(GLenum kind, const std::string& source, const std::string& shaderName) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  ReportCompileError(shaderName, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

// The position in this list is the attribute location that Build binds, so the order must match
// kPosition, kNormal and the other constants that BuffersOf uses. A mismatch would feed a shader
// the wrong data.
constexpr const char* kAttributeNames[] = {"a_position", "a_normal", "a_color", "a_uv0", "a_uv1", "a_uv2"};

// Sorts the active uniforms of a linked program into the engine's own slots and the material
// properties, and gives each sampler a texture unit.
void FindUniforms(ShaderProgram& program) {
  GLint count = 0;
  glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i writes to the program in use, so it has to be made current before the sampler
  // units are set. It stays current afterwards.
  glUseProgram(program.program);
  // Units are handed out in the order GL lists the samplers, the shadow map included: _A,
  // wp_ShadowMap, _B get 0, 1, 2.
  GLint unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program.program, i, sizeof buffer, &length, &size, &type, buffer);
    std::string name(buffer, length);
    // GL lists an array as "name[0]"; the bare name is what the table and the property ids are
    // matched with.
    if (const auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    const GLint location = glGetUniformLocation(program.program, name.c_str());
    const std::pair<const char*, GLint*> engine[] = {{"wp_ObjectToWorld", &program.objectToWorld},
                                                     {"wp_MatrixVP", &program.matrixVP},
                                                     {"wp_CameraPosition", &program.cameraPosition},
                                                     {"wp_LightDirection", &program.lightDirection},
                                                     {"wp_LightColor", &program.lightColor},
                                                     {"wp_AmbientColor", &program.ambientColor},
                                                     {"wp_FogColor", &program.fogColor},
                                                     {"wp_FogParams", &program.fogParams},
                                                     {"wp_Time", &program.time},
                                                     {"wp_ScreenParams", &program.screenParams},
                                                     {"wp_ShadowMap", &program.shadowMap},
                                                     {"wp_ShadowMatrix", &program.shadowMatrix},
                                                     {"wp_ShadowStrength", &program.shadowStrength}};
    bool isEngine = false;
    for (const auto& [engineName, slot] : engine) {
      if (name == engineName) {
        *slot = location;
        isEngine = true;
      }
    }
    if (name == "wp_ShadowMap") {
      program.shadowUnit = unit;
      glUniform1i(location, unit++);
    }
    // The prefix wp_ is reserved: a uniform that has it but is not in the table above is left out
    // of the material properties and so is not set from them.
    if (isEngine || name.starts_with("wp_")) continue;
    ShaderProgram::Uniform uniform{Shader::PropertyToID(name), location, type};
    if (type == GL_SAMPLER_2D) {
      uniform.unit = unit;
      glUniform1i(location, unit++);
    }
    // Only a starting value: Build replaces it when the shader declares a default for the same
    // property.
    if (name.ends_with("_ST")) uniform.fallback = Vector4(1, 1, 0, 0);
    program.uniforms.push_back(uniform);
  }
}

}  // namespace

// Tells whether there is a context to draw with, and is also the place where a change of context
// is noticed. Without a window the context counts as null.
bool Ready() {
  Context& context = Current();
  const Window* window = Window::current();
  void* gl = window ? SDL_GL_GetCurrentContext() : nullptr;
  if (window != context.window || gl != context.context) {
    Forget(context);
    context.window = window;
    context.context = gl;
    static std::uint32_t lastId = 0;
    // Each change to a live context takes a fresh number, starting at 1: a first context gets 1,
    // its loss gives 0, and the next one gets 2. Objects from the first then no longer match.
    context.id = gl ? ++lastId : 0;
  }
  return gl != nullptr;
}

std::uint32_t contextId() {
  // Called for its side effect, so that the id returned belongs to the context current now.
  Ready();
  return Current().id;
}

// Stands in where a texture is null, dead or has no GL colour buffer. It is bound only when first
// made; later calls return the name alone, so callers must bind it themselves.
GLuint WhiteTexture() {
  Context& context = Current();
  if (context.white) return context.white;
  glGenTextures(1, &context.white);
  glBindTexture(GL_TEXTURE_2D, context.white);
  const Color32 white;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  Parameters(FilterMode::kPoint, WrapMode::kRepeat);
  return context.white;
}

// Needs a current context. May bind the texture to the active unit while updating it, so whatever
// was bound there can be replaced.
GLuint TextureName(const Texture* texture) {
  if (!texture || !texture->isAlive()) return WhiteTexture();
  // A render texture's name belongs to its Target, so it gets no cache entry and Sweep cannot
  // delete it. Its sampling is set again on each call because nothing here remembers it.
  if (const auto* target = Cast<RenderTexture>(const_cast<Texture*>(texture))) {
    Target& gl = target->target();
    if (!gl.color) return WhiteTexture();
    glBindTexture(GL_TEXTURE_2D, gl.color);
    Parameters(texture->filterMode, texture->wrapMode);
    return gl.color;
  }
  CachedTexture& cached = Current().textures[texture->instanceId()];
  cached.lastUse = Time::frameCount();
  if (!cached.name) glGenTextures(1, &cached.name);
  glBindTexture(GL_TEXTURE_2D, cached.name);
  if (cached.revision != texture->revision()) {
    const Bitmap& bitmap = texture->bitmap();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An empty bitmap uploads nothing, but its revision is still recorded, so it is not tried
    // again until the revision changes.
    if (bitmap.width() > 0) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   bitmap.pixels().data());
    }
    texture->ReleasePixels();  // GL keeps its own copy.
    cached.revision = texture->revision();
    cached.filter = texture->filterMode;
    cached.wrap = texture->wrapMode;
    Parameters(cached.filter, cached.wrap);
  } else if (cached.filter != texture->filterMode || cached.wrap != texture->wrapMode) {
    cached.filter = texture->filterMode;
    cached.wrap = texture->wrapMode;
    Parameters(cached.filter, cached.wrap);
  }
  return cached.name;
}

Target::~Target() { Free(); }

// May be called repeatedly: the names and the context end at 0 either way, and GL ignores a 0 name
// in its delete calls, as with depth when there is no depth buffer.
void Target::Free() {
  if (Alive(context)) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  framebuffer = color = depth = 0;
  context = 0;
}

// Does nothing when the target already has this size and depth in the live context. Otherwise the
// old contents are lost and the new buffers start cleared, with the new framebuffer left bound.
void Target::Ensure(int newWidth, int newHeight, int newDepthBits) {
  if (Alive(context) && width == newWidth && height == newHeight && depthBits == newDepthBits) return;
  Free();
  width = newWidth;
  height = newHeight;
  depthBits = newDepthBits;
  // Without a context, the size is kept but the context id stays 0, so the next Ensure tries again
  // instead of returning early.
  if (!Ready()) return;
  context = Current().id;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  Parameters(FilterMode::kBilinear, WrapMode::kClamp);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (depthBits > 0) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Any request from 1 to 16 bits gets 16, anything above gets 24, and 0 has no depth buffer at
    // all.
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                          width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("a render texture of {}x{} cannot be drawn into", width, height);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// A null target, or one whose names are gone, means the window's framebuffer; the given window
// size is used only then.
void BindTarget(Target* target, int windowWidth, int windowHeight) {
  if (target && Alive(target->context)) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
  }
}

// Issues only the GL calls whose setting differs from the last pass, or sets without comparing
// when the state is unknown.
void Apply(const PassState& wanted) {
  Context& context = Current();
  PassState& now = context.state;
  const bool known = context.stateKnown;
  if (!known || wanted.blend != now.blend) wanted.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  // The colour factors come from the pass, the alpha factors are fixed: alpha 0.5 drawn over a
  // stored 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  if (wanted.blend && (!known || wanted.blendSource != context.blendSource ||
                       wanted.blendDestination != context.blendDestination)) {
    // Alpha adds up so that a render texture keeps how covered each pixel is.
    glBlendFuncSeparate(wanted.blendSource, wanted.blendDestination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    context.blendSource = wanted.blendSource;
    context.blendDestination = wanted.blendDestination;
  }
  if (!known || wanted.depthWrite != now.depthWrite) glDepthMask(wanted.depthWrite ? GL_TRUE : GL_FALSE);
  if (!known || wanted.depthTest != now.depthTest) {
    if (wanted.depthTest == GL_ALWAYS && !wanted.depthWrite) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(wanted.depthTest);
    }
  }
  if (!known || wanted.cull != now.cull) {
    // GL_NONE is this code's mark for no culling. It is not a value that glCullFace accepts, so
    // culling is switched off instead.
    if (wanted.cull == GL_NONE) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(wanted.cull);
    }
  }
  now = wanted;
  context.stateKnown = true;
}

// For use after GL state was changed by something other than Apply, whose comparison would
// otherwise skip calls that are needed.
void ForgetState() { Current().stateKnown = false; }

ShaderProgram::~ShaderProgram() {
  if (Alive(context)) glDeleteProgram(program);
}

// Returns null without a context or when a stage or the link fails; compile and link errors are
// logged. The new program is left in use by FindUniforms.
std::unique_ptr<ShaderProgram> Build(const std::string& shaderName, const std::string& vertex,
                                     const std::string& fragment, const PassState& state,
                                     const std::vector<std::pair<std::string, Vector4>>& defaults) {
  if (!Ready()) return nullptr;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, shaderName);
  // The fragment stage is skipped once the vertex stage has failed. In that case vs is 0, which
  // glDeleteShader ignores.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, shaderName) : 0;
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  auto program = std::make_unique<ShaderProgram>();
  program->program = glCreateProgram();
  // Set before linking, so that the early return on a link error lets the destructor delete the
  // program.
  program->context = Current().id;
  program->state = state;
  glAttachShader(program->program, vs);
  glAttachShader(program->program, fs);
  // Locations take effect at the next link, so they must be bound before glLinkProgram. Fixed
  // locations let one vertex array serve every program built here.
  for (GLuint i = 0; i < kAttributeCount; ++i) glBindAttribLocation(program->program, i, kAttributeNames[i]);
  glLinkProgram(program->program);
  // The shaders are still attached, so GL only marks them and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program->program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("shader '{}' does not link: {}", shaderName, InfoLog(program->program, true));
    return nullptr;
  }
  FindUniforms(*program);
  // Matches declared defaults to uniforms by property id; when a property is listed twice, the
  // last entry wins. Any default other than all zeros also sets whiteTexture.
  for (auto& uniform : program->uniforms) {
    for (const auto& [name, value] : defaults) {
      if (Shader::PropertyToID(name) != uniform.property) continue;
      uniform.fallback = value;
      uniform.whiteTexture = value != Vector4(0, 0, 0, 0);
    }
  }
  return program;
}

// A program that paints flat magenta, seen from both sides, built on first use in each context.
// When Build fails the slot stays null, so the result can be null and the next call tries again.
ShaderProgram* MagentaProgram() {
  auto& program = Current().magenta;
  if (!program) {
    program = Build(
        "magenta",
        "#version 300 es\nin vec3 a_position;\nuniform mat4 wp_ObjectToWorld;\nuniform mat4 wp_MatrixVP;\n"
        "void main() { gl_Position = wp_MatrixVP * (wp_ObjectToWorld * vec4(a_position, 1.0)); }\n",
        "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
        "void main() { color = vec4(1.0, 0.0, 1.0, 1.0); }\n",
        PassState{.cull = GL_NONE});
  }
  return program.get();
}

MeshBuffers::~MeshBuffers() {
  if (!Alive(context)) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertices);
  glDeleteBuffers(1, &indices);
}

DynamicMesh::~DynamicMesh() {
  if (!Alive(context)) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertices);
  glDeleteBuffers(1, &indices);
}

// Returns the mesh's GL buffers, filling them on first use or after a new revision. The reference
// survives the caching of other meshes, but not a Sweep that drops this entry or a change of
// context.
MeshBuffers& BuffersOf(const Mesh& mesh) {
  CachedMesh& cached = Current().meshes[mesh.instanceId()];
  cached.lastUse = Time::frameCount();
  MeshBuffers& buffers = cached.buffers;
  if (buffers.context == Current().id && buffers.revision == mesh.revision()) return buffers;
  // A changed mesh keeps its names and only gets new contents.
  if (!buffers.vao) {
    glGenVertexArrays(1, &buffers.vao);
    glGenBuffers(1, &buffers.vertices);
    glGenBuffers(1, &buffers.indices);
  }
  buffers.context = Current().id;
  buffers.revision = mesh.revision();

  std::vector<MeshVertex> vertices(mesh.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& vertex = vertices[i];
    vertex.position = mesh.vertices[i];
    // Missing or short normals are filled with kUp; missing colours and uvs keep the defaults of
    // MeshVertex.
    vertex.normal = i < mesh.normals.size() ? mesh.normals[i] : kUp;
    if (i < mesh.colors.size()) vertex.color = mesh.colors[i];
    if (i < mesh.uv.size()) vertex.uv0 = mesh.uv[i];
    if (i < mesh.uv2.size()) vertex.uv1 = mesh.uv2[i];
  }
  std::vector<std::uint32_t> indices;
  buffers.subMeshes.clear();
  for (int i = 0; i < mesh.subMeshCount(); ++i) {
    const auto& list = mesh.GetTriangles(i);
    // All submeshes share one index buffer, each stored as its first index and count: lists of 6
    // and 3 indices become (0, 6) and (6, 3).
    buffers.subMeshes.emplace_back(static_cast<std::uint32_t>(indices.size()),
                                   static_cast<std::uint32_t>(list.size()));
    // Indices past the end are pulled back to the last vertex, so 9 in a mesh of 4 vertices
    // becomes 3 and the draw does not read beyond the buffer.
    for (const std::uint32_t index : list)
      indices.push_back(std::min<std::uint32_t>(index, vertices.size() - 1));
  }
  // The vertex array must be bound first, because it records the index buffer binding and the
  // attribute layout set below.
  glBindVertexArray(buffers.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  constexpr GLsizei kStride = sizeof(MeshVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  // The bytes are normalized, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(kUv0);
  glVertexAttribPointer(kUv0, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv0)));
  glEnableVertexAttribArray(kUv1);
  glVertexAttribPointer(kUv1, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv1)));
  // With the array off, a_uv2 has one constant value for the whole draw instead of data per
  // vertex.
  glDisableVertexAttribArray(kUv2);
  // Unbinding keeps a later index buffer binding from replacing the one recorded in this mesh's
  // vertex array.
  glBindVertexArray(0);
  return buffers;
}

// Drops what has not been asked for in kUnusedFrames frames: at frame 1000, an entry last used at
// 700 goes and one used at 701 stays. Textures are deleted by hand, meshes by their destructor.
void Sweep() {
  Context& context = Current();
  const std::int64_t now = Time::frameCount();
  std::erase_if(context.textures, [&](auto& entry) {
    if (now - entry.second.lastUse < kUnusedFrames) return false;
    glDeleteTextures(1, &entry.second.name);
    return true;
  });
  std::erase_if(context.meshes, [&](auto& entry) { return now - entry.second.lastUse >= kUnusedFrames; });
}

}  // namespace wolf::gpu
