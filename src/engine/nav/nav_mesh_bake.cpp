/*
 * Turns triangles into the packed bytes of a single-tile Detour mesh, using Recast. After checking
 * the input, it rasterises the triangles into a grid of cells, filters out the places where the
 * agent cannot stand, shrinks the rest by the agent's radius, and traces what is left into
 * polygons with height detail. Each stage reads the result of the one before, so their order is
 * fixed, and a stage that fails ends the bake with an error that names it. The Recast objects have
 * owners that free them on such an exit too.
 */
#include "engine/nav/nav_mesh_bake.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <memory>

#include "engine/base/error.h"
#include "engine/nav/owned.h"

namespace wolf {
namespace {

// A grid of more cells than this would take too long and too much memory: use larger cells.
constexpr long long kMostCells = 4096LL * 4096;
// The most that a Detour polygon can hold; packing refuses more.
constexpr int kVerticesPerPolygon = 6;

// Callers put the allocation and the build step into one condition, so a failed allocation skips
// the build and is reported under the same name.
void Check(bool succeeded, const char* step) {
  if (!succeeded) throw Error("the navigation mesh could not be baked: {} failed", step);
}

// Passing this also proves that there is at least one vertex, since there are triangles and each
// index is in range. BakeNavMesh relies on that when it takes the address of the first vertex.
void CheckGeometry(const NavMeshGeometry& geometry) {
  if (geometry.triangles.empty() || geometry.triangles.size() % 3 != 0)
    throw Error("navigation geometry needs whole triangles, not {} indices", geometry.triangles.size());
  for (const int index : geometry.triangles) {
    if (index < 0 || index >= static_cast<int>(geometry.vertices.size()))
      throw Error("navigation geometry has no vertex {}", index);
  }
  // Vertices that no triangle uses are checked too, because the bounds are taken over all of them.
  for (const Vector3& vertex : geometry.vertices) {
    if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z))
      throw Error("navigation geometry has a vertex at {}", ToString(vertex));
  }
}

void CheckSettings(const NavMeshSettings& settings) {
  // The negated comparisons here and below also refuse NaN, which fails every comparison.
  for (const float length : {settings.agentRadius, settings.agentHeight, settings.agentClimb})
    if (!(length >= 0) || !std::isfinite(length)) throw Error("an agent cannot measure {}", length);
  // The cell sizes are divisors later on, so zero must not get through.
  if (!(settings.cellSize >= 0.01f) || !(settings.cellHeight >= 0.01f))
    throw Error("navigation cells must be at least 0.01 units");
  if (!(settings.agentSlope >= 0 && settings.agentSlope < 90))
    throw Error("no slope of {} degrees", settings.agentSlope);
}

}  // namespace

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, float yaw) {
  // The box may join others in the same geometry, so its indices start after the vertices already
  // there: those of a second box start at 8.
  const auto first = static_cast<int>(vertices.size());
  const Quaternion turn = AngleAxis(yaw, kUp);
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the number choose the side in x, y and z. Corner 5 is binary 101: right
    // in x, low in y, far in z.
    const Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    // Turned about the box's own centre, then moved into place.
    vertices.push_back(center + turn * (sign * size * 0.5f));
  }
  // Two triangles a face, each running clockwise seen from outside: the top one faces up.
  static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                       {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : kFaces) {
    // Splits the face along the diagonal from its first to its third corner: 2, 6, 7, 3 becomes 2,
    // 6, 7 and 2, 7, 3. Both keep the winding, from which Recast works out whether a triangle
    // faces up and can be walked on.
    for (const int index : {face[0], face[1], face[2], face[0], face[2], face[3]})
      triangles.push_back(first + index);
  }
}

