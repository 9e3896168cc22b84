/*
 * Holds the one walkable surface of the process and the Detour objects built from it: the mesh, a
 * query for point and path searches, and a crowd that moves the agents. Surfaces form a list whose
 * last entry is loaded; adding one, or removing the last, rebuilds mesh, query and crowd. A crowd
 * slot is valid for one crowd only, so such a change runs inside Rejoin, which takes the slots
 * from the listed agents first and lets them enter again afterwards. Once a frame Step lets the
 * agents pass on what changed, updates the crowd, then lets them write back where they got to.
 */
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>

#include "engine/base/immortal.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/owned.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<NavMeshData, NavMesh, NavMeshSurface> kTypes{TypeGroup::kEngine};
const RegisterTypes<NavMeshHit> kValueTypes{TypeGroup::kValue};

constexpr int kFirstCapacity = 64;
// In world units. The crowd is set up for agents up to this radius, so ParametersOf clamps to it
// through largestRadius().
constexpr float kLargestRadius = 2;
// Bounds both the polygons and the corners that CalculatePath gathers.
constexpr int kMostPathPolygons = 512;
// Nodes that one search may use. A search that runs out of them gives only part of a path, which
// CalculatePath treats as no path.
constexpr int kMostQueryNodes = 4096;
// How far around a point the surface is first looked for.
const Vector3 kNearby(2, 4, 2);

// All state of the navigation mesh. Either mesh, query and crowd are all set, or, without a
// surface, all three are null and capacity is 0.
struct NavWorld {
  std::vector<Ref<NavMeshData>> surfaces;  // In the order they came; the last is walked on.
  Owned<dtNavMesh, dtFreeNavMesh> mesh;
  // Query and crowd both point into the mesh, so they must go before it does.
  Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
  Owned<dtCrowd, dtFreeCrowd> crowd;
  int capacity = 0;
  // A default Detour filter takes polygons with any flag set. BakeNavMesh gives walkable ones flag
  // 1 and others 0.
  dtQueryFilter filter;
  // The bounds of the loaded mesh, from which Snap works out a box that covers all of it.
  Vector3 center, halfSize;
  std::vector<NavMeshAgent*> agents;  // The enabled ones, on the surface or waiting for one.
};

NavWorld& World() { return Immortal<NavWorld>(); }

void StepAgents() { NavMesh::Step(Time::deltaTime()); }
const FrameSystem kSystem{Phase::kNavigation, &StepAgents};

// Builds an empty crowd on the mesh in World(), which must already be stored there. It does not
// touch the crowd in use, so a failure here loses nothing.
Owned<dtCrowd, dtFreeCrowd> NewCrowd(int capacity) {
  Owned<dtCrowd, dtFreeCrowd> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, kLargestRadius, World().mesh.get()))
    throw Error("no crowd of {} agents could be made", capacity);
  // Avoidance samples fewer velocities than the crowd would by itself: a small game's crowds pass
  // each other just as well, at a third of the cost.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  return crowd;
}

// Every agent leaves the crowd, then joins the one there is now.
void Rejoin(const std::function<void()>& change) {
  // Left only forgets the slot and removes nothing from the crowd, because `change` replaces that
  // crowd as a whole.
  NavWorld& world = World();
  for (NavMeshAgent* agent : world.agents) agent->Left();
  try {
    change();
  } catch (...) {
    // After a failure the agents enter whatever crowd `change` left behind, or wait without a slot
    // if there is none, before the exception goes on.
    for (NavMeshAgent* agent : world.agents) agent->Enter();
    throw;
  }
  for (NavMeshAgent* agent : world.agents) agent->Enter();
}

