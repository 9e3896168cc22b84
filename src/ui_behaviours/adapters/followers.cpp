/*
 * Implements UI helpers that keep other objects in step with their own: a pool of cloned rows,
 * followers of a transform or a size, and a parallax layer. The transform manager compares its
 * placement in each Update and copies only after a change, while the size manager reacts to engine
 * callbacks. Follower lists may hold entries whose object is empty; the loops skip them.
 */
#include "ui_behaviours/adapters/followers.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_behaviours/adapters/rect_sizes.h"

namespace wolf {
namespace {

const RegisterTypes<VariedChildren, TransformFollowItem, UIChildTransformMgr, SizeFollowItem, UIChildSizeMgr,
                    FollowGameObject, DistantView, OnRectTransformDimensionsChangeDispatcher>
    kTypes;

// For fields that are open both to authored data and to scripts.
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void VariedChildren::Describe(TypeBuilder<VariedChildren, Component>& type) {
  type.Field("children", &VariedChildren::children, kAuthored)
      .Field("cbase", &VariedChildren::cbase, kBoth)
      .Field("keepShow", &VariedChildren::keepShow, kBoth)
      .Property("layout", &VariedChildren::layout)
      .Method("SetLayoutEnable", &VariedChildren::SetLayoutEnable)
      .Method("SetCount", &VariedChildren::SetCount)
      .Method("GetItem", &VariedChildren::GetItem);
}

// Looks the group up on first use and keeps it. While none is found, each call searches again, so
// a group added later is still picked up.
Ref<LayoutGroup> VariedChildren::layout() {
  if (!_layout) _layout = object().GetComponent<LayoutGroup>();
  return _layout;
}

// Does nothing without a layout group or a RectTransform, so callers need not test for either.
void VariedChildren::Rebuild() {
  if (!layout()) return;
  if (const Ref<RectTransform> rect = object().rectTransform())
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void VariedChildren::SetLayoutEnable(bool enable) {
  // This call also fills _layout, which the next line uses directly.
  if (!layout()) return;
  _layout->SetEnabled(enable);
  if (enable) Rebuild();
}

// Grows the pool to `count`, then shows the first `count` rows and hides the rest. From 2 rows,
// SetCount(4) clones 2 more and shows all 4; SetCount(1) then keeps row 0 visible and hides rows 1
// to 3.
void VariedChildren::SetCount(int count) {
  if (!keepShow) {
    object().SetActive(count > 0);
    if (count == 0) return;
  }
  // Tested after the early return, so hiding an empty list works even without a template.
  if (!cbase) throw Error("{} has no row template", object().path());
  cbase->object().SetActive(false);
  while (std::ssize(children) < count) {
    const Ref<ReferGameObjects> clone = Instantiate(cbase, cbase->transform().parent().get());
    children.push_back(clone);
  }
  // Taken first: activating a row runs its callbacks, which may change the list.
  const std::vector<Ref<ReferGameObjects>> rows = children;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // std::cmp_less compares the unsigned index with the signed count by value. A plain `<` would
    // turn a count of -1 into a huge number and show each row instead of none.
    if (rows[i]) rows[i]->object().SetActive(std::cmp_less(i, count));
  }
  // Last, so that the layout sees the final set of active rows.
  Rebuild();
}

// The bound is the size of the pool, not the last count: after SetCount(4) and SetCount(1),
// GetItem(3) still returns a row, a hidden one.
Ref<ReferGameObjects> VariedChildren::GetItem(int i) {
  if (i < 0 || i >= std::ssize(children))
    throw Error("row {} of {} is out of range: there are {}", i, object().path(), children.size());
  return children[static_cast<std::size_t>(i)];
}

void TransformFollowItem::Describe(TypeBuilder<TransformFollowItem>& type) {
  type.Field("obj", &TransformFollowItem::obj, kBoth)
      .Field("posOffset", &TransformFollowItem::posOffset, kBoth)
      .Field("scaleOffset", &TransformFollowItem::scaleOffset, kBoth)
      .Field("angleOffset", &TransformFollowItem::angleOffset, kBoth)
      .Field("followPosition", &TransformFollowItem::followPosition, kBoth)
      .Field("followScale", &TransformFollowItem::followScale, kBoth)
      .Field("followAngle", &TransformFollowItem::followAngle, kBoth)
      .Field("followActive", &TransformFollowItem::followActive, kBoth);
}

void UIChildTransformMgr::Describe(TypeBuilder<UIChildTransformMgr, Component>& type) {
  type.Field("follows", &UIChildTransformMgr::follows, kBoth)
      .Method("KeepPosFollow", &UIChildTransformMgr::KeepPosFollow)
      .Method("KeepScaleFollow", &UIChildTransformMgr::KeepScaleFollow)
      .Method("KeepAngleFollow", &UIChildTransformMgr::KeepAngleFollow)
      .Method("RemoveItem", &UIChildTransformMgr::RemoveItem);
}

// Finds the entry of `obj`, searching from the back, or appends one, so several Keep calls on one
// object share an entry. The reference points into `follows` and is valid only until the list next
// changes.
UIChildTransformMgr::FollowItem& UIChildTransformMgr::Register(SceneObject& obj) {
  const auto last = std::ranges::find_if(follows.rbegin(), follows.rend(),
                                         [&](const FollowItem& item) { return item.obj.get() == &obj; });
  if (last != follows.rend()) return *last;
  FollowItem& added = follows.emplace_back();
  added.obj = &obj;
  return added;
}

// Records the difference of world positions: a follower at (5, 3, 0) and a manager at (2, 1, 0)
// give (3, 2, 0). Calling it again measures anew. Like the other two Keep methods, it also ties
// the follower's active state to this object.
void UIChildTransformMgr::KeepPosFollow(SceneObject& obj) {
  FollowItem& item = Register(obj);
  item.followActive = item.followPosition = true;
  item.posOffset = obj.transform().position() - transform().position();
}

void UIChildTransformMgr::KeepScaleFollow(SceneObject& obj) {
  FollowItem& item = Register(obj);
  item.followActive = item.followScale = true;
  // A difference, not a ratio: with the manager at 1 and the follower at 1.5 the offset is 0.5,
  // and a manager scaled to 2 gives 2.5.
  item.scaleOffset = obj.transform().localScale() - transform().localScale();
}

void UIChildTransformMgr::KeepAngleFollow(SceneObject& obj) {
  FollowItem& item = Register(obj);
  item.followActive = item.followAngle = true;
  item.angleOffset = obj.transform().localEulerAngles() - transform().localEulerAngles();
}

// Searches from the front and erases one entry, so an object listed twice needs two calls. An
// object that is not listed changes nothing.
void UIChildTransformMgr::RemoveItem(SceneObject* obj) {
  const auto found =
      std::ranges::find_if(follows, [&](const FollowItem& item) { return item.obj.get() == obj; });
  if (found != follows.end()) follows.erase(found);
}

void UIChildTransformMgr::ShowFollowers(bool active) {
  // Taken first: switching a follower runs its callbacks, which may change the list.
  for (const FollowItem& item : std::vector<FollowItem>(follows)) {
    if (item.followActive && item.obj) item.obj->SetActive(active);
  }
}

void UIChildTransformMgr::Update() {
  const Matrix4& placement = transform().localToWorld();
  // True in the first frame, when nothing is stored, and whenever the world matrix differs, which
  // includes a move of a parent.
  needUpdate = !placement_ || *placement_ != placement;
  // Returning on an empty list leaves placement_ as it was, so a move made meanwhile is still
  // pending when the first follower is registered.
  if (!needUpdate || follows.empty()) return;
  // Read once before the loop, so that each follower gets the same values even if moving one of
  // them affects this object.
  const Vector3 position = transform().position();
  const Vector3 scale = transform().localScale();
  const Vector3 angles = transform().localEulerAngles();
  for (const FollowItem& item : std::vector<FollowItem>(follows)) {
    if (!item.obj) continue;
    Transform& follower = item.obj->transform();
    if (item.followPosition) {
      const Ref<Transform> parent = follower.parent();
      follower.SetLocalPosition((parent ? parent->InverseTransformPoint(position) : position) +
                                item.posOffset);
    }
    if (item.followScale) follower.SetLocalScale(scale + item.scaleOffset);
    if (item.followAngle) follower.SetLocalEulerAngles(angles + item.angleOffset);
  }
  // Read again after the copying, so that a change the copying itself caused here does not count
  // as a move in the next frame.
  placement_ = transform().localToWorld();
}

void SizeFollowItem::Describe(TypeBuilder<SizeFollowItem>& type) {
  type.Field("follower", &SizeFollowItem::follower, kAuthored)
      .Field("padding", &SizeFollowItem::padding, kAuthored)
      .Field("followWidth", &SizeFollowItem::followWidth, kAuthored)
      .Field("followHeight", &SizeFollowItem::followHeight, kAuthored);
}

void UIChildSizeMgr::Describe(TypeBuilder<UIChildSizeMgr, Component>& type) {
  type.Field("follows", &UIChildSizeMgr::follows, kAuthored);
}

// bChange stays true when there is no RectTransform to measure. An own size of 200 by 50 with
// paddings that sum to 20 across and 10 down gives the follower 220 by 60.
void UIChildSizeMgr::Change() {
  bChange = true;
  const Ref<RectTransform> own = object().rectTransform();
  if (!own) return;
  const Vector2 size = own->rect().size();
  for (const FollowItem& item : follows) {
    if (!item.follower) continue;
    if (item.followWidth)
      SetSizeAlong(*item.follower, 0, size.x + static_cast<float>(item.padding.horizontal()));
    if (item.followHeight)
      SetSizeAlong(*item.follower, 1, size.y + static_cast<float>(item.padding.vertical()));
  }
  bChange = false;
}

void FollowGameObject::Describe(TypeBuilder<FollowGameObject, Component>& type) {
  type.Field("target", &FollowGameObject::target, kBoth).Field("offset", &FollowGameObject::offset, kBoth);
}

void FollowGameObject::Wake() { rt = object().rectTransform(); }

// Local positions are copied without conversion, so target and follower line up on screen only if
// their parents share one space.
void FollowGameObject::Update() {
  if (target) transform().SetLocalPosition(target->localPosition() + offset);
}

void DistantView::Describe(TypeBuilder<DistantView, Component>& type) {
  type.Field("follow", &DistantView::follow, kAuthored)
      .Field("scaleOffset", &DistantView::scaleOffset, kAuthored)
      .Field("isHorizontal", &DistantView::isHorizontal, kAuthored);
}

// Only the chosen axis follows; the other keeps its own value. With scaleOffset 0.5, a followed x
// of 100 and an own y of 20, the layer goes to (50, 20, 0).
void DistantView::LateUpdate() {
  if (!follow) return;
  const Vector3 followed = follow->transform().localPosition();
  const Vector3 own = transform().localPosition();
  transform().SetLocalPosition(isHorizontal ? Vector3(followed.x * scaleOffset, own.y, 0)
                                            : Vector3(own.x, followed.y * scaleOffset, 0));
}

void OnRectTransformDimensionsChangeDispatcher::Describe(
    TypeBuilder<OnRectTransformDimensionsChangeDispatcher, Component>& /*type*/) {}

}  // namespace wolf