Bytes BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  CheckGeometry(geometry);
  CheckSettings(settings);
  // Recast takes the vertices as a plain run of floats, three for each.
  const float* vertices = &geometry.vertices[0].x;
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentSlope;
  // From here sizes are in cells, rounded against the agent so that it is not led where it does
  // not fit. With cells of 0.25, a height of 1.8 is 7.2 and becomes 8, a climb of 0.4 is 1.6 and
  // becomes 1, and a radius of 0.6 is 2.4 and becomes 3.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Edges along the border are split at 12 units: 48 cells of 0.25.
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Areas are in cells: an isolated region under 64 is dropped, and one under 400 is merged into a
  // neighbour where possible.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = kVerticesPerPolygon;
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
  // Counted in floating point before rcCalcGridSize makes integers of it, which a huge extent
  // would overflow. The limit is 16,777,216 cells: 1000 by 1000 units pass with cells of 0.25 (16
  // million) but not with 0.2 (25 million).
  const double width = std::ceil((config.bmax[0] - config.bmin[0]) / config.cs);
  const double depth = std::ceil((config.bmax[2] - config.bmin[2]) / config.cs);
  if (width * depth > static_cast<double>(kMostCells))
    throw Error("navigation geometry of {:.0f} by {:.0f} cells is too large: use larger cells", width, depth);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  rcContext context(false);
  const Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  Check(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch),
        "the height field");
  // Starts as not walkable, because the next call marks only the triangles that are flat enough
  // and leaves the others as they are.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  Check(rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(), areas.data(),
                             triangleCount, *solid, config.walkableClimb),
        "rasterising");
  // Makes low obstacles such as kerbs and steps walkable. It has to run before the ledge filter,
  // whose result it would otherwise override.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  // Removes ground with too little room above it for the agent.
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  const Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  Check(compact && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid,
                                             *compact),
        "compacting");
  // Takes the agent's radius off every border, so that its centre can later be moved as a point
  // without the body entering a wall.
  Check(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "eroding");
  // rcBuildRegions grows its regions from these distances, so they must be there first.
  Check(rcBuildDistanceField(&context, *compact), "the distance field");
  // The border size is 0 because this one tile has no neighbours to match.
  Check(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "the regions");

  const Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  Check(contours &&
            rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours),
        "the contours");
  const Owned<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
  Check(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "the polygons");
  const Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  Check(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail),
        "the detail");
  // Packing would fail on an empty mesh as well, but with a message that does not tell the cause.
  if (polygons->npolys == 0) throw Error("the navigation geometry has no walkable ground");
  for (int i = 0; i < polygons->npolys; ++i) {
    // One kind of ground, which every agent may walk.
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    // Cleared only after the flag was read from it. Area 0 has the filter's ordinary cost.
    polygons->areas[i] = 0;
  }

  dtNavMeshCreateParams parameters{};
  parameters.verts = polygons->verts;
  parameters.vertCount = polygons->nverts;
  parameters.polys = polygons->polys;
  parameters.polyAreas = polygons->areas;
  parameters.polyFlags = polygons->flags;
  parameters.polyCount = polygons->npolys;
  parameters.nvp = polygons->nvp;
  parameters.detailMeshes = detail->meshes;
  parameters.detailVerts = detail->verts;
  parameters.detailVertsCount = detail->nverts;
  parameters.detailTris = detail->tris;
  parameters.detailTriCount = detail->ntris;
  // These three are in world units again, unlike the cell counts in `config`.
  parameters.walkableHeight = settings.agentHeight;
  parameters.walkableRadius = settings.agentRadius;
  parameters.walkableClimb = settings.agentClimb;
  rcVcopy(parameters.bmin, polygons->bmin);
  rcVcopy(parameters.bmax, polygons->bmax);
  parameters.cs = config.cs;
  parameters.ch = config.ch;
  // The tree lets Detour find the polygons near a point without testing each one.
  parameters.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  Check(dtCreateNavMeshData(&parameters, &data, &size), "packing (too many vertices?)");
  Bytes bytes(data, data + size);
  // Detour allocated the block, so it goes back through dtFree once its bytes are copied.
  dtFree(data);
  return bytes;
}

}  // namespace wolf
