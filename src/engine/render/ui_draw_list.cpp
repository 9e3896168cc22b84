/*
 * Gathers UI geometry on the CPU and draws it through OpenGL. Add appends each stream to shared
 * vertex and index arrays and extends the last draw where it can. DrawUi issues one of those draws
 * and first uploads both arrays if the revision has moved since the last upload, so a list with
 * several draws uploads once. The draws of a list share one vertex array object and one pair of
 * buffers. Each list also enters a shared registry for its lifetime, which all() exposes.
 */
#include "engine/render/ui_draw_list.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/render/draw.h"

namespace wolf {
namespace {

std::vector<UiDrawList*>& Lists() { return Immortal<std::vector<UiDrawList*>>(); }

}  // namespace

UiDrawList::UiDrawList() { Lists().push_back(this); }

// Erasing keeps the order of the remaining lists. The destructor is defined here because
// unique_ptr needs the complete DynamicMesh to delete it.
UiDrawList::~UiDrawList() { std::erase(Lists(), this); }

std::span<UiDrawList* const> UiDrawList::all() { return Lists(); }

// The vectors keep their capacity, so refilling to the same size allocates nothing, and the GPU
// buffers stay for reuse.
void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  draws_.clear();
  ++revision_;
}

void UiDrawList::Add(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                     Material* material, Texture* texture) {
  // All checks come before the first change, so a throw leaves the list as it was.
  if (indices.empty() && vertices.size() % 3 != 0)
    throw Error("{} vertices make no whole triangles", vertices.size());
  if (indices.size() % 3 != 0) throw Error("{} indices make no whole triangles", indices.size());
  for (const std::uint32_t index : indices) {
    if (index >= vertices.size()) throw Error("an index {} past the {} vertices", index, vertices.size());
  }
  // Indices arrive relative to their own stream and are stored relative to the whole list: with 4
  // vertices already present, an incoming 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const auto first = static_cast<std::uint32_t>(indices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  if (indices.empty()) {
    for (std::uint32_t i = 0; i < vertices.size(); ++i) indices_.push_back(base + i);
  } else {
    for (const std::uint32_t index : indices) indices_.push_back(base + index);
  }
  const auto count = static_cast<std::uint32_t>(indices_.size()) - first;
  ++revision_;
  // The count is 0 only for a stream with neither vertices nor indices; it adds no draw.
  if (count == 0) return;
  // Only the last draw may grow, as extending an earlier one would change the drawing order. Two
  // quads of 6 indices with the same material and texture become one draw of 12.
  if (!draws_.empty() && draws_.back().material.get() == material && draws_.back().texture.get() == texture &&
      draws_.back().firstIndex + draws_.back().indexCount == first) {
    draws_.back().indexCount += count;
    return;
  }
  draws_.push_back({material, texture, first, count});
}

gpu::DynamicMesh& UiDrawList::gpuMesh() const {
  if (!gpu_) gpu_ = std::make_unique<gpu::DynamicMesh>();
  return *gpu_;
}

namespace draw {

void DrawUi(const UiDrawList& list, std::size_t index) {
  const auto& draw = list.draws()[index];
  gpu::DynamicMesh& mesh = list.gpuMesh();
  // Object names from another GL context mean nothing in this one, so the record is reset and the
  // block below makes new ones.
  if (mesh.context != gpu::contextId()) mesh = {};
  if (!mesh.vao) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    mesh.context = gpu::contextId();
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    // The vertex array object records this binding with the attribute layout, so binding it later
    // also brings back the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    constexpr GLsizei kStride = sizeof(UiVertex);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(gpu::kPosition);
    glVertexAttribPointer(gpu::kPosition, 3, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, position)));
    glDisableVertexAttribArray(gpu::kNormal);
    glEnableVertexAttribArray(gpu::kColor);
    glVertexAttribPointer(gpu::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(gpu::kUv0);
    glVertexAttribPointer(gpu::kUv0, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, uv0)));
    glEnableVertexAttribArray(gpu::kUv1);
    glVertexAttribPointer(gpu::kUv1, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, uv1)));
    glEnableVertexAttribArray(gpu::kUv2);
    glVertexAttribPointer(gpu::kUv2, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(UiVertex, uv2)));
  }
  glBindVertexArray(mesh.vao);
  if (mesh.revision != list.revision()) {
    // Buffers only grow, so an unchanged or shrinking list allocates nothing.
    const auto vertices = list.vertices();
    const auto indices = list.indices();
    // The vertex array object does not restore the GL_ARRAY_BUFFER binding, so it must be set
    // again before an upload.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    if (vertices.size() > mesh.vertexCapacity) {
      // Doubling spares a slowly growing list frequent reallocation: a capacity of 100 becomes 200
      // for 120 vertices, but 500 for 500.
      mesh.vertexCapacity = std::max(vertices.size(), mesh.vertexCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexCapacity * sizeof(UiVertex)), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
    if (indices.size() > mesh.indexCapacity) {
      mesh.indexCapacity = std::max(indices.size(), mesh.indexCapacity * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCapacity * 4), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()),
                    indices.data());
    mesh.revision = list.revision();
  }
  // The normal array is disabled, so this constant serves every vertex. It is context state that
  // the vertex array object does not hold, hence set for each draw.
  glVertexAttrib3f(gpu::kNormal, 0, 0, -1);
  const bool clipped = list.clip.width > 0 && list.clip.height > 0;
  if (clipped) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(list.clip.x), static_cast<GLint>(list.clip.y),
              static_cast<GLsizei>(list.clip.width), static_cast<GLsizei>(list.clip.height));
  }
  // The offset is in bytes: a draw from index 6 starts at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(draw.firstIndex) * 4));
  if (clipped) glDisable(GL_SCISSOR_TEST);
  ++stats().drawCalls;
  stats().triangles += static_cast<int>(draw.indexCount / 3);
}

}  // namespace draw
}  // namespace wolf
