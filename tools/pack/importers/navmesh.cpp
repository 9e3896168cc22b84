/*
 * Turns a Lua recipe of triangles and boxes into baked navigation data and emits it as one
 * NavMeshData asset. Settings and geometry are gathered first, since the bake takes both at once,
 * and each part of the geometry may be left out.
 */
#include "engine/base/error.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/types/convert.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

float Setting(const Data& data, std::string_view name, float fallback) {
  return static_cast<float>(data[name].NumberOr(fallback));
}

// A walkable surface, baked now so that the game only loads it:
//   return NavMeshSource { agentRadius = 0.5, boxes = { { center = { 0, -0.1, 0 }, size = { 40, 0.2, 40 } }
//   },
//                          vertices = { { 0, 0, 0 }, ... }, triangles = { 1, 2, 3, ... } }
// Triangle corners count from 1, as Lua lists do.
void ImportNavMesh(Source& source) {
  const Data data = source.Evaluate();
  NavMeshSettings settings;
  // Each setting passes its own current value as the fallback, so a recipe that omits one keeps
  // the default of NavMeshSettings.
  settings.agentRadius = Setting(data, "agentRadius", settings.agentRadius);
  settings.agentHeight = Setting(data, "agentHeight", settings.agentHeight);
  settings.agentClimb = Setting(data, "agentClimb", settings.agentClimb);
  settings.agentSlope = Setting(data, "agentSlope", settings.agentSlope);
  settings.cellSize = Setting(data, "cellSize", settings.cellSize);
  settings.cellHeight = Setting(data, "cellHeight", settings.cellHeight);

  NavMeshGeometry geometry;
  // This assignment replaces the whole vertex list, so it must come before the boxes are added to
  // the same geometry.
  if (!data["vertices"].isNil()) geometry.vertices = ReadValue<std::vector<Vector3>>(data["vertices"]);
  if (!data["triangles"].isNil()) {
    // The baker's corners count from 0: a recipe's { 1, 2, 3 } becomes 0, 1, 2.
    for (const int corner : ReadValue<std::vector<int>>(data["triangles"]))
      geometry.triangles.push_back(corner - 1);
  }
  if (!data["boxes"].isNil()) {
    for (const Data& box : data["boxes"].items()) {
      geometry.AddBox(ReadValue<Vector3>(box["center"]), ReadValue<Vector3>(box["size"]),
                      Setting(box, "yaw", 0));
    }
  }
  const Bytes baked = BakeNavMesh(geometry, settings);
  source.Emit(source.name,
              Data::Table({{"$type", "NavMeshData"}, {"data", std::string(baked.begin(), baked.end())}}));
}

const Importer kNavMesh{".navmesh.lua", &ImportNavMesh};

}  // namespace
}  // namespace wolf::pack
