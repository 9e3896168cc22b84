#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/types/event.h"

class btCollisionObject;
class btCollisionShape;

namespace wolf {

class Collider;

// What a component implements to hear about triggers on its object. Both objects of a pair are told,
// in the fixed step, after FixedUpdate; a collider that is switched off or away ends its pairs.
class TriggerHandler {
 public:
  virtual ~TriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

// A shape in the collision world, placed by its object's Transform (scale included). There are no
// dynamics: colliders are found by ray casts, and a pair in which one is a trigger reports entry and exit.
class Collider : public Component {
 public:
  static void Describe(TypeBuilder<Collider, Component>& type);
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;  // In the object's space.

  // Script listeners, called after the handlers of the object.
  Event<Collider*> onTriggerEnter;
  Event<Collider*> onTriggerExit;

  // For the world.
  btCollisionObject& body() const { return *body_; }
  int layer() const { return layer_; }
  // Moves the body to its object and rebuilds its shape when the scale changed; false when it
  // did not move.
  bool Sync();
  static Collider* Of(const btCollisionObject& body);
  // True once after the layer or the trigger flag changed, when the world must pair it anew.
  bool FilterChanged();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape for a scale; also when the authored size changed.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  void Reshape() { shapeStale_ = true; }

 private:
  std::unique_ptr<btCollisionObject> body_;
  std::unique_ptr<btCollisionShape> shape_;
  Matrix4 placed_{0};
  Matrix4 seen_{0};
  Vector3 seenCenter_;
  Vector3 scale_{0};
  int layer_ = 0;
  int filter_ = -1;
  bool shapeStale_ = true;
};

class BoxCollider : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider, Collider>& type);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  Vector3 size_{1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider, Collider>& type);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // Scaled by the largest axis of the object's scale.

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// Its length runs along `direction`: 0 is x, 1 is y, 2 is z. `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider, Collider>& type);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace wolf
