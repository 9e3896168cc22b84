/*
 * Ties one component to one slot of the navigation crowd and keeps the object's Transform in step
 * with it. The destination and the stopped and arrived flags live here and not in the crowd, so an
 * agent that gets a new slot, after a change of surface, a larger crowd or a teleport, can ask for
 * its path again. In each step BeforeStep hands moved positions and changed settings to the crowd,
 * and AfterStep writes position and heading back and decides whether the agent has arrived. A slot
 * of -1 means that it is in no crowd, and the methods that use the crowd check for that first.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<NavMeshAgent> kTypes{TypeGroup::kEngine};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to its destination, an agent has arrived: the crowd only creeps towards the end.
constexpr float kArrived = 0.05f;
// PathLength follows at most this many corners and counts whatever lies beyond them as a straight
// line.
constexpr int kCountedCorners = 32;
// Slower than this, an agent keeps its heading.
constexpr float kTurningSpeed = 0.1f;

// Turns negative, infinite and NaN settings into 0, so that scripts cannot pass them on to the
// crowd.
float Positive(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

// Computed afresh from the public fields at each use, since these may be written at any time. A
// radius of 0.5 gives a neighbour range of 4 and a path optimisation range of 15; a radius of 5 is
// cut to 2.
dtCrowdAgentParams ParametersOf(const NavMeshAgent& agent) {
  dtCrowdAgentParams parameters{};
  parameters.radius = std::clamp(agent.radius, 0.01f, NavMesh::largestRadius());
  parameters.height = std::max(Positive(agent.height), 0.01f);
  parameters.maxAcceleration = Positive(agent.acceleration);
  parameters.maxSpeed = Positive(agent.speed);
  parameters.collisionQueryRange = parameters.radius * 8;
  parameters.pathOptimizationRange = parameters.radius * 30;
  parameters.separationWeight = 2;
  parameters.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                           DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  parameters.obstacleAvoidanceType = 0;  // As the crowd sets it up.
  return parameters;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// The states between asking the crowd for a path and having one.
bool IsPending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Writing `destination` goes through SetDestination but drops its result: without a slot the old
// destination simply stays.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("speed", &NavMeshAgent::speed, kBoth)
      .Field("acceleration", &NavMeshAgent::acceleration, kBoth)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed, kBoth)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, kBoth)
      .Field("radius", &NavMeshAgent::radius, kBoth)
      .Field("height", &NavMeshAgent::height, kBoth)
      .Field("updatePosition", &NavMeshAgent::updatePosition, kBoth)
      .Field("updateRotation", &NavMeshAgent::updateRotation, kBoth)
      .Property("destination", &NavMeshAgent::destination,
                [](NavMeshAgent& self, const Vector3& target) { self.SetDestination(target); })
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetStopped)
      .Property("pathPending", &NavMeshAgent::pathPending)
      .Property("hasPath", &NavMeshAgent::hasPath)
      .Property("remainingDistance", &NavMeshAgent::remainingDistance)
      .Property("velocity", &NavMeshAgent::velocity)
      .Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("Move", &NavMeshAgent::Move)
      .Method("Warp", &NavMeshAgent::Warp);
}

NavMeshAgent::NavMeshAgent() = default;

// The crowd holds no pointer to what is gone, however it went.
NavMeshAgent::~NavMeshAgent() { NavMesh::Leave(*this); }

void NavMeshAgent::OnEnable() {
  // Must come before Join, which enters the crowd and places the object: PlaceObject skips the
  // write when the position equals placed_, and an old value there could match by chance.
  placed_ = transform().position();
  NavMesh::Join(*this);
}

// A disabled agent forgets where it was going; it keeps its other settings.
void NavMeshAgent::OnDisable() {
  // The slot goes first. isStopped_ is not cleared, so an agent that was stopped is still stopped
  // when it is enabled again.
  NavMesh::Leave(*this);
  hasDestination_ = false;
  arrived_ = false;
}

// Called by Join, and by the mesh for each listed agent when the crowd is replaced. A new slot
// knows nothing of the old one, so the stop or the path is handed to it again.
void NavMeshAgent::Enter() {
  Vector3 position;
  unsigned polygon = 0;
  // Set first, so that both early returns leave the agent outside the crowd.
  slot_ = -1;
  if (!NavMesh::Snap(transform().position(), position, polygon)) return;
  slot_ = NavMesh::AddToCrowd(position, ParametersOf(*this));
  if (slot_ < 0) return;
  PlaceObject(position);
  if (isStopped_) SetStopped(true);
  if (hasDestination_ && !arrived_ && !isStopped_) RequestPath();
}

// An agent that stands still leaves its Transform alone, so that nothing below it counts as moved.
void NavMeshAgent::PlaceObject(const Vector3& position) {
  if (updatePosition && position != placed_) transform().SetPosition(position);
  // Reads the position back instead of keeping `position`: BeforeStep compares exactly, and a
  // rounding difference in the Transform would look like a write by someone else and teleport the
  // agent.
  placed_ = transform().position();
}

// Looks the polygon up again on each request, because a polygon number is valid only for the mesh
// it came from, and destination_ may be older than the present mesh.
void NavMeshAgent::RequestPath() {
  Vector3 target;
  unsigned polygon = 0;
  if (slot_ < 0 || !NavMesh::Snap(destination_, target, polygon)) return;
  NavMesh::crowd()->requestMoveTarget(slot_, polygon, &target.x);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  Vector3 snapped;
  unsigned polygon = 0;
  if (slot_ < 0 || !NavMesh::Snap(target, snapped, polygon)) return false;
  // The point on the surface is kept, not the one asked for, so destination() may differ from what
  // was set.
  destination_ = snapped;
  hasDestination_ = true;
  arrived_ = false;
  // While stopped, the destination is only remembered; SetStopped(false) asks for the path.
  if (!isStopped_) RequestPath();
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (slot_ >= 0) NavMesh::crowd()->resetMoveTarget(slot_);
}

void NavMeshAgent::Move(const Vector3& offset) {
  // One sum tests all three parts, since an infinite or NaN part makes the sum so as well.
  if (slot_ < 0 || !std::isfinite(offset.x + offset.y + offset.z)) return;
  dtCrowdAgent* agent = NavMesh::crowd()->getEditableAgent(slot_);
  const Vector3 target = ToVector(agent->npos) + offset;
  // The corridor moves its start over the surface and stops at walls, so its result, and not
  // `target`, becomes the agent's position. The rest of the path is kept.
  agent->corridor.movePosition(&target.x, NavMesh::query(), &NavMesh::filter());
  dtVcopy(agent->npos, agent->corridor.getPos());
  PlaceObject(ToVector(agent->npos));
}

bool NavMeshAgent::Warp(const Vector3& position) { return Teleport(position, false); }

// Moves the agent by removing it and adding it again at the new place. Snap comes first, so a
// failure there leaves it where it was. With `keepPath` it walks on to its destination from the
// new place, but one that had arrived stays arrived.
bool NavMeshAgent::Teleport(const Vector3& position, bool keepPath) {
  Vector3 snapped;
  unsigned polygon = 0;
  if (slot_ < 0 || !NavMesh::Snap(position, snapped, polygon)) return false;
  dtCrowd* crowd = NavMesh::crowd();
  crowd->removeAgent(slot_);
  const dtCrowdAgentParams parameters = ParametersOf(*this);
  slot_ = crowd->addAgent(&snapped.x, &parameters);  // The slot just freed.
  if (slot_ < 0) return false;
  PlaceObject(snapped);
  if (!keepPath) {
    hasDestination_ = false;
    arrived_ = false;
  }
  if (isStopped_) SetStopped(true);
  if (hasDestination_ && !arrived_ && !isStopped_) RequestPath();
  return true;
}

// Also called with true for an agent already stopped, to tell a new slot about it.
void NavMeshAgent::SetStopped(bool stopped) {
  isStopped_ = stopped;
  if (slot_ < 0) return;
  if (stopped) {
    const float still[3] = {0, 0, 0};
    // Asking for zero velocity replaces the move target in the crowd, which is why going on needs
    // a new path request.
    NavMesh::crowd()->requestMoveVelocity(slot_, still);
  } else if (hasDestination_ && !arrived_) {
    RequestPath();
  } else {
    // Ends the zero velocity request when there is nowhere to go.
    NavMesh::crowd()->resetMoveTarget(slot_);
  }
}

bool NavMeshAgent::pathPending() const {
  return slot_ >= 0 && hasDestination_ && !arrived_ && !isStopped_ &&
         IsPending(NavMesh::crowd()->getAgent(slot_)->targetState);
}

bool NavMeshAgent::hasPath() const {
  if (slot_ < 0 || !hasDestination_ || arrived_) return false;
  const unsigned char state = NavMesh::crowd()->getAgent(slot_)->targetState;
  // The crowd has no valid target while the agent is stopped, so the flag answers instead.
  return isStopped_ || state == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_ || slot_ < 0) return 0;
  // Checked before the distances, so that a caller waiting for a small value does not take a path
  // not yet found for an arrival.
  if (pathPending()) return kInfinity;
  const dtCrowdAgent* agent = NavMesh::crowd()->getAgent(slot_);
  // With a stoppingDistance of 0 an agent arrives within 0.05. Stopped at 0.04 it reports 0, so
  // the test remainingDistance <= stoppingDistance holds; with 1 it reports the real distance.
  if (arrived_) return stoppingDistance < kArrived ? 0 : glm::distance(ToVector(agent->npos), destination_);
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID)
    return glm::distance(ToVector(agent->npos), destination_);
  return PathLength(kInfinity);
}

// Along the corners of the corridor, which ends at the destination or, when that cannot be reached, as
// near as the surface allows. Past `giveUpBeyond` the answer is only a lower bound.
float NavMeshAgent::PathLength(float giveUpBeyond) const {
  dtCrowdAgent* agent = NavMesh::crowd()->getEditableAgent(slot_);
  float corners[kCountedCorners * 3];
  unsigned char flags[kCountedCorners];
  dtPolyRef polygons[kCountedCorners];
  const int count = agent->corridor.findCorners(corners, flags, polygons, kCountedCorners, NavMesh::query(),
                                                &NavMesh::filter());
  Vector3 at = ToVector(agent->npos);
  float length = 0;
  for (int i = 0; i < count && length <= giveUpBeyond; ++i) {
    length += glm::distance(at, ToVector(&corners[i * 3]));
    at = ToVector(&corners[i * 3]);
  }
  // The last corner is not the end when there are more than fit. The straight line from there to
  // the target is never longer than the way itself.
  if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END))
    length += glm::distance(at, ToVector(agent->corridor.getTarget()));
  return length;
}

Vector3 NavMeshAgent::velocity() const {
  return slot_ >= 0 ? ToVector(NavMesh::crowd()->getAgent(slot_)->vel) : Vector3();
}

void NavMeshAgent::BeforeStep() {
  if (slot_ < 0) return;
  // The object is not where PlaceObject left it, so someone else moved it and the agent follows,
  // keeping its path.
  if (updatePosition && transform().position() != placed_) Teleport(transform().position(), true);
  // Teleport can lose the slot, so it is checked again.
  if (slot_ < 0) return;
  const dtCrowdAgentParams wanted = ParametersOf(*this);
  const dtCrowdAgentParams& used = NavMesh::crowd()->getAgent(slot_)->params;
  // The other parameters are constants or follow from the radius, so these four show every change.
  if (wanted.radius != used.radius || wanted.height != used.height || wanted.maxSpeed != used.maxSpeed ||
      wanted.maxAcceleration != used.maxAcceleration)
    NavMesh::crowd()->updateAgentParameters(slot_, &wanted);
}

void NavMeshAgent::AfterStep(float seconds) {
  if (slot_ < 0) return;
  const dtCrowdAgent* agent = NavMesh::crowd()->getAgent(slot_);
  // Also records the position, so that the agent's own move is not taken for someone else's at the
  // next step.
  PlaceObject(ToVector(agent->npos));

  const Vector3 heading(agent->vel[0], 0, agent->vel[2]);
  if (updateRotation && glm::length(heading) > kTurningSpeed) {
    const Vector3 euler = transform().eulerAngles();
    // Angle 0 faces along +z: a heading of (1, 0, 0) gives 90 degrees.
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    // The most it may turn in this step: 120 degrees per second over 0.05 seconds is 6 degrees.
    // Never negative for a step forward in time, as std::clamp needs -turn <= turn.
    const float turn = Positive(angularSpeed) * seconds;
    transform().SetEulerAngles(
        {euler.x, euler.y + std::clamp(DeltaAngle(euler.y, wanted), -turn, turn), euler.z});
  }

  // Only an agent walking a path it has been given can arrive.
  if (!hasDestination_ || arrived_ || isStopped_ || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  // The crowd keeps the next few corners: when they reach the end they tell the rest of the way.
  const float stopAt = std::max(Positive(stoppingDistance), kArrived);
  Vector3 at = ToVector(agent->npos);
  float length = 0;
  for (int i = 0; i < agent->ncorners; ++i) {
    length += glm::distance(at, ToVector(&agent->cornerVerts[i * 3]));
    at = ToVector(&agent->cornerVerts[i * 3]);
  }
  const bool seesTheEnd =
      agent->ncorners == 0 || agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END;
  if (agent->ncorners == 0) length = glm::distance(at, ToVector(agent->corridor.getTarget()));
  // The cheap sum decides in most steps: if it is already too long, the whole way is too. Only
  // when it is short and the end is not among these corners does PathLength follow more of them.
  // With a stopAt of 2, corners that end after 1.5 short of the goal need that second look.
  if (length > stopAt || (!seesTheEnd && PathLength(stopAt) > stopAt)) return;
  {
    // hasDestination_ stays set, so destination() and remainingDistance() still answer, while
    // hasPath() turns false.
    arrived_ = true;
    NavMesh::crowd()->resetMoveTarget(slot_);
  }
}

}  // namespace wolf
