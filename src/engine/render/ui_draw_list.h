#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace wolf {

namespace gpu {
struct DynamicMesh;
}

// One vertex of a UI mesh. Shaders see a_position, a_color, a_uv0, a_uv1 and a_uv2.
struct UiVertex {
  Vector3 position;  // In world space; for an overlay, in pixels from the screen's bottom-left.
  Color32 color;
  Vector2 uv0;
  Vector2 uv1;  // Free for effects, such as self-mask coordinates.
  Vector4 uv2;  // Free for effects.
};

// What a canvas draws: a list of vertex streams, each with a material and a texture, drawn in the order
// added. Consecutive streams with the same material and texture share one draw call. The list
// stays registered from its construction to its destruction and draws every frame while `visible`;
// one that did not change costs no upload and no allocation.
//
//   list.Clear();
//   list.Add(quadVertices, quadIndices, material, atlas);
//   list.camera = canvasCamera;  // Or null: over everything, in screen pixels.
class UiDrawList {
 public:
  UiDrawList();
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;
  ~UiDrawList();

  struct Draw {
    Ref<Material> material;  // Null draws with "UI/Default".
    Ref<Texture> texture;    // Bound as "_MainTex" over the material's; null keeps the material's.
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };

  void Clear();
  // `indices` count from the first of `vertices`; empty means that every three vertices make a triangle.
  // Throws for an index outside `vertices`.
  void Add(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices, Material* material,
           Texture* texture);

  std::span<const Draw> draws() const { return draws_; }
  std::span<const UiVertex> vertices() const { return vertices_; }
  std::span<const std::uint32_t> indices() const { return indices_; }
  std::uint32_t revision() const { return revision_; }  // Changes with each Clear and Add.

  // Where it draws. With a camera, it draws when that camera does (if the camera's mask takes
  // `layer`), among the camera's transparent renderers by `sortingOrder`; without one, after every
  // camera, over the window, by `sortingOrder`.
  Ref<Camera> camera;
  int sortingOrder = 0;
  int layer = 1;  // "UI"
  bool visible = true;
  // Pixels outside it are not drawn; an empty one clips nothing. In the target's pixels.
  Rect clip;

  // Every registered list, in order of registration.
  static std::span<UiDrawList* const> all();
  gpu::DynamicMesh& gpuMesh() const;  // For the renderer.

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Draw> draws_;
  std::uint32_t revision_ = 0;
  mutable std::unique_ptr<gpu::DynamicMesh> gpu_;
};

}  // namespace wolf
