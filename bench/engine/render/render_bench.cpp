/*
 * Draws a lit scene of 200 cylinders, a ground plane and 20 labels both through the engine and
 * with direct GL calls, and reports the engine's time against that floor. MeasureScene builds the
 * engine's objects and then gives the same meshes, camera and atlas to BareScene. PlaceOf, ColorOf
 * and Label feed both sides, which keeps the two pictures alike. Ground shadows and allocations
 * are measured on the engine's side alone.
 */
#include <GLES3/gl3.h>

#include <chrono>

#include "engine/host/window.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr int kMeshes = 200;
constexpr int kSegments = 50;  // A closed cylinder of 50 sides has 200 triangles.
constexpr int kLabels = 20;
constexpr int kGlyphs = 12;

// A faceted, closed cylinder, as the game's low-poly trunks and rocks are.
Ref<Mesh> Cylinder() {
  // Each triangle gets three vertices of its own, 50 * 4 * 3 = 600 in all. With shared vertices,
  // the recalculated normals would be averaged across faces and the facets would look round.
  auto mesh = Make<Mesh>();
  std::vector<std::uint32_t> triangles;
  const auto add = [&](Vector3 a, Vector3 b, Vector3 c) {
    for (const Vector3& v : {a, b, c}) {
      triangles.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
      mesh->vertices.push_back(v);
    }
  };
  for (int i = 0; i < kSegments; ++i) {
    // The second angle is computed just as the next side's first angle is, so neighbouring sides
    // meet at equal corners.
    const float a0 = glm::two_pi<float>() * i / kSegments, a1 = glm::two_pi<float>() * (i + 1) / kSegments;
    const Vector3 p0(std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f),
        p1(std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f);
    const Vector3 up(0, 1.5f, 0);
    // Two triangles make the side, one the top and one the bottom. With x right, y up and z
    // forward, their corners run clockwise seen from outside, which BareScene::Draw declares to be
    // the front. In the other order, culling would remove the outer faces.
    add(p0, p0 + up, p1 + up);
    add(p0, p1 + up, p1);
    add(up, p1 + up, p0 + up);
    add(Vector3(0), p0, p1);
  }
  mesh->SetTriangles(triangles);
  mesh->RecalculateNormals();
  mesh->colors.assign(mesh->vertices.size(), Color32{200, 160, 110, 255});
  mesh->RecalculateBounds();
  return mesh;
}

// The wall time of a single run, in seconds. A body that draws has to end in glFinish, or the
// clock would stop while the GPU still has work queued.
double Seconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Rows of 20, centred on x = 0, with 2.2 between rows. The row comes from integer division: i = 45
// is row 2, place 5, so x = 5 * 1.6 - 15.2 = -7.2 and z = 2 * 2.2 + 2 = 6.4.
Vector3 PlaceOf(int i) { return {(i % 20) * 1.6f - 15.2f, 0, (i / 20) * 2.2f + 2}; }
// Four colours in turn, with red from 0.5 to 0.8. MeasureScene makes one material for each and
// picks it by i % 4, so the period here and the number of materials must stay equal.
Color ColorOf(int i) { return Color{0.5f + 0.1f * (i % 4), 0.8f, 0.6f, 1}; }

// A line of 12 quads, each 16 x 24, with six vertices to a quad because no index buffer is used.
// Label 0 starts at y = 900 and label 19 at 900 - 760 = 140, so all 20 lie within a picture 960
// high.
std::vector<UiVertex> Label(int index) {
  std::vector<UiVertex> vertices;
  const float x = 20, y = 900 - index * 40.0f;
  for (int g = 0; g < kGlyphs; ++g) {
    const float x0 = x + g * 18, x1 = x0 + 16, y1 = y + 24;
    const Color32 white;
    const UiVertex a{{x0, y, 0}, white, {0, 0}}, b{{x0, y1, 0}, white, {0, 1}}, c{{x1, y1, 0}, white, {1, 1}},
        d{{x1, y, 0}, white, {1, 0}};
    for (const UiVertex& v : {a, b, c, a, c, d}) vertices.push_back(v);
  }
  return vertices;
}

