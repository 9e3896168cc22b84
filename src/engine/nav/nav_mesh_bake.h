#pragma once

#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

namespace wolf {

// The ground that agents may walk on, as triangles. A floor faces up when its corners run clockwise
// seen from above, as in (0,0,0), (0,0,1), (1,0,0).
struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // Three vertex indices each.

  // A box, turned by `yaw` degrees about y: a floor when flat, an obstacle when tall.
  void AddBox(const Vector3& center, const Vector3& size, float yaw = 0);
};

// How the walkable surface is found; lengths in world units, the slope in degrees.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float agentSlope = 45;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
};

// Finds the walkable surface and returns it as navigation data for NavMeshData. The same input gives
// the same bytes. Throws for broken geometry, or for a world too large to bake at that cell size.
Bytes BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

}  // namespace wolf
