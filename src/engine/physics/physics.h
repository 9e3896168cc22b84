#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

class btCollisionWorld;

namespace wolf {

struct RaycastHit {
  static void Describe(TypeBuilder<RaycastHit>& type);
  RaycastHit() = default;
  RaycastHit(const Vector3& point, const Vector3& normal, float distance, Collider* collider)
      : point(point), normal(normal), distance(distance), collider(collider) {}
  RaycastHit(const RaycastHit&) = default;
  RaycastHit(RaycastHit&&) noexcept = default;  // Scripts hold records that move without throwing.
  RaycastHit& operator=(const RaycastHit&) = default;
  RaycastHit& operator=(RaycastHit&&) noexcept = default;

  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

// Whether a query finds triggers.
enum class TriggerQuery { kCollide, kIgnore };
void Describe(EnumBuilder<TriggerQuery>& type);

// Queries of the collision world, and which layers meet. Queries see where objects are now.
class Physics {
 public:
  static void Describe(TypeBuilder<Physics>& type);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray, within `maxDistance`. A ray that starts inside a collider
  // does not hit it.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = {},
                                           TriggerQuery triggers = TriggerQuery::kCollide);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask mask = {},
                                            TriggerQuery triggers = TriggerQuery::kCollide);
  static std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius, LayerMask mask = {},
                                                  TriggerQuery triggers = TriggerQuery::kCollide);

  // Layers that ignore each other report no trigger pairs. Throws for a layer outside 0..31.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // For colliders and the frame.
  static btCollisionWorld& world();
  static void Add(Collider& collider);
  static void Remove(Collider& collider);
  static void SyncAll();
  static void StepTriggers();
};

}  // namespace wolf