// The same picture with nothing but GL calls: one program, one buffer per mesh, a uniform per draw.
class BareScene {
 public:
  // Needs a current GL context. Meshes and atlas pixels are copied to GL here and the camera's
  // matrix is read once, so later changes to any of them would show in the engine's picture but
  // not in this one.
  BareScene(const Mesh& cylinder, const Mesh& ground, const Camera& camera, const Texture& atlas) {
    program_ = Link(
        "#version 300 es\nprecision highp float;\nin vec3 a_position;\nin vec3 a_normal;\nin vec4 a_color;\n"
        "in vec2 a_uv0;\nuniform mat4 model;\nuniform mat4 viewProjection;\nuniform vec3 toLight;\n"
        "out vec4 color;\nout vec2 uv;\nout vec3 light;\nvoid main() {\n  vec4 world = model * "
        "vec4(a_position, 1.0);\n"
        "  light = vec3(0.4) + vec3(1.0) * max(dot(normalize(mat3(model) * a_normal), toLight), 0.0);\n"
        "  color = a_color; uv = a_uv0; gl_Position = viewProjection * world;\n}\n",
        "#version 300 es\nprecision highp float;\nin vec4 color;\nin vec2 uv;\nin vec3 light;\nuniform vec4 "
        "tint;\n"
        "uniform sampler2D image;\nout vec4 fragment;\nvoid main() {\n  vec4 albedo = color * tint * "
        "texture(image, uv);\n"
        "  fragment = vec4(albedo.rgb * light, albedo.a);\n}\n");
    ui_ = Link(
        "#version 300 es\nprecision highp float;\nin vec3 a_position;\nin vec4 a_color;\nin vec2 a_uv0;\n"
        "uniform mat4 viewProjection;\nout vec4 color;\nout vec2 uv;\n"
        "void main() { color = a_color; uv = a_uv0; gl_Position = viewProjection * vec4(a_position, 1.0); "
        "}\n",
        "#version 300 es\nprecision highp float;\nin vec4 color;\nin vec2 uv;\nuniform sampler2D image;\n"
        "out vec4 fragment;\nvoid main() { fragment = color * texture(image, uv); }\n");
    cylinder_ = Upload(cylinder);
    ground_ = Upload(ground);
    cylinderCount_ = static_cast<GLsizei>(cylinder.GetTriangles().size());
    groundCount_ = static_cast<GLsizei>(ground.GetTriangles().size());
    viewProjection_ = camera.viewProjection();
    // One pixel is bound for the meshes, which have no picture of their own. At 1 x 1 its single
    // level is already a full mipmap chain, so the default filter can be kept.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const Color32 white;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width(), atlas.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.bitmap().pixels().data());
    // The atlas has level 0 and no mipmaps. Under GL's default minifying filter it would count as
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &labelVao_);
    glBindVertexArray(labelVao_);
    glGenBuffers(1, &labelBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, labelBuffer_);
    // The labels lie one after the other in a single buffer, so label i begins at vertex i * 72.
    // Draw counts on that.
    std::vector<UiVertex> all;
    for (int i = 0; i < kLabels; ++i) {
      const auto label = Label(i);
      all.insert(all.end(), label.begin(), label.end());
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UiVertex)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(2);
    // The colour bytes are normalised, so that 255 reaches the shader as 1.0. Slot 1 is left out
    // because the label program takes no normal.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv0)));
    glBindVertexArray(0);
  }

  // State is set again on each call, because engine frames run in between and the label part below
  // ends with blending on and depth testing off.
  void Draw(const Vector3& toLight) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 540, 960);
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    // glClear obeys the depth mask, which the label part leaves off. Without this line the depths
    // of an earlier frame could survive the clear.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "viewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
    glUniform3fv(glGetUniformLocation(program_, "toLight"), 1, &toLight[0]);
    // Looked up once, outside the loop, so that a mesh costs the floor just two uniforms and a
    // draw.
    const GLint model = glGetUniformLocation(program_, "model"),
                tint = glGetUniformLocation(program_, "tint");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glBindVertexArray(cylinder_);
    for (int i = 0; i < kMeshes; ++i) {
      const Matrix4 matrix = glm::translate(Matrix4(1), PlaceOf(i));
      const Color color = ColorOf(i);
      glUniformMatrix4fv(model, 1, GL_FALSE, &matrix[0][0]);
      glUniform4f(tint, color.r, color.g, color.b, color.a);
      glDrawElements(GL_TRIANGLES, cylinderCount_, GL_UNSIGNED_INT, nullptr);
    }
    // The scale and tint repeat what MeasureScene gives the Ground object and its material. Change
    // them together, or the two sides no longer draw the same picture.
    const Matrix4 ground = glm::scale(Matrix4(1), Vector3(60, 1, 60));
    glUniformMatrix4fv(model, 1, GL_FALSE, &ground[0][0]);
    glUniform4f(tint, 0.5f, 0.8f, 0.4f, 1);
    glBindVertexArray(ground_);
    glDrawElements(GL_TRIANGLES, groundCount_, GL_UNSIGNED_INT, nullptr);
    glUseProgram(ui_);
    // One unit is one pixel, with y rising from the bottom edge, which is the space Label lays its
    // quads out in.
    const Matrix4 pixels = glm::ortho(0.0f, 540.0f, 0.0f, 960.0f, -10000.0f, 10000.0f);
    glUniformMatrix4fv(glGetUniformLocation(ui_, "viewProjection"), 1, GL_FALSE, &pixels[0][0]);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The labels are blended over the finished scene, so they neither test nor write depth. With
    // culling off, the winding of their quads does not matter.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(labelVao_);
    // A draw for each label, although they share a buffer, since the engine's side also has one
    // draw list per label. Label 2 covers vertices 144 to 215.
    for (int i = 0; i < kLabels; ++i) glDrawArrays(GL_TRIANGLES, i * kGlyphs * 6, kGlyphs * 6);
    glBindVertexArray(0);
  }

 private:
  // Puts the four inputs at fixed slots, so that the vertex arrays made elsewhere in this class
  // fit either program. The slots take effect at linking and so must be bound before it. GL
  // accepts a name that a program lacks, such as a_normal in the label program.
  static GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] :
         {std::pair(GL_VERTEX_SHADER, vertex), std::pair(GL_FRAGMENT_SHADER, fragment)}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
    }
    for (const auto& [slot, name] : {std::pair(0u, "a_position"), std::pair(1u, "a_normal"),
                                     std::pair(2u, "a_color"), std::pair(3u, "a_uv0")})
      glBindAttribLocation(program, slot, name);
    glLinkProgram(program);
    // glUniform1i acts on the program in use, so this has to come first. The 0 is the texture unit
    // that Draw selects with GL_TEXTURE0.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    return program;
  }

  // Interleaves the vertices in one buffer and puts the indices in another. The returned vertex
  // array remembers both, so that Draw only has to bind it. The mesh needs a normal for each
  // vertex, while a missing colour is filled with a default Color32, as happens for the ground
  // plane.
  static GLuint Upload(const Mesh& mesh) {
    struct Vertex {
      Vector3 position, normal;
      Color32 color;
      Vector2 uv;
    };
    std::vector<Vertex> vertices;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
      vertices.push_back(
          {mesh.vertices[i], mesh.normals[i], i < mesh.colors.size() ? mesh.colors[i] : Color32()});
    GLuint vao = 0, buffers[2];
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    const auto& indices = mesh.GetTriangles();
    // Indices take 4 bytes each, in step with the GL_UNSIGNED_INT that Draw passes.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // With the array for slot 3 off, all vertices read the constant uv (0, 0). That is enough for
    // a texture of one pixel.
    glDisableVertexAttribArray(3);
    glVertexAttrib2f(3, 0, 0);
    glBindVertexArray(0);
    return vao;
  }

  GLuint program_ = 0, ui_ = 0, cylinder_ = 0, ground_ = 0, white_ = 0, atlas_ = 0, labelVao_ = 0,
         labelBuffer_ = 0;
  // Numbers of indices, as glDrawElements wants them: 600 for the cylinder's 200 triangles and 6
  // for the ground.
  GLsizei cylinderCount_ = 0, groundCount_ = 0;
  Matrix4 viewProjection_;
};

