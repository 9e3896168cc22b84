#pragma once

// The GL side of drawing, shared by the files of this folder alone.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/image/texture.h"

namespace wolf {
class Mesh;
class Shader;
}  // namespace wolf

namespace wolf::gpu {

// Vertex attribute slots, fixed for every program.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv0, kUv1, kUv2, kAttributeCount };

// Whether there is a context to draw with. Every GL object records the context it was made in, so that
// a new window finds none of the old names.
bool Ready();
std::uint32_t contextId();

// The GL name of a texture, uploaded or refreshed as needed; a white one for null.
GLuint TextureName(const Texture* texture);
GLuint WhiteTexture();

// A framebuffer with a colour texture and perhaps a depth buffer.
struct Target {
  Target() = default;
  Target(const Target&) = delete;
  ~Target();
  void Ensure(int width, int height, int depthBits);  // Makes or remakes it.
  void Free();

  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0, depthBits = 0;
  std::uint32_t context = 0;
};

// Binds a target (null: the window) and its whole area as the viewport.
void BindTarget(Target* target, int windowWidth, int windowHeight);

// Fixed-function state of a pass.
struct PassState {
  bool blend = false;
  GLenum blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
  bool depthWrite = true;
  GLenum depthTest = GL_LEQUAL;  // GL_ALWAYS turns the test off.
  GLenum cull = GL_BACK;         // GL_NONE for none.
};
void Apply(const PassState& state);
void ForgetState();  // After a context change or foreign GL calls.

// A linked program and what it reads.
struct ShaderProgram {
  ~ShaderProgram();
  struct Uniform {
    int property;  // Shader::PropertyToID of its name.
    GLint location;
    GLenum type;
    GLint unit = -1;  // For samplers.
    Vector4 fallback{0};
    bool whiteTexture = true;
  };
  GLuint program = 0;
  std::uint32_t context = 0;
  PassState state;
  std::vector<Uniform> uniforms;
  // The engine's own values, -1 where unused.
  GLint objectToWorld = -1, matrixVP = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1,
        ambientColor = -1, fogColor = -1, fogParams = -1, time = -1, screenParams = -1, shadowMap = -1,
        shadowMatrix = -1, shadowStrength = -1;
  GLint shadowUnit = -1;
  std::uint32_t viewSerial = 0;  // Of the view whose values it holds.
};

// Compiles and links; on failure logs the shader's name and line and returns null.
// `defaults` gives values to properties that neither material nor block sets.
std::unique_ptr<ShaderProgram> Build(const std::string& shaderName, const std::string& vertex,
                                     const std::string& fragment, const PassState& state,
                                     const std::vector<std::pair<std::string, Vector4>>& defaults = {});
// The program that stands in for broken ones: flat magenta. Null only when GL itself fails.
ShaderProgram* MagentaProgram();

// A mesh's vertex and index buffers.
struct MeshBuffers {
  ~MeshBuffers();
  GLuint vao = 0, vertices = 0, indices = 0;
  std::uint32_t revision = 0, context = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes;  // First index and count.
};
// Uploaded on first use and after each change of the mesh; dropped some frames after its last use.
MeshBuffers& BuffersOf(const Mesh& mesh);

// Buffers refilled by their owner, such as a UI list.
struct DynamicMesh {
  ~DynamicMesh();
  GLuint vao = 0, vertices = 0, indices = 0;
  std::uint32_t revision = ~0u, context = 0;
  std::size_t vertexCapacity = 0, indexCapacity = 0;
};

// Frees cached buffers and textures that went unused for a while; once per frame.
void Sweep();

// The interleaved layout of Mesh vertices.
struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Color32 color;
  Vector2 uv0;
  Vector2 uv1;
};

}  // namespace wolf::gpu
