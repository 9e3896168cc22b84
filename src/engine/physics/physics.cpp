/*
 * Keeps one Bullet collision world that serves ray casts, sphere queries and trigger events.
 * Enabled colliders enter through Add and leave through Remove; queries and the trigger step first
 * call SyncAll, which carries changes of place, shape, layer or trigger flag over to Bullet.
 * StepTriggers compares the pairs overlapping now with those kept from the last step, stores the
 * new set and only then tells both sides. The table of ignored layers decides which trigger pairs
 * may form, while queries go by the mask they are given.
 */
#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Physics, TriggerQuery> kTypes{TypeGroup::kEngine};
const RegisterTypes<RaycastHit> kValueTypes{TypeGroup::kValue};

// Rays are cut to this length, as the world needs an end point.
constexpr float kLongestRay = 1e5f;

// Declared ahead because the filter needs it, while its body needs World, which in turn contains
// the filter.
bool MeetLayers(int a, int b);

// Only pairs with a trigger need the narrow phase, and only on layers that meet.
struct TriggerPairFilter : btOverlapFilterCallback {
  // Bullet asks this when the bounds of two bodies begin to overlap and does not ask again while
  // the pair lasts. A change to anything tested here therefore takes effect only once a body is
  // removed and added again. Colliders on the same object never pair.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const Collider* first = Collider::Of(*static_cast<btCollisionObject*>(a->m_clientObject));
    const Collider* second = Collider::Of(*static_cast<btCollisionObject*>(b->m_clientObject));
    return (first->isTrigger || second->isTrigger) && MeetLayers(first->layer(), second->layer()) &&
           &first->object() != &second->object();
  }
};

using Pair = std::pair<int, int>;  // Instance ids, the smaller first.
// Kept from one step to the next, during which a collider may be destroyed; its reference then
// tests as empty.
struct Contact {
  Ref<Collider> first, second;
};

struct World {
  World() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    // The pair cache keeps only the pointer, so the filter is a member and lives as long as the
    // world.
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  // The configuration, dispatcher and broad phase must stay declared before `world`, which is
  // built from pointers to them.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  TriggerPairFilter filter;
  std::vector<Collider*> colliders;
  std::map<Pair, Contact> touching;
  std::array<std::uint32_t, Layers::kCount> ignored{};  // Bit b of entry a: a and b ignore each other.
};

// Bullet's world takes some megabytes, so it is made when first needed: a title with no collider has none.
bool worldMade = false;
World& TheWorld() {
  // The flag is set on the first call only, and lets StepTriggers find out whether a world exists
  // without creating one.
  static World& world = (worldMade = true, Immortal<World>());
  return world;
}

// The shift binds before the `&`. With ignored[2] equal to 8, layer 3 gives 8 >> 3 & 1 = 1, so
// layers 2 and 3 do not meet.
bool MeetLayers(int a, int b) { return !(TheWorld().ignored[a] >> b & 1); }

void Step() { Physics::StepTriggers(); }
const FrameSystem kSystem{Phase::kPhysics, &Step};

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool Wanted(const Collider& collider, LayerMask mask, TriggerQuery triggers) {
  return mask.Contains(collider.layer()) && !(collider.isTrigger && triggers == TriggerQuery::kIgnore);
}

