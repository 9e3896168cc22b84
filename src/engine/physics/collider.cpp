/*
 * Ties a scene component to a Bullet collision object that carries its shape and placement.
 * Enabling and disabling adds it to and removes it from the Physics world, which calls Sync before
 * it steps triggers or answers a query. Setters of size, radius, height or direction only mark the
 * shape stale; the next Sync has the subclass build a new one through MakeShape. Scale goes into
 * the shape, while rotation and position go into the body's transform.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <utility>

#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Collider, BoxCollider, SphereCollider, CapsuleCollider> kTypes{TypeGroup::kEngine};

constexpr unsigned kBoth = kAuthored | kScript;
// Bullet rounds convex shapes by this much; small, so that ray hits land on the authored surface.
constexpr float kMargin = 0.005f;

float Length(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

}  // namespace

void Collider::Describe(TypeBuilder<Collider, Component>& type) {
  type.Field("isTrigger", &Collider::isTrigger, kBoth)
      .Field("center", &Collider::center, kBoth)
      .Field("onTriggerEnter", &Collider::onTriggerEnter, kScript)
      .Field("onTriggerExit", &Collider::onTriggerExit, kScript);
}

// The way back from Bullet's object to this one, read by Of.
Collider::Collider() : body_(std::make_unique<btCollisionObject>()) { body_->setUserPointer(this); }

// The world holds no pointer to what is gone, however it went.
Collider::~Collider() { Physics::Remove(*this); }

Collider* Collider::Of(const btCollisionObject& body) {
  return static_cast<Collider*>(body.getUserPointer());
}

void Collider::OnEnable() { Physics::Add(*this); }

void Collider::OnDisable() { Physics::Remove(*this); }

bool Collider::FilterChanged() {
  // Packs both values into one number: layer 3 gives 6, or 7 as a trigger. The stored value starts
  // at -1, so the first call reports a change.
  const int filter = object().layer() * 2 + isTrigger;
  return std::exchange(filter_, filter) != filter;
}

bool Collider::Sync() {
  const Transform& placement = transform();
  // Refreshed before the early return, since a layer can change while nothing moves, and queries
  // filter by this copy.
  layer_ = object().layer();
  // The cached matrix of the Transform tells cheaply whether anything moved at all.
  const Matrix4& seen = placement.localToWorld();
  if (!shapeStale_ && seen == seen_ && center == seenCenter_) return false;
  seen_ = seen;
  seenCenter_ = center;
  bool moved = false;
  const Vector3 scale = placement.lossyScale();
  if (shapeStale_ || scale != scale_) {
    shapeStale_ = false;
    scale_ = scale;
    // A mirrored object has negative scale, which must not reach the shape's lengths. The new
    // shape is made before the old one is freed, so their addresses differ; Physics::SyncAll
    // relies on that to notice the swap.
    shape_ = MakeShape(glm::abs(scale));
    shape_->setMargin(std::min(kMargin, shape_->getMargin()));
    body_->setCollisionShape(shape_.get());
    moved = true;
  }
  // Carries no scale, as the shape already has it. Both glm and setFromOpenGLMatrix use
  // column-major order, with the position in the last column.
  Matrix4 placed = glm::mat4_cast(placement.rotation());
  placed[3] = Vector4(placement.TransformPoint(center), 1);
  if (!moved && placed == placed_) return false;
  placed_ = placed;
  btTransform world;
  world.setFromOpenGLMatrix(&placed[0][0]);
  body_->setWorldTransform(world);
  return true;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider, Collider>& type) {
  type.Property("size", &BoxCollider::size, &BoxCollider::SetSize, kBoth);
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = {Length(size.x), Length(size.y), Length(size.z)};
  Reshape();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // Bullet takes half extents: a size of 2 under a scale of 3 gives 3.
  const Vector3 half = size_ * scale * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void SphereCollider::Describe(TypeBuilder<SphereCollider, Collider>& type) {
  type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius, kBoth);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = Length(radius);
  Reshape();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider, Collider>& type) {
  type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius, kBoth)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight, kBoth)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection, kBoth);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = Length(radius);
  Reshape();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = Length(height);
  Reshape();
}

void CapsuleCollider::SetDirection(int direction) {
  // The direction later indexes the scale vector, so it is checked before it is stored.
  if (direction < 0 || direction > 2) throw Error("a capsule runs along axis 0, 1 or 2, not {}", direction);
  direction_ = direction;
  Reshape();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  // The larger scale of the two cross axes widens the capsule. With direction 1, radius 0.5,
  // height 2 and scale (1, 3, 2), `across` is 2, `radius` 1 and `between` 6 - 2 = 4.
  const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  const float radius = radius_ * across;
  // A capsule shorter than its two caps is a sphere.
  const float between = std::max(height_ * scale[direction_] - 2 * radius, 0.0f);
  // Bullet's capsules take the distance between the cap centres, not the full height.
  if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
  if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
  return std::make_unique<btCapsuleShape>(radius, between);
}

}  // namespace wolf
