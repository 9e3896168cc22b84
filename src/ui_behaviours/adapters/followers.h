#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/layout.h"
#include "ui_kit/references/refer_game_objects.h"

namespace wolf {

class SceneObject;

// Shows exactly `count` rows cloned from the template `cbase`, which stays hidden among them. Clones
// are never destroyed: a smaller count hides the extra ones.
class VariedChildren : public Component {
 public:
  static void Describe(TypeBuilder<VariedChildren, Component>& type);

  // Switches the layout group on or off; on also lays the rows out at once.
  virtual void SetLayoutEnable(bool enable);
  // With `keepShow` false, a count of 0 hides this object and touches no row.
  virtual void SetCount(int count);
  // The i-th clone, from 0; throws outside the list.
  virtual Ref<ReferGameObjects> GetItem(int i);
  Ref<LayoutGroup> layout();  // On this object, or none.

  std::vector<Ref<ReferGameObjects>> children;  // The clones, in order.
  Ref<ReferGameObjects> cbase;
  bool keepShow = false;

 private:
  void Rebuild();
  Ref<LayoutGroup> _layout;
};

// An object that copies the placement or the active state of a UIChildTransformMgr.
struct TransformFollowItem {
  static void Describe(TypeBuilder<TransformFollowItem>& type);
  // Scripts hold records that move without throwing.
  TransformFollowItem() = default;
  TransformFollowItem(const TransformFollowItem&) = default;
  TransformFollowItem(TransformFollowItem&&) noexcept = default;
  TransformFollowItem& operator=(const TransformFollowItem&) = default;
  TransformFollowItem& operator=(TransformFollowItem&&) noexcept = default;

  Ref<SceneObject> obj;
  Vector3 posOffset{0};
  Vector3 scaleOffset{0};
  Vector3 angleOffset{0};
  bool followPosition = false;
  bool followScale = false;
  bool followAngle = false;
  bool followActive = false;
};

// Makes registered objects copy its world position, local scale and local angles, each plus the
// offset that it had when registered, in the frames in which it moved; and shows and hides them with
// itself. A position follower without a parent takes the world position.
class UIChildTransformMgr : public Component {
 public:
  using FollowItem = TransformFollowItem;
  static void Describe(TypeBuilder<UIChildTransformMgr, Component>& type);

  void KeepPosFollow(SceneObject& obj);
  void KeepScaleFollow(SceneObject& obj);
  void KeepAngleFollow(SceneObject& obj);
  void RemoveItem(SceneObject* obj);  // The first entry of that object.

  void OnEnable() override { ShowFollowers(true); }
  void OnDisable() override { ShowFollowers(false); }
  void Update() override;

  std::vector<FollowItem> follows;
  bool needUpdate = false;  // The last frame copied something.

 private:
  FollowItem& Register(SceneObject& obj);
  void ShowFollowers(bool active);
  std::optional<Matrix4> placement_;  // When the change flag was last cleared; none: changed.
};

// A rectangle that takes the width and height of a UIChildSizeMgr plus padding.
struct SizeFollowItem {
  static void Describe(TypeBuilder<SizeFollowItem>& type);
  SizeFollowItem() = default;
  SizeFollowItem(const SizeFollowItem&) = default;
  SizeFollowItem(SizeFollowItem&&) noexcept = default;
  SizeFollowItem& operator=(const SizeFollowItem&) = default;
  SizeFollowItem& operator=(SizeFollowItem&&) noexcept = default;

  Ref<RectTransform> follower;
  RectOffset padding;
  bool followWidth = true;
  bool followHeight = true;
};

// Gives its followers its own size plus their padding whenever it wakes, is enabled or resized.
class UIChildSizeMgr : public Component {
 public:
  using FollowItem = SizeFollowItem;
  static void Describe(TypeBuilder<UIChildSizeMgr, Component>& type);

  void Wake() override { Change(); }
  void OnEnable() override { Change(); }
  void OnRectResized() override { Change(); }

  std::vector<FollowItem> follows;
  bool bChange = true;

 private:
  void Change();
};

// Keeps its local position at the target's local position plus `offset`, every frame.
class FollowGameObject : public Component {
 public:
  static void Describe(TypeBuilder<FollowGameObject, Component>& type);
  void Wake() override;
  void Update() override;

  Ref<RectTransform> target;
  Vector3 offset{0};
  Ref<RectTransform> rt;
};

// A parallax layer: late in each frame, it sits at `scaleOffset` times the followed object's local x
// (or y, when not horizontal), with z 0.
class DistantView : public Component {
 public:
  static void Describe(TypeBuilder<DistantView, Component>& type);
  void LateUpdate() override;

  Ref<SceneObject> follow;
  float scaleOffset = 0;
  bool isHorizontal = true;
};

// Calls `onChange` whenever its rectangle changes size.
class OnRectTransformDimensionsChangeDispatcher : public Component {
 public:
  static void Describe(TypeBuilder<OnRectTransformDimensionsChangeDispatcher, Component>& type);
  void OnRectResized() override {
    if (onChange) onChange();
  }
  std::function<void()> onChange;
};

}  // namespace wolf