// Adds the layer and trigger test to either of Bullet's ray callbacks. needsCollision replaces the
// base's test of filter groups, and runs before a body's exact shape is tested, so a rejected
// collider cannot hide one behind it.
template <class Base>
struct Filtered : Base {
  Filtered(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers)
      : Base(from, to), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Wanted(*Collider::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  LayerMask mask;
  TriggerQuery triggers;
};

// Tells each side of a pair about the other: first the handlers on its object, then its listeners.
void Tell(Collider& self, Collider& other, bool entered) {
  // An earlier handler in the same round may have destroyed this collider or switched its object
  // off.
  if (!self.isAlive() || !self.object().activeInHierarchy()) return;
  // Any handler below may destroy the other collider, so it is held by reference and tested again
  // before each call.
  Ref<Collider> keep = &other;
  self.object().Notify([&](Component& component) {
    // TriggerHandler is no base of Component, so this casts across to a second base and gives null
    // for components that do not listen.
    auto* handler = dynamic_cast<TriggerHandler*>(&component);
    if (!handler || !component.enabled() || !keep) return;
    entered ? handler->OnTriggerEnter(*keep) : handler->OnTriggerExit(*keep);
  });
  if (!self.isAlive() || !keep) return;
  entered ? self.onTriggerEnter(keep) : self.onTriggerExit(keep);
}

// The ray's end within the world's reach, or nothing for a ray with no direction.
std::optional<btVector3> EndOf(const Ray& ray, float maxDistance) {
  const float length = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is turned away too.
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  // The direction need not be of unit length: from the origin, (0, 0, 2) with a distance of 5 ends
  // at (0, 0, 5). An infinite distance is cut to kLongestRay.
  return ToBullet(ray.origin + ray.direction / length * std::min(maxDistance, kLongestRay));
}

RaycastHit HitOf(const btCollisionObject* body, const btVector3& point, const btVector3& normal,
                 const Ray& ray) {
  return {FromBullet(point), glm::normalize(FromBullet(normal)), glm::distance(ray.origin, FromBullet(point)),
          Collider::Of(*body)};
}

}  // namespace

void RaycastHit::Describe(TypeBuilder<RaycastHit>& type) {
  type.Field("point", &RaycastHit::point, kScript)
      .Field("normal", &RaycastHit::normal, kScript)
      .Field("distance", &RaycastHit::distance, kScript)
      .Field("collider", &RaycastHit::collider, kScript)
      .Property("transform", [](const RaycastHit& hit) -> Ref<Transform> {
        return hit.collider ? &hit.collider->transform() : nullptr;
      });
}

void Describe(EnumBuilder<TriggerQuery>& type) {
  type.Script().Value("Collide", TriggerQuery::kCollide).Value("Ignore", TriggerQuery::kIgnore);
}

void Physics::Describe(TypeBuilder<Physics>& type) {
  using Distance = std::optional<float>;
  using Mask = std::optional<LayerMask>;
  using Triggers = std::optional<TriggerQuery>;
  type.Function("Raycast",
                [](const Ray& ray, Distance distance, Mask mask, Triggers triggers) {
                  return Raycast(ray, distance.value_or(kInfinity), mask.value_or(LayerMask()),
                                 triggers.value_or(TriggerQuery::kCollide));
                })
      .Function("Raycast",
                [](const Ray& ray, float distance, std::uint32_t bits, Triggers triggers) {
                  // Takes the mask as a plain number of layer bits; in this form the distance must
                  // be given.
                  return Raycast(ray, distance, {bits}, triggers.value_or(TriggerQuery::kCollide));
                })
      .Function("RaycastAll",
                [](const Ray& ray, Distance distance, Mask mask, Triggers triggers) {
                  return RaycastAll(ray, distance.value_or(kInfinity), mask.value_or(LayerMask()),
                                    triggers.value_or(TriggerQuery::kCollide));
                })
      .Function("OverlapSphere",
                [](const Vector3& center, float radius, Mask mask, Triggers triggers) {
                  return OverlapSphere(center, radius, mask.value_or(LayerMask()),
                                       triggers.value_or(TriggerQuery::kCollide));
                })
      .Function(
          "IgnoreLayerCollision",
          [](int a, int b, std::optional<bool> ignore) { IgnoreLayerCollision(a, b, ignore.value_or(true)); })
      .Function("GetIgnoreLayerCollision", &GetIgnoreLayerCollision);
}

btCollisionWorld& Physics::world() { return TheWorld().world; }