// The window comes first, because it brings the GL context that the rest draws with, and as the
// first local it is also the last to be destroyed.
void MeasureScene() {
  Window window(540, 960, true);
  auto cameraObject = SceneObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0, 9, -12});
  cameraObject->transform().SetEulerAngles({35, 0, 0});
  auto camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
  auto sun = SceneObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  RenderSettings::ambientLight = {0.4f, 0.4f, 0.4f, 1};

  const auto cylinder = Cylinder();
  std::vector<Ref<Material>> materials;
  for (int i = 0; i < 4; ++i) {
    materials.push_back(Material::FromShaderName("Lit"));
    materials.back()->SetColor(ColorOf(i));
  }
  for (int i = 0; i < kMeshes; ++i) {
    auto object = SceneObject::Create("Trunk");
    object->transform().SetPosition(PlaceOf(i));
    object->AddComponent<MeshFilter>()->mesh = cylinder;
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 4]);
  }
  auto plane = Make<Mesh>();
  plane->vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  plane->normals.assign(4, kUp);
  plane->SetTriangles({0, 1, 2, 0, 2, 3});
  plane->RecalculateBounds();
  auto ground = SceneObject::Create("Ground");
  ground->transform().SetLocalScale({60, 1, 60});
  ground->AddComponent<MeshFilter>()->mesh = plane;
  auto groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->SetSharedMaterial(Material::FromShaderName("Lit"));
  groundRenderer->sharedMaterial()->SetColor({0.5f, 0.8f, 0.4f, 1});
  groundRenderer->castShadows = false;

  Bitmap glyphs(64, 64, {255, 255, 255, 255});
  // The test on bit 32 is true when exactly one of x and y is 32 or more, which gives a 2 x 2
  // chequer of opaque and faint squares: (40, 10) gets alpha 255 and (40, 50) gets 60.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      glyphs.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>((x ^ y) & 32 ? 255 : 60)});
  }
  auto atlas = Make<Texture>(glyphs);
  auto labelMaterial = Material::FromShaderName("UI/Default");
  std::vector<std::unique_ptr<UiDrawList>> labels;
  for (int i = 0; i < kLabels; ++i) {
    labels.push_back(std::make_unique<UiDrawList>());
    labels.back()->Add(Label(i), {}, labelMaterial, atlas);
    // Rising order numbers match the order in which BareScene draws its labels.
    labels.back()->sortingOrder = i;
  }

  // glFinish waits for the GPU, so the time covers the drawing itself and not just the issuing of
  // commands.
  const auto engineFrame = [] {
    Frame::Step(1.0f / 60);
    glFinish();
  };
  const BareScene bare(*cylinder, *plane, *camera, *atlas);
  // The sun shines along its forward axis, while the shader's dot product needs the direction
  // towards the light, hence the minus.
  const Vector3 toLight = -sun->transform().forward();
  const auto bareFrame = [&] {
    bare.Draw(toLight);
    glFinish();
  };
  // The machine is shared: alternating the two and keeping the best of each lets both see the same load.
  const auto compare = [&](double& engine, double& floor) {
    // A start value far above any frame time, so that the first timed round replaces it.
    engine = floor = 1e9;
    for (int round = 0; round < 3; ++round) engineFrame();  // Compiles and uploads.
    for (int round = 0; round < 40; ++round) {
      engine = std::min(engine, Seconds(engineFrame));
      floor = std::min(floor, Seconds(bareFrame));
    }
  };
  double engine = 0, floor = 0, withShadows = 0, unused = 0;
  // The comparison with the floor is made without ground shadows, as the bare scene draws none.
  // The second call runs the floor again just to keep the alternation, and its result is not
  // reported.
  RenderSettings::groundShadows = false;
  compare(engine, floor);
  RenderSettings::groundShadows = true;
  compare(withShadows, unused);
  ReportAgainstFloor("render.lit_scene_540x960", engine, floor);
  // The whole frame's count includes the other systems' steps; a camera's drawing alone should be 0.
  Report("render.lit_scene_frame_allocations", static_cast<double>(CountAllocations(engineFrame)), "");
  Report("render.lit_scene_camera_allocations",
         static_cast<double>(CountAllocations([&] { camera->Render(); })), "");
  Report("render.lit_scene_with_ground_shadows_540x960", withShadows * 1e3, "ms");
  // The renderers' objects and the labels go, and one more frame runs, while the window still
  // exists.
  for (auto& renderer : SceneObject::FindAll<Renderer>()) Destroy(&renderer->object());
  labels.clear();
  Frame::Step(1.0f / 60);
}

const Group kScene{"render.scene", &MeasureScene};

}  // namespace
}  // namespace wolf::bench
