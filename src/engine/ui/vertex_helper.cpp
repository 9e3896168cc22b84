/*
 * Appends vertices and triangles to one indexed mesh and can write it out again as a plain
 * triangle stream. Vertices go in before the triangles that use them, because AddTriangle checks
 * its indices against the vertices already present.
 */
#include "engine/ui/vertex_helper.h"

#include "engine/base/error.h"

namespace wolf {
namespace {

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw Error("vertex {} is outside the {} of the mesh", index, count);
}

}  // namespace

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
  UIVertex vertex;
  vertex.position = position;
  vertex.color = color;
  vertex.uv0 = uv0;
  mesh_.vertices.push_back(vertex);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  const int count = currentVertCount();
  // All three are checked before the insert, so a throw leaves no partial triangle.
  CheckIndex(a, count);
  CheckIndex(b, count);
  CheckIndex(c, count);
  mesh_.indices.insert(mesh_.indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                             static_cast<std::uint32_t>(c)});
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> corners) {
  const int start = currentVertCount();
  mesh_.vertices.insert(mesh_.vertices.end(), corners.begin(), corners.end());
  // With 4 vertices already there, the corners become triangles 4, 5, 6 and 6, 7, 4.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
  const int start = currentVertCount();
  mesh_.vertices.insert(mesh_.vertices.end(), vertices.begin(), vertices.end());
  // Indices count from the first vertex of this call. One or two left over are ignored: 7 indices
  // give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    AddTriangle(start + indices[i], start + indices[i + 1], start + indices[i + 2]);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  // Drops an unfinished last triangle: of 8 vertices, 6 are kept.
  const std::size_t whole = stream.size() - stream.size() % 3;
  const auto start = static_cast<std::uint32_t>(mesh_.vertices.size());
  mesh_.vertices.insert(mesh_.vertices.end(), stream.begin(), stream.begin() + static_cast<long>(whole));
  for (std::uint32_t i = 0; i < whole; ++i) mesh_.indices.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(mesh_.indices.size());
  // A shared vertex is written once per use, so a quad's 4 vertices become 6.
  for (const std::uint32_t index : mesh_.indices) stream.push_back(mesh_.vertices[index]);
}

}  // namespace wolf