void Physics::Add(Collider& collider) {
  World& world = TheWorld();
  // Must precede addCollisionObject: a new collider has no shape before its first Sync, and Bullet
  // needs shape, place and layer to set the bounds and filter the pairs.
  collider.Sync();
  // Called only to record the current layer and flag, so that the next SyncAll does not add the
  // body a second time.
  collider.FilterChanged();
  world.world.addCollisionObject(&collider.body());
  world.colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
  World& world = TheWorld();
  const auto found = std::ranges::find(world.colliders, &collider);
  // Disabling and destruction both lead here, so finding nothing is normal. `touching` is left
  // alone: the next step no longer finds the collider's pairs and treats them as ended.
  if (found == world.colliders.end()) return;
  world.colliders.erase(found);
  world.world.removeCollisionObject(&collider.body());
}

void Physics::SyncAll() {
  World& world = TheWorld();
  for (Collider* collider : world.colliders) {
    if (collider->FilterChanged()) {
      // Pairs are filtered when they form, so the broad phase must see this one anew.
      world.world.removeCollisionObject(&collider->body());
      // Done between removal and adding, so that new pairs are filtered by the fresh layer and
      // formed from the fresh bounds.
      collider->Sync();
      world.world.addCollisionObject(&collider->body());
      continue;
    }
    btBroadphaseProxy* proxy = collider->body().getBroadphaseHandle();
    // Read before Sync, which may free this shape; afterwards the pointer is only compared, never
    // followed.
    const btCollisionShape* shape = collider->body().getCollisionShape();
    if (!collider->Sync()) continue;
    if (collider->body().getCollisionShape() != shape) {
      // A new shape may need another collision algorithm: the pair cache must forget the old one.
      world.world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &world.dispatcher);
    }
    // Setting a body's transform does not move its bounds in the broad phase, and a ray would go
    // on looking for it at the old place.
    world.world.updateSingleAabb(&collider->body());
  }
}

