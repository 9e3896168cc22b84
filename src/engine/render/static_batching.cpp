/*
 * Merges small meshes that do not move into larger ones, to draw many objects with fewer calls.
 * Combine groups the suitable renderers under a root, bakes their vertices into world space and
 * stores the result in a shared list of batches. The drawing side reads that list: StaticBatches
 * first drops batches that are no longer whole, then DrawBatch and ForEachShadowBatch hand the
 * merged meshes to their callers. A renderer's static-batched flag ties both halves together: it
 * is set when its batch is stored and cleared when that batch breaks.
 */
#include "engine/render/static_batching.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/base/immortal.h"
#include "engine/render/draw.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {

namespace draw {

// Meshes merged per material and per cell of the ground, so that culling still leaves out far cells.
struct Batch {
  Ref<Mesh> mesh;
  Ref<Material> material;
  int layer = 0;
  bool castShadows = true;
  std::vector<Ref<Renderer>> members;
  bool broken = false;
};

std::vector<std::unique_ptr<Batch>>& Batches() { return Immortal<std::vector<std::unique_ptr<Batch>>>(); }

// A batch whose member was switched off or destroyed hands its members back to their own drawing.
std::span<Batch* const> StaticBatches() {
  // The returned span looks into this one vector, so it holds only until the next call.
  static std::vector<Batch*> view;
  view.clear();
  for (const auto& batch : Batches()) {
    const bool whole = std::ranges::all_of(
        batch->members, [](const Ref<Renderer>& member) { return member && member->isActiveAndEnabled(); });
    // One lost member breaks the whole batch, as its triangles cannot be taken out of the merged
    // mesh.
    if (whole) continue;
    batch->broken = true;
    for (const Ref<Renderer>& member : batch->members) {
      if (member) member->MarkStaticBatched(false);
    }
  }
  std::erase_if(Batches(), [](const std::unique_ptr<Batch>& batch) { return batch->broken; });
  for (const auto& batch : Batches()) view.push_back(batch.get());
  return view;
}

// Returns whether the batch was handed to add. Members are used without a null test, so call
// StaticBatches() first to drop batches with destroyed members.
bool DrawBatch(Batch& batch, const Frustum& frustum, LayerMask cullingMask,
               const std::function<void(const Mesh&, Material*, const Bounds&)>& add) {
  if (!cullingMask.Contains(batch.layer)) return false;
  if (!batch.mesh || !frustum.Intersects(batch.mesh->bounds())) {
    // Only a batch without a mesh or outside the view counts as culled; one left out by its layer
    // does not.
    ++stats().culled;
    return false;
  }
  // Members are not drawn one by one, so their visibility is set here, for all of them even if
  // only part of the batch is in view.
  for (const Ref<Renderer>& member : batch.members) member->MarkVisible(true);
  add(*batch.mesh, batch.material, batch.mesh->bounds());
  ++stats().batches;
  return true;
}

// There is no frustum test and no member is marked visible: an object out of view can still cast a
// shadow into it.
void ForEachShadowBatch(LayerMask cullingMask, const std::function<void(const Mesh&)>& visit) {
  for (const auto& batch : Batches()) {
    if (!batch->broken && batch->castShadows && batch->mesh && cullingMask.Contains(batch->layer))
      visit(*batch->mesh);
  }
}

}  // namespace draw

namespace {

const RegisterTypes<StaticBatching, StaticBatchRoot> kTypes{TypeGroup::kEngine};

// The side of a batch's cell on the ground, in units.
constexpr float kCell = 25;
// Larger batches are split.
constexpr std::size_t kMaxVertices = 1 << 16;

}  // namespace

void StaticBatching::Describe(TypeBuilder<StaticBatching>& type) {
  type.Function("Combine", [](SceneObject& root) { return Combine(root); });
}

