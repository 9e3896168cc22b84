#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class RectTransform;

// An object's place in the tree and in space.
class Transform : public Component {
 public:
  static void Describe(TypeBuilder<Transform, Component>& type);

  // The tree.
  Ref<Transform> parent() const { return parent_; }
  // Throws for a parent that is this or below it, or that is being destroyed.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;  // From 0; throws outside the range.
  // Valid until the tree changes: do not run callbacks while walking it.
  std::span<Transform* const> children() const { return children_; }
  Ref<Transform> Find(std::string_view path) const;  // "Panel/Title"; inactive objects too.
  bool IsChildOf(const Transform& ancestor) const;   // Also true for itself.
  int siblingIndex() const;
  void SetSiblingIndex(int index);  // Clamped.
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

  // Relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

  // In the world.
  Vector3 position() const { return parent_ ? Vector3(localToWorld()[3]) : localPosition_; }
  Quaternion rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
  Vector3 eulerAngles() const { return ToEuler(rotation()); }
  Vector3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
  void LookAt(const Vector3& point);  // Does nothing for its own position.

  const Matrix4& localToWorld() const;
  Vector3 TransformPoint(const Vector3& local) const { return localToWorld() * Vector4(local, 1); }
  // An axis of scale 0 gives 0.
  Vector3 InverseTransformPoint(const Vector3& world) const;

  // Changes whenever anything at or below this one is moved, resized, reordered, added, removed,
  // activated or deactivated.
  std::uint32_t subtreeRevision() const { return subtreeRevision_; }

 private:
  friend class Cloner;
  friend class RectTransform;
  friend class SceneObject;
  Transform() = default;

  std::vector<Transform*>& Siblings() const;
  void Link(Transform* parent);
  void Unlink();
  void CopyPlacement(const Transform& from);
  void Moved();
  void InvalidateWorld();
  void BumpRevision();
  int Height() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::uint32_t subtreeRevision_ = 0;
  bool isRect_ = false;
  mutable bool isWorldStale_ = true;  // When set, it is set for every descendant too.
  std::vector<Transform*> children_;
  mutable Matrix4 localToWorld_;
};

// A rectangle anchored in its parent's rectangle. AddComponent<RectTransform>() turns an object's
// Transform into one in place, so references to it stay good; test with Cast, never dynamic_cast.
class RectTransform : public Transform {
 public:
  static void Describe(TypeBuilder<RectTransform, Transform>& type);

  // Anchors and pivot are fractions of the parent's and its own size.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }  // Of the pivot, from its anchor point.
  Vector2 sizeDelta() const { return sizeDelta_; }                // The size beyond the anchors' span.
  // Of the corners, from their anchors.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (1.0f - pivot_); }
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);
  void SetSize(Vector2 size);  // Of rect(), whatever the anchors.

  const Rect& rect() const { return rect_; }  // In its own space; always current.
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;

 private:
  friend class SceneObject;
  friend class Transform;
  RectTransform() = default;

  Rect ParentRect() const;
  Vector2 AnchorPoint() const;
  void Arrange();

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100};
  Rect rect_{-50, -50, 100, 100};
};

}  // namespace wolf