void Physics::StepTriggers() {
  if (!worldMade) return;  // Nothing has ever touched it.
  World& world = TheWorld();
  SyncAll();
  world.world.performDiscreteCollisionDetection();

  std::map<Pair, Contact> touching;
  for (int i = 0; i < world.dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
    // Bullet also keeps contact points for shapes that are close but apart. A distance of 0.01 is
    // no touch, -0.02 is an overlap, and one such point is enough.
    bool overlaps = false;
    for (int c = 0; c < manifold->getNumContacts() && !overlaps; ++c)
      overlaps = manifold->getContactPoint(c).getDistance() <= 0;
    if (!overlaps) continue;
    Collider* first = Collider::Of(*manifold->getBody0());
    Collider* second = Collider::Of(*manifold->getBody1());
    if (!first->isTrigger && !second->isTrigger) continue;
    // Bullet may list a pair in either order; sorting by id makes 7 with 3 and 3 with 7 the same
    // key, so it compares equal across steps.
    if (first->instanceId() > second->instanceId()) std::swap(first, second);
    touching.emplace(Pair(first->instanceId(), second->instanceId()), Contact{first, second});
  }

  // The pairs are settled before anyone hears of them, so handlers may change anything.
  std::vector<std::pair<Contact, bool>> news;
  // Exits are queued before entries. If A touched B in the last step and B touches C now, the news
  // is the exit of A and B, then the entry of B and C; a pair present in both sets gives none.
  for (const auto& [pair, contact] : world.touching) {
    if (!touching.contains(pair)) news.emplace_back(contact, false);
  }
  for (const auto& [pair, contact] : touching) {
    if (!world.touching.contains(pair)) news.emplace_back(contact, true);
  }
  world.touching = std::move(touching);
  for (const auto& [contact, entered] : news) {
    // One whose collider is gone hears nothing; the other side still hears of an exit.
    if (!contact.first || !contact.second) continue;
    Tell(*contact.first, *contact.second, entered);
    // Tested again, as the first call may have destroyed either collider.
    if (contact.first && contact.second) Tell(*contact.second, *contact.first, entered);
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           TriggerQuery triggers) {
  const auto end = EndOf(ray, maxDistance);
  if (!end) return std::nullopt;
  // Objects may have moved since the last step, so each query brings the world up to date first.
  SyncAll();
  Filtered<btCollisionWorld::ClosestRayResultCallback> result(ToBullet(ray.origin), *end, mask, triggers);
  world().rayTest(ToBullet(ray.origin), *end, result);
  if (!result.hasHit()) return std::nullopt;
  return HitOf(result.m_collisionObject, result.m_hitPointWorld, result.m_hitNormalWorld, ray);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            TriggerQuery triggers) {
  const auto end = EndOf(ray, maxDistance);
  if (!end) return {};
  SyncAll();
  Filtered<btCollisionWorld::AllHitsRayResultCallback> result(ToBullet(ray.origin), *end, mask, triggers);
  world().rayTest(ToBullet(ray.origin), *end, result);
  std::vector<RaycastHit> hits;
  hits.reserve(result.m_collisionObjects.size());
  for (int i = 0; i < result.m_collisionObjects.size(); ++i)
    hits.push_back(
        HitOf(result.m_collisionObjects[i], result.m_hitPointWorld[i], result.m_hitNormalWorld[i], ray));
  // Bullet reports hits in the order it visits the bodies, so they are sorted here from near to
  // far.
  std::ranges::sort(hits, {}, &RaycastHit::distance);
  return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                  TriggerQuery triggers) {
  // Rejects NaN along with negative radii; a radius of 0 is allowed and probes a single point.
  if (!(radius >= 0)) return {};
  SyncAll();
  btSphereShape shape(radius);
  // Never added to the world and without a collider behind it, so it must not be passed to
  // Collider::Of.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));

  struct Found : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return Wanted(*Collider::Of(*static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // A positive distance is only a near miss.
      if (point.getDistance() > 0) return 0;
      // The probe can arrive on either side of the contact; the other side is the body that was
      // found.
      const btCollisionObject* body =
          a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      Collider* collider = Collider::Of(*body);
      // One body can report several contact points but is listed once.
      if (std::ranges::find(found, collider) == found.end()) found.push_back(collider);
      return 0;
    }
    const btCollisionObject* probe = nullptr;
    LayerMask mask;
    TriggerQuery triggers = TriggerQuery::kCollide;
    std::vector<Collider*> found;
  } result;
  result.probe = &probe;
  result.mask = mask;
  result.triggers = triggers;
  world().contactTest(&probe, result);
  // Ordering by instance id keeps the result independent of the order in which Bullet finds the
  // bodies.
  std::ranges::sort(result.found, {}, &Collider::instanceId);
  return {result.found.begin(), result.found.end()};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Both layers are checked before anything is written, so a bad call leaves the table as it was.
  for (const int layer : {a, b}) {
    if (layer < 0 || layer >= Layers::kCount) throw Error("there is no layer {}", layer);
  }
  World& world = TheWorld();
  // Written both ways so that MeetLayers gives the same answer in either order: for 2 and 5, bit 5
  // of entry 2 and bit 2 of entry 5. An entry has 32 bits, so Layers::kCount may not exceed 32.
  for (const auto& [from, to] : {Pair(a, b), Pair(b, a)}) {
    world.ignored[from] = ignore ? world.ignored[from] | 1u << to : world.ignored[from] & ~(1u << to);
  }
  // Adding every body again drops the pairs formed under the old table and filters them anew.
  // Pairs now ignored are missing from the next trigger step, which ends them.
  for (Collider* collider : world.colliders) {
    world.world.removeCollisionObject(&collider->body());
    world.world.addCollisionObject(&collider->body());
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  for (const int layer : {a, b}) {
    if (layer < 0 || layer >= Layers::kCount) throw Error("there is no layer {}", layer);
  }
  return !MeetLayers(a, b);
}

}  // namespace wolf
