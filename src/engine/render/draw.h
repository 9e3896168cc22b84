#pragma once

// The drawing of one frame, shared by the files of this folder alone.
#include <functional>
#include <span>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/property_sheet.h"
#include "engine/scene/layers.h"

namespace wolf {
class Camera;
class UiDrawList;
}  // namespace wolf

namespace wolf::draw {

// What the current view hands every program.
struct View {
  Matrix4 viewProjection{1};
  Vector3 cameraPosition{0};
  int width = 1, height = 1;
  bool withLightAndFog = true;
  std::uint32_t serial = 0;
};
void BeginView(const View& view);

// One draw: a mesh or a UI range with a pass of a material.
struct Call {
  Material* material = nullptr;
  int pass = 0;
  Matrix4 objectToWorld{1};
  const PropertySheet* block = nullptr;     // Over the material's values.
  const PropertySheet* override = nullptr;  // Over the block, such as a UI texture.
  std::uint64_t extraKeywords = 0;          // Bits of the shader's keywords, such as LIGHTMAP_ON.
  std::vector<std::string_view>* keywordNames = nullptr;
};
// Readies program and values; false when nothing is to be drawn (a shader above the level of detail).
bool Prepare(const Call& call, Shader* shader, std::uint64_t keywords);
void DrawMesh(const Mesh& mesh, int subMesh);
void DrawUi(const UiDrawList& list, std::size_t draw);

Graphics::Stats& stats();

// A shader of the engine's own, for its passes; made on first use and kept for the process.
// `body` follows the full-target pass state "zwrite off, ztest Always, cull off".
Shader* BuiltInShader(Ref<Shader>& slot, std::string_view name, std::string_view body);

// A full-target quad for passes.
const Mesh& Quad();

// Renders a camera into its target now.
void RenderCamera(Camera& camera);
// The target that Graphics draws into outside cameras: null for the window.
RenderTexture*& activeTarget();
void BindActive();
// The program that the last Prepare made current.
gpu::ShaderProgram* currentProgram();

// Ground shadows (ground_shadows.cpp): drawn for each camera before its scene, read by the shaders that
// receive them.
void RenderGroundShadows(Camera& camera);
const Matrix4& groundShadowMatrix();  // World to the shadow texture's uv.
float groundShadowStrength();         // 0 where nothing throws a shadow.
GLuint groundShadowTexture();         // 0 before the first shadows.

// Static batches (static_batching.cpp). Listing them first hands the members of broken batches back to
// their own drawing.
struct Batch;
std::span<Batch* const> StaticBatches();
bool DrawBatch(Batch& batch, const Frustum& frustum, LayerMask cullingMask,
               const std::function<void(const Mesh&, Material*, const Bounds&)>& add);
void ForEachShadowBatch(LayerMask cullingMask, const std::function<void(const Mesh&)>& visit);

}  // namespace wolf::draw
