#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/vertex.h"

namespace wolf {

// An indexed UI mesh, as a graphic hands it to its canvas.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // Three per triangle.
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Builds a graphic's mesh. A triangle stream is three vertices per triangle, without indices;
// a quad given as corners 0, 1, 2, 3 becomes the stream 0, 1, 2, 2, 3, 0.
class VertexHelper {
 public:
  void Clear() { mesh_.Clear(); }
  int currentVertCount() const { return static_cast<int>(mesh_.vertices.size()); }

  void AddVert(const UIVertex& vertex) { mesh_.vertices.push_back(vertex); }
  void AddVert(const Vector3& position, Color32 color, Vector2 uv0);
  // Throws for an index outside the vertices added so far.
  void AddTriangle(int a, int b, int c);
  void AddUIVertexQuad(std::span<const UIVertex, 4> corners);
  void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);
  // Replaces `stream` with the mesh as a triangle stream.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  const UIMesh& mesh() const { return mesh_; }
  void FillMesh(UIMesh& mesh) const { mesh = mesh_; }

 private:
  UIMesh mesh_;
};

}  // namespace wolf