// Replaces the loaded surface, or just unloads it for null. The old one is gone before the new one
// is tried, so when this throws the caller must load something again, as AddNavMeshData does.
void Load(const NavMeshData* data) {
  NavWorld& world = World();
  world.crowd.reset();
  world.query.reset();
  world.mesh.reset();
  world.capacity = 0;
  if (!data) return;

  Owned<dtNavMesh, dtFreeNavMesh> mesh(dtAllocNavMesh());
  // The mesh takes over this buffer and frees it with dtFree (DT_TILE_FREE_DATA), so it must be a
  // copy from dtAlloc and not the asset's own bytes.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data->data.size()), DT_ALLOC_PERM));
  std::copy(data->data.begin(), data->data.end(), copy);
  if (!mesh || data->data.empty() ||
      dtStatusFailed(mesh->init(copy, static_cast<int>(data->data.size()), DT_TILE_FREE_DATA))) {
    // A failed init does not take the buffer over, so it is freed here.
    dtFree(copy);
    throw Error("'{}' holds no navigation mesh", data->name());
  }
  Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMostQueryNodes))) throw Error("no navigation query");
  // The public getTile is the const overload, hence the cast. A mesh made from a single block of
  // data has one tile, so the bounds of tile 0 are those of the whole surface.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  const Vector3 low(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
  const Vector3 high(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
  world.center = (low + high) * 0.5f;
  world.halfSize = (high - low) * 0.5f;
  // Stored before the crowd is made, because NewCrowd reads the mesh from World().
  world.mesh = std::move(mesh);
  world.query = std::move(query);
  // Room for every agent there is, so that taking them all in never grows the crowd midway.
  world.capacity =
      static_cast<int>(std::bit_ceil(std::max<std::size_t>(kFirstCapacity, world.agents.size())));
  // Capacities are powers of two from 64 up: 10 agents give 64, 100 agents give 128.
  world.crowd = NewCrowd(world.capacity);
}

}  // namespace

void NavMeshData::Describe(TypeBuilder<NavMeshData, Asset>& type) {
  type.Field("data", &NavMeshData::data, kAuthored);
}

void NavMeshHit::Describe(TypeBuilder<NavMeshHit>& type) {
  type.Field("position", &NavMeshHit::position, kScript).Field("distance", &NavMeshHit::distance, kScript);
}

void NavMesh::Describe(TypeBuilder<NavMesh>& type) {
  type.Function("SamplePosition", &SamplePosition)
      .Function("CalculatePath", &CalculatePath)
      .Function("AddNavMeshData", &AddNavMeshData)
      .Function("RemoveNavMeshData", &RemoveNavMeshData)
      .StaticProperty("isLoaded", &isLoaded);
}

void NavMesh::AddNavMeshData(NavMeshData* data) {
  if (!data) throw Error("no navigation data to add");
  NavWorld& world = World();
  Rejoin([&] {
    try {
      Load(data);
    } catch (...) {
      // Load has already dropped the old surface, so the last one listed is loaded again. Rejoin
      // then puts the agents back on it and passes the exception on.
      Load(world.surfaces.empty() ? nullptr : world.surfaces.back().get());
      throw;
    }
    // Listed only after it loaded, so the end of the list stays the surface in use. The same data
    // may be listed twice, once for each time it was added.
    world.surfaces.emplace_back(data);
  });
}

void NavMesh::RemoveNavMeshData(NavMeshData* data) {
  NavWorld& world = World();
  // Finds the first entry of that data. With A, B, A listed, removing A leaves B, A, and A is
  // walked on without a reload.
  const auto found = std::ranges::find(world.surfaces, data, &Ref<NavMeshData>::get);
  if (found == world.surfaces.end()) return;
  const bool wasWalked = found + 1 == world.surfaces.end();
  world.surfaces.erase(found);
  if (!wasWalked) return;
  // Empty references are dropped first: loading one would leave no surface although an older one
  // may still be there.
  std::erase_if(world.surfaces, [](const Ref<NavMeshData>& surface) { return !surface; });
  Rejoin([&] { Load(world.surfaces.empty() ? nullptr : world.surfaces.back().get()); });
}

// The crowd is the last thing Load sets, so when it is there the mesh and query are too.
bool NavMesh::isLoaded() { return World().crowd != nullptr; }
dtCrowd* NavMesh::crowd() { return World().crowd.get(); }
dtNavMeshQuery* NavMesh::query() { return World().query.get(); }
const dtQueryFilter& NavMesh::filter() { return World().filter; }
float NavMesh::largestRadius() { return kLargestRadius; }

