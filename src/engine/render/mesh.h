#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/bounds.h"

namespace wolf {

// How much each of up to four bones moves a vertex.
// Content writes { bones = {0, 1}, weights = {0.7, 0.3} }.
struct BoneWeight {
  static void Describe(TypeBuilder<BoneWeight>& type);

  std::array<int, 4> bones{};
  std::array<float, 4> weights{1, 0, 0, 0};  // Summing to 1.
};

// Triangles with their vertex channels. Every channel but `vertices` may be left empty; a filled one has
// one entry per vertex. Content writes it as a table:
//   Mesh { vertices = {{0,0,0}, {1,0,0}, {0,1,0}}, triangles = {0, 2, 1}, colors = {"#fff", "#f00", "#0f0"} }
// Clockwise triangles face the viewer.
class Mesh : public Asset {
 public:
  static void Describe(TypeBuilder<Mesh, Asset>& type);
  void OnLoaded() override;

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;  // Lightmap coordinates.
  std::vector<BoneWeight> boneWeights;
  std::vector<Matrix4> bindposes;  // World to each bone's space, as the mesh was bound.

  // Sub-meshes: one list of indices each, drawn with the renderer's material of the same number.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;  // Throws outside the range.
  void SetTriangles(std::vector<std::uint32_t> triangles, int subMesh = 0);
  std::vector<std::uint32_t> triangles() const;  // All sub-meshes, one after the other.
  void SetSubMeshCount(int count);

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals from the triangles; use Flatten first for faceted shading.
  void RecalculateNormals();
  // Gives every triangle vertices of its own, so that normals follow the faces.
  void Flatten();
  void Clear();

  // Call after changing the channels in place; setters and Recalculate* do it themselves.
  void MarkChanged() { ++revision_; }
  std::uint32_t revision() const { return revision_; }
  // Throws when a channel's length or an index does not fit.
  void Validate() const;

 private:
  std::vector<std::vector<std::uint32_t>> subMeshes_{{}};
  Bounds bounds_;
  std::uint32_t revision_ = 1;
};

}  // namespace wolf
