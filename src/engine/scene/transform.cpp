/*
 * Keeps the scene tree and the placement of its nodes in step. Local values and parent links are
 * the source data; the world matrix is a cache that Moved() marks stale and localToWorld()
 * rebuilds on demand. Tree edits go through Siblings(), which serves roots and children alike, and
 * they raise a revision counter from the node up to its root. For a RectTransform, Arrange()
 * derives the rectangle and the local x and y from the anchors, then carries a changed rectangle
 * down to child rects. Setters that bypass Arrange() must therefore keep anchoredPosition_ in
 * agreement with localPosition_.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Transform, RectTransform> kTypes{TypeGroup::kEngine};

constexpr unsigned kBoth = kAuthored | kScript;
// The tree is walked recursively.
constexpr int kMaxTreeDepth = 256;

Vector3 DivideOrZero(const Vector3& a, const Vector3& b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

}  // namespace

void Transform::Describe(TypeBuilder<Transform, Component>& type) {
  type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition, kBoth)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation, kBoth)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale, kBoth)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("forward", &Transform::forward)
      .Property("right", &Transform::right)
      .Property("up", &Transform::up)
      .Property("parent", &Transform::parent)
      .Property("childCount", &Transform::childCount)
      .Property("siblingIndex", &Transform::siblingIndex, &Transform::SetSiblingIndex)
      .Method("SetParent", [](Transform& self, Transform* parent,
                              std::optional<bool> keep) { self.SetParent(parent, keep.value_or(true)); })
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", &Transform::Find)
      .Method("IsChildOf", &Transform::IsChildOf)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("LookAt", &Transform::LookAt)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint);
}

// The answer depends on parent_, so callers must mind when they change that field. Nodes without a
// parent live in one of two root lists, chosen by whether their object is a template.
std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : SceneObject::Roots(object().isTemplate());
}

void Transform::Link(Transform* parent) {
  // Set before Siblings() is called, which would otherwise return the list of the old place.
  parent_ = parent;
  Siblings().push_back(this);
  Moved();
}

void Transform::Unlink() {
  // Must run while parent_ still points to the old parent, so that the ancestors losing this
  // subtree see the change.
  BumpRevision();
  auto& siblings = Siblings();
  // Searches from the back and requires the node to be in the list. A reverse iterator's base()
  // lies one past its element: for B in [A, B, C] it points at C, and the -1 brings it back to B.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  parent_ = nullptr;
}

void Transform::CopyPlacement(const Transform& from) {
  localPosition_ = from.localPosition_;
  localRotation_ = from.localRotation_;
  localScale_ = from.localScale_;
  if (!isRect_) return;
  // The casts are unchecked: when this node is a rect, `from` must be one too.
  auto& rect = static_cast<RectTransform&>(*this);
  const auto& source = static_cast<const RectTransform&>(from);
  rect.anchorMin_ = source.anchorMin_;
  rect.anchorMax_ = source.anchorMax_;
  rect.pivot_ = source.pivot_;
  rect.anchoredPosition_ = source.anchoredPosition_;
  rect.sizeDelta_ = source.sizeDelta_;
  // Computes rect_ and the local x and y afresh, because this node's parent may have another size
  // than the source's parent.
  rect.Arrange();
}

// Counts levels, with a leaf as 1.
int Transform::Height() const {
  int height = 0;
  for (const Transform* child : children_) height = std::max(height, child->Height());
  return height + 1;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  // Setting the current parent again changes nothing, not even the sibling order. The checks below
  // all come before the first change, so a throw leaves the tree as it was.
  if (parent == parent_ || object().isBeingDestroyed()) return;
  if (object().isTemplate()) throw Error("the template '{}' cannot be moved; instantiate it", name());
  if (parent) {
    if (parent->IsChildOf(*this)) throw Error("'{}' cannot become its own descendant", name());
    parent->object().CheckCanAdopt();
    // The deepest level after the move: a subtree 3 levels high put under a child of a root gives
    // 3 + 2 = 5.
    int depth = Height();
    for (const Transform* above = parent; above; above = above->parent_) ++depth;
    if (depth > kMaxTreeDepth) throw Error("the tree is too deep for '{}'", name());
  }

  // These are computed through the old parent, so they have to be read before Unlink().
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  // A node that becomes a root takes over the flag of the root it leaves; under a parent its own
  // flag is cleared. root() must still find the old root here.
  object().survivesSceneLoads_ = !parent && root().object().survivesSceneLoads_;
  Unlink();
  Link(parent);
  if (keepWorldPlacement) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale is the product along the chain, so a world scale of 6 under a parent of 2
    // becomes a local 3.
    SetLocalScale(parent ? DivideOrZero(worldScale, parent->lossyScale()) : worldScale);
  }
  // The new parent may have a different rectangle or none, so the layout is derived again even if
  // the world placement is not kept.
  if (isRect_) static_cast<RectTransform*>(this)->Arrange();
  object().ParentChanged();
}

Transform& Transform::root() { return parent_ ? parent_->root() : *this; }

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw Error("'{}' has no child {}", name(), index);
  return *children_[index];
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (Transform* child : children_) {
    if (child->name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch does not end the search: with two children named "A", "A/B" also tries the
    // second when the first has no "B".
    if (auto found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

int Transform::siblingIndex() const {
  return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
  if (object().isBeingDestroyed()) return;
  auto& siblings = Siblings();
  // SetAsLastSibling() relies on this clamp, as it passes INT32_MAX.
  index = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings[index] == this) return;
  // The index counts positions after the removal: moving A to 2 in [A, B, C, D] gives [B, C, D]
  // and then [B, C, A, D].
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + index, this);
  BumpRevision();
}

void Transform::BumpRevision() {
  for (Transform* at = this; at; at = at->parent_) ++at->subtreeRevision_;
}

void Transform::InvalidateWorld() {
  isWorldStale_ = true;
  for (Transform* child : children_) {
    // A stale child already has only stale descendants, so its branch can be skipped.
    if (!child->isWorldStale_) child->InvalidateWorld();
  }
}

void Transform::Moved() {
  if (!isWorldStale_) InvalidateWorld();
  // Needed even when the matrix was stale already, since a reader of the revision may have seen
  // the previous value.
  BumpRevision();
}

void Transform::SetLocalPosition(const Vector3& position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  if (isRect_) {
    auto* rect = static_cast<RectTransform*>(this);
    // The reverse of the sum in Arrange(), so that the next layout pass does not undo this move.
    // With the anchor point at (100, 50), a local position of (90, 40) is stored as (-10, -10).
    rect->anchoredPosition_ = Vector2(localPosition_) - rect->AnchorPoint();
  }
  Moved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  if (rotation == localRotation_) return;
  // The unit length matters: other methods use the conjugate as the inverse, which holds only for
  // unit quaternions.
  localRotation_ = glm::normalize(rotation);
  Moved();
}

void Transform::SetLocalScale(const Vector3& scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  Moved();
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

void Transform::LookAt(const Vector3& point) {
  const Vector3 direction = Normalized(point - position());
  if (direction != Vector3(0)) SetRotation(LookRotation(direction));
}

const Matrix4& Transform::localToWorld() const {
  if (isWorldStale_) {
    localToWorld_ = ComposeMatrix(localPosition_, localRotation_, localScale_);
    // The recursion refreshes stale ancestors first. Clearing the flag afterwards keeps the rule
    // that a fresh node has no stale ancestor.
    if (parent_) localToWorld_ = parent_->localToWorld() * localToWorld_;
    isWorldStale_ = false;
  }
  return localToWorld_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Goes down from the root, undoing translation, rotation and scale at each level. No matrix is
  // inverted, so a zero scale needs no special case. With a root at x = 10 and scale 2, world x =
  // 16 becomes (16 - 10) / 2 = 3.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return DivideOrZero(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

void RectTransform::Describe(TypeBuilder<RectTransform, Transform>& type) {
  type.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin, kBoth)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax, kBoth)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot, kBoth)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                kBoth)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, kBoth)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin, kBoth)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax, kBoth)
      .Property("rect", &RectTransform::rect)
      .Method("SetSize", &RectTransform::SetSize);
}

Rect RectTransform::ParentRect() const {
  return parent_ && parent_->isRect_ ? static_cast<RectTransform*>(parent_)->rect_ : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect parent = ParentRect();
  // The pivot picks the point between the two anchors. For a parent from x = -100 with width 200,
  // anchors 0 and 1 and pivot 0.25 give -100 + 200 * 0.25 = -50.
  return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Arrange() {
  // Under a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; a pivot
  // of 0.5 then puts the left edge at -90, as the pivot is the origin of the rect's own space.
  const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Layout controls x and y only; z stays as it was set.
  const Vector3 position(AnchorPoint() + anchoredPosition_, localPosition_.z);
  if (position != localPosition_) {
    localPosition_ = position;
    Moved();
  }
  // Child layout depends on this node only through rect_, so a mere move ends here.
  if (rect == rect_) return;
  // Stored before the loop because the children read it through ParentRect().
  rect_ = rect;
  BumpRevision();
  for (std::size_t i = 0; i < children_.size(); ++i) {  // A callback may change the list.
    if (children_[i]->isRect_) static_cast<RectTransform*>(children_[i])->Arrange();
  }
  object().Notify([](Component& component) { component.OnRectResized(); });
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  // exchange() stores the new anchor and returns the old one, so an unchanged value triggers no
  // layout.
  if (std::exchange(anchorMin_, anchor) != anchor) Arrange();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (std::exchange(anchorMax_, anchor) != anchor) Arrange();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (std::exchange(pivot_, pivot) != pivot) Arrange();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (std::exchange(anchoredPosition_, position) != position) Arrange();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (std::exchange(sizeDelta_, size) != size) Arrange();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  if (min == offsetMin() && max == offsetMax()) return;
  // Solves offsetMin() and offsetMax() for the stored fields, then lays out once for both. Offsets
  // 10 and -10 with pivot 0.5 give a size of -20 and a position of 10 - 10 = 0.
  sizeDelta_ = max - min;
  anchoredPosition_ = min + sizeDelta_ * pivot_;
  Arrange();
}

void RectTransform::SetSize(Vector2 size) {
  // Takes off the part that the anchors contribute: a width of 150 under a parent 200 wide with
  // anchors 0 and 1 needs a sizeDelta of -50.
  SetSizeDelta(size - ParentRect().size() * (anchorMax_ - anchorMin_));
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Vector2 min = rect_.min();
  const Vector2 max = rect_.max();
  return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
          TransformPoint({max.x, min.y, 0})};
}

}  // namespace wolf