bool NavMesh::Snap(const Vector3& position, Vector3& snapped, unsigned& polygon) {
  NavWorld& world = World();
  if (!world.query) return false;
  dtPolyRef found = 0;
  world.query->findNearestPoly(&position.x, &kNearby.x, &world.filter, &found, &snapped.x);
  if (!found) {
    // Far off: a box round the whole surface, slower but sure.
    const Vector3 reach = glm::abs(position - world.center) + world.halfSize + Vector3(1);
    // The box is centred on the point, so it must reach past the far side of the surface. With a
    // centre at x = 0, a half size of 50 and a point at x = 200, the reach is 251 and the box
    // spans -51 to 451.
    world.query->findNearestPoly(&position.x, &reach.x, &world.filter, &found, &snapped.x);
  }
  polygon = found;
  return found != 0;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& position, float maxDistance) {
  Vector3 snapped;
  unsigned polygon = 0;
  if (!Snap(position, snapped, polygon)) return std::nullopt;
  const float distance = glm::distance(position, snapped);
  // Written this way round so that a distance or limit that is NaN finds nothing.
  if (!(distance <= maxDistance)) return std::nullopt;
  return NavMeshHit{snapped, distance};
}

std::vector<Vector3> NavMesh::CalculatePath(const Vector3& from, const Vector3& to) {
  NavWorld& world = World();
  Vector3 start, end;
  unsigned startPolygon = 0, endPolygon = 0;
  if (!Snap(from, start, startPolygon) || !Snap(to, end, endPolygon)) return {};
  std::vector<dtPolyRef> polygons(kMostPathPolygons);
  int count = 0;
  world.query->findPath(startPolygon, endPolygon, &start.x, &end.x, &world.filter, polygons.data(), &count,
                        kMostPathPolygons);
  // When the end cannot be reached, Detour gives a path to the polygon nearest to it. Its last
  // polygon is then another one, and it counts as no path.
  if (count == 0 || polygons[count - 1] != endPolygon) return {};
  std::vector<Vector3> corners(kMostPathPolygons);
  int cornerCount = 0;
  world.query->findStraightPath(&start.x, &end.x, polygons.data(), count, &corners[0].x, nullptr, nullptr,
                                &cornerCount, kMostPathPolygons);
  corners.resize(cornerCount);
  return corners;
}

void NavMesh::Join(NavMeshAgent& agent) {
  // Listed after it entered, so that a crowd that grows for it does not take it in twice.
  agent.Enter();
  // Listed even when it got no slot, so that Rejoin takes it in when a surface comes.
  World().agents.push_back(&agent);
}

void NavMesh::Leave(NavMeshAgent& agent) {
  NavWorld& world = World();
  // The slot is given back before Left forgets it. A second call, as when a disabled agent is
  // destroyed, finds no slot and no entry and does nothing.
  if (agent.slot() >= 0 && world.crowd) world.crowd->removeAgent(agent.slot());
  agent.Left();
  std::erase(world.agents, &agent);
}

int NavMesh::AddToCrowd(const Vector3& position, const dtCrowdAgentParams& parameters) {
  NavWorld& world = World();
  if (!world.crowd) return -1;
  const int slot = world.crowd->addAgent(&position.x, &parameters);
  if (slot >= 0) return slot;
  // Full: a crowd twice the size takes everyone again, and then this one.
  const int capacity = world.capacity * 2;
  // Made before anyone leaves, so that if it throws, all agents still hold their slots in the old
  // crowd. From 64 the capacity goes to 128.
  auto grown = NewCrowd(capacity);
  Rejoin([&] {
    world.crowd = std::move(grown);
    world.capacity = capacity;
  });
  return world.crowd->addAgent(&position.x, &parameters);
}

void NavMesh::Step(float seconds) {
  NavWorld& world = World();
  if (!world.crowd) return;
  for (NavMeshAgent* agent : world.agents) agent->BeforeStep();
  // With time standing still the crowd is not updated, but the agents still take in new settings
  // and positions written to their objects.
  if (seconds > 0) world.crowd->update(seconds, nullptr);
  for (NavMeshAgent* agent : world.agents) agent->AfterStep(seconds);
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface, Component>& type) {
  type.Field("navMeshData", &NavMeshSurface::navMeshData, kAuthored | kScript);
}

void NavMeshSurface::OnEnable() {
  if (navMeshData) NavMesh::AddNavMeshData(navMeshData);
}

// Data that is not listed is ignored, so a surface whose data failed to load can be disabled all
// the same.
void NavMeshSurface::OnDisable() { NavMesh::RemoveNavMeshData(navMeshData); }

}  // namespace wolf
