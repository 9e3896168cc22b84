#pragma once

#include <optional>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace wolf {

class NavMeshAgent;

// A baked walkable surface. The pack bakes it from a ".navmesh.lua" file (see docs/content.md).
class NavMeshData : public Asset {
 public:
  static void Describe(TypeBuilder<NavMeshData, Asset>& type);
  Bytes data;  // As BakeNavMesh gives it.
};

struct NavMeshHit {
  static void Describe(TypeBuilder<NavMeshHit>& type);
  Vector3 position;
  float distance = 0;
};

// The walkable surface that agents use: the data of the last NavMeshSurface switched on.
class NavMesh {
 public:
  static void Describe(TypeBuilder<NavMesh>& type);

  // Makes `data` the surface; agents move onto it. Throws for data that is no navigation mesh.
  static void AddNavMeshData(NavMeshData* data);
  static void RemoveNavMeshData(NavMeshData* data);  // Agents stand still until another comes.
  static bool isLoaded();

  // The nearest point of the surface within `maxDistance`.
  static std::optional<NavMeshHit> SamplePosition(const Vector3& position, float maxDistance);
  // The corners of a path between the nearest points of the surface; empty when none joins them.
  static std::vector<Vector3> CalculatePath(const Vector3& from, const Vector3& to);

  // For agents. Each is null without a surface.
  static dtCrowd* crowd();
  static dtNavMeshQuery* query();
  static const dtQueryFilter& filter();
  // The nearest point of the surface, however far, and its polygon; false without a surface.
  static bool Snap(const Vector3& position, Vector3& snapped, unsigned& polygon);
  static void Join(NavMeshAgent& agent);  // While it is enabled.
  static void Leave(NavMeshAgent& agent);
  // A slot in the crowd, which grows as needed; -1 without a surface.
  static int AddToCrowd(const Vector3& position, const dtCrowdAgentParams& parameters);
  static float largestRadius();  // That the crowd takes.
  static void Step(float seconds);
};

// Puts its data on the navigation mesh while it is enabled.
class NavMeshSurface : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshSurface, Component>& type);
  Ref<NavMeshData> navMeshData;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wolf