// Returns the number of batches made. Renderers already in a batch are passed over, so a second
// call on the same root does not merge them twice.
int StaticBatching::Combine(SceneObject& root) {
  using Key = std::tuple<Material*, int, bool, int, int>;
  std::map<Key, std::vector<MeshRenderer*>> groups;
  for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    const MeshFilter* filter = renderer->object().GetComponent<MeshFilter>();
    // A batch is one mesh with one material, so renderers with several sub-meshes or materials, a
    // property block or a lightmap keep drawing themselves.
    if (!renderer->isActiveAndEnabled() || renderer->isPartOfStaticBatch() || !filter || !filter->mesh ||
        filter->mesh->subMeshCount() != 1 || renderer->sharedMaterials().size() != 1 ||
        !renderer->sharedMaterial() || renderer->HasPropertyBlock() || renderer->lightmapIndex >= 0)
      continue;
    const Vector3 centre = renderer->bounds().center;
    // floor, not a plain cast, keeps cells even around zero: x = 30 falls in cell 1, 10 in cell 0
    // and -10 in cell -1, where a cast would put 10 and -10 together. Height plays no part.
    groups[{renderer->sharedMaterial(), renderer->object().layer(), renderer->castShadows,
            static_cast<int>(std::floor(centre.x / kCell)), static_cast<int>(std::floor(centre.z / kCell))}]
        .push_back(renderer);
  }
  int made = 0;
  for (auto& [key, renderers] : groups) {
    // A lone renderer gains nothing from a merged copy.
    if (renderers.size() < 2) continue;
    std::unique_ptr<draw::Batch> batch;
    // Closes the current batch, if there is one. Moving it into the list leaves the pointer null,
    // which makes the loop below start a new one.
    const auto finish = [&] {
      if (!batch) return;
      batch->mesh->RecalculateBounds();
      for (const auto& member : batch->members) member->MarkStaticBatched(true);
      draw::Batches().push_back(std::move(batch));
      ++made;
    };
    for (MeshRenderer* renderer : renderers) {
      const Mesh& mesh = *renderer->object().GetComponent<MeshFilter>()->mesh;
      // With 40,000 vertices held, a mesh of 30,000 would pass 65,536, so the batch is closed
      // first. A single mesh above the limit still gets a batch of its own.
      if (batch && batch->mesh->vertices.size() + mesh.vertices.size() > kMaxVertices) finish();
      if (!batch) {
        batch = std::make_unique<draw::Batch>();
        batch->mesh = Make<Mesh>();
        batch->mesh->SetName("Static batch");
        batch->material = std::get<0>(key);
        batch->layer = std::get<1>(key);
        batch->castShadows = std::get<2>(key);
      }
      Mesh& out = *batch->mesh;
      // Vertices are stored in world space, so moving a member later does not move its merged
      // copy.
      const Matrix4 matrix = renderer->transform().localToWorld();
      // The inverse transpose keeps normals at right angles to surfaces under uneven scale; the
      // result still needs normalizing.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
      // A negative determinant means an odd number of mirrored axes, as with a scale of (-1, 1,
      // 1).
      const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
      // Must be read before this mesh's vertices are added, as its indices are shifted by it. With
      // base 100, triangle 0 1 2 becomes 100 101 102, or 100 102 101 when mirrored.
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      const std::size_t count = mesh.vertices.size();
      // Every channel is filled for every vertex, so that meshes without one still line up.
      for (std::size_t i = 0; i < count; ++i) {
        out.vertices.push_back(matrix * Vector4(mesh.vertices[i], 1));
        out.normals.push_back(Normalized(normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : kUp)));
        out.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color32());
        out.uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : Vector2(0));
        out.uv2.push_back(i < mesh.uv2.size() ? mesh.uv2[i] : Vector2(0));
      }
      std::vector<std::uint32_t> triangles = out.GetTriangles(0);
      const auto& source = mesh.GetTriangles(0);
      for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
        // Baking a mirror into the vertices turns the triangles over; swapping two corners turns them back.
        triangles.push_back(base + source[i]);
        triangles.push_back(base + source[mirrored ? i + 2 : i + 1]);
        triangles.push_back(base + source[mirrored ? i + 1 : i + 2]);
      }
      out.SetTriangles(std::move(triangles));
      batch->members.emplace_back(renderer);
    }
    // Stores the last batch of the group, which no later mesh pushes out.
    finish();
  }
  return made;
}

void StaticBatchRoot::Describe(TypeBuilder<StaticBatchRoot, Component>& type) { type.Script(); }

// Merges what lies under its own object once, at start; children added later stay unmerged unless
// Combine is called again.
void StaticBatchRoot::Start() { StaticBatching::Combine(object()); }

}  // namespace wolf
