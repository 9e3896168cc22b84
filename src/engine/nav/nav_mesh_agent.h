#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

// Walks its object over the navigation mesh, round walls and other agents. It moves in the frame's
// navigation step, by scaled time. A position or destination off the mesh goes to its nearest point,
// and writing the object's position moves the agent there. Without a mesh it stands still; disabled, it
// forgets its destination.
class NavMeshAgent : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshAgent, Component>& type);
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;          // Units per second at most.
  float acceleration = 8;      // Units per second squared.
  float angularSpeed = 120;    // Degrees per second of turning to face where it goes.
  float stoppingDistance = 0;  // It stops when this close to its destination.
  float radius = 0.5f;
  float height = 2;
  bool updatePosition = true;  // False leaves the Transform to the caller.
  bool updateRotation = true;

  // False when there is no mesh to walk on.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  // Moves by `offset` over the surface now, sliding along walls; the path, if any, goes on from there.
  void Move(const Vector3& offset);
  // Puts the agent at the nearest point to `position` and drops its path.
  bool Warp(const Vector3& position);

  bool isStopped() const { return isStopped_; }
  void SetStopped(bool stopped);  // Holds the agent where it is; its destination stays.
  bool pathPending() const;       // A path is asked for and not yet found.
  bool hasPath() const;
  // Along the path to the destination; infinite while the path is pending, 0 with no destination.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool isOnNavMesh() const { return slot_ >= 0; }

  // For the mesh.
  int slot() const { return slot_; }
  void Enter();  // Takes a slot in the crowd, if there is one, at the nearest point of the surface.
  void Left() { slot_ = -1; }
  void BeforeStep();
  void AfterStep(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Teleport(const Vector3& position, bool keepPath);
  void RequestPath();
  void PlaceObject(const Vector3& position);
  float PathLength(float giveUpBeyond) const;

  Vector3 destination_;
  Vector3 placed_;  // Where it last put its object; anything else was written by someone else.
  int slot_ = -1;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool isStopped_ = false;
};

}  // namespace wolf
