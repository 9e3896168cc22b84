/*
 * Arranges children in rows or columns and schedules when that happens. Changes call
 * MarkLayoutForRebuild, which queues the topmost affected rectangle, and RebuildPending later lays
 * out the queued roots. A rebuild runs twice over the tree, for width and then for height: sizes
 * are gathered from the children upwards, then positions are set from the parents downwards. The
 * queue, the list of enabled groups and the root in progress live in one shared Layouts object.
 * LayoutElement supplies sizes of its own to the groups above it.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TextAnchor, RectOffset, LayoutElement, LayoutGroup, HorizontalLayoutGroup,
                    VerticalLayoutGroup>
    kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

// State shared by the free functions, the rebuilder and the groups. Pending roots are Refs and are
// tested before use. The groups are plain pointers, which stay valid because OnEnable adds and
// OnDisable removes them.
struct Layouts {
  std::vector<Ref<RectTransform>> pending;
  std::vector<LayoutGroup*> groups;  // Enabled ones.
  const RectTransform* rebuilding = nullptr;
  int rebuilds = 0;
};

LayoutGroup* EnabledGroup(const SceneObject& object) {
  const auto group = object.GetComponent<LayoutGroup>();
  // A disabled group counts as none, so sizes are not gathered through it and the search for a
  // root stops there.
  return group && group->isActiveAndEnabled() ? group.get() : nullptr;
}

bool IgnoresLayout(const SceneObject& object) {
  const auto element = object.GetComponent<LayoutElement>();
  // The element must be enabled for its wish to count.
  return element && element->isActiveAndEnabled() && element->ignoreLayout();
}

// The value of the highest-priority source that has one.
float Property(const RectTransform& rect, float (LayoutSource::*property)() const, float fallback) {
  // Starts below ordinary priorities so that the first source with a value replaces the fallback.
  // If one source offers 64 at priority 0 and another 100 at priority 1, the result is 100; at
  // equal priority the larger value wins.
  int priority = INT32_MIN;
  float value = fallback;
  for (Component* component : rect.object().components()) {
    auto* source = dynamic_cast<LayoutSource*>(component);
    if (!source || !component->isActiveAndEnabled()) continue;
    const float candidate = (source->*property)();
    // A negative value means that the source has no opinion, which leaves the choice to lower
    // priorities.
    if (candidate < 0) continue;
    if (source->layoutPriority() > priority) {
      priority = source->layoutPriority();
      value = candidate;
    } else if (source->layoutPriority() == priority) {
      value = std::max(value, candidate);
    }
  }
  return value;
}

void CalculateInputs(RectTransform& rect, int axis, bool isRoot) {
  if (!rect.object().activeInHierarchy()) return;
  // Children first: a group's sizes come from theirs.
  if (isRoot || EnabledGroup(rect.object())) {
    for (Transform* child : rect.children()) {
      if (auto* childRect = Cast<RectTransform>(child)) CalculateInputs(*childRect, axis, false);
    }
  }
  for (Component* component : rect.object().components()) {
    auto* source = dynamic_cast<LayoutSource*>(component);
    if (!source || !component->isActiveAndEnabled()) continue;
    axis == 0 ? source->CalculateLayoutInputHorizontal() : source->CalculateLayoutInputVertical();
  }
}

// Runs opposite to CalculateInputs: a rectangle is arranged before its children, because their
// controllers divide up the size that it hands them. All child rectangles are visited, with or
// without a group.
void Control(RectTransform& rect, int axis) {
  if (!rect.object().activeInHierarchy()) return;
  for (Component* component : rect.object().components()) {
    auto* controller = dynamic_cast<LayoutController*>(component);
    if (!controller || !component->isActiveAndEnabled()) continue;
    axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
  }
  for (std::size_t i = 0; i < rect.children().size(); ++i) {
    if (auto* childRect = Cast<RectTransform>(rect.children()[i])) Control(*childRect, axis);
  }
}

void Rebuild(RectTransform& root) {
  auto& state = Immortal<Layouts>();
  // The previous root is kept and restored, so a forced rebuild from inside another one does not
  // end the outer one's protection against being queued again.
  const RectTransform* outer = std::exchange(state.rebuilding, &root);
  ++state.rebuilds;
  // Width is finished before height is measured, so heights that depend on width, as with wrapped
  // text, use the final one. The groups also collect their children in the width pass and reuse
  // them for height.
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(root, axis, true);
    Control(root, axis);
  }
  state.rebuilding = outer;
}

}  // namespace

void Describe(EnumBuilder<TextAnchor>& type) {
  type.Script()
      .Value("UpperLeft", TextAnchor::kUpperLeft)
      .Value("UpperCenter", TextAnchor::kUpperCenter)
      .Value("UpperRight", TextAnchor::kUpperRight)
      .Value("MiddleLeft", TextAnchor::kMiddleLeft)
      .Value("MiddleCenter", TextAnchor::kMiddleCenter)
      .Value("MiddleRight", TextAnchor::kMiddleRight)
      .Value("LowerLeft", TextAnchor::kLowerLeft)
      .Value("LowerCenter", TextAnchor::kLowerCenter)
      .Value("LowerRight", TextAnchor::kLowerRight);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Property(rect, axis == 0 ? &LayoutSource::minWidth : &LayoutSource::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // The preferred size is not allowed below the minimum: a minimum of 50 with a preferred 30 gives
  // 50.
  return std::max(
      GetMinSize(rect, axis),
      Property(rect, axis == 0 ? &LayoutSource::preferredWidth : &LayoutSource::preferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Property(rect, axis == 0 ? &LayoutSource::flexibleWidth : &LayoutSource::flexibleHeight, 0);
}

// Queues the highest rectangle that the change can affect. It climbs while the parent has an
// enabled group, since a child's size can change the parent's, and so on upwards.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  auto& state = Immortal<Layouts>();
  // The root that is being laid out moves its own children; that is no reason to lay it out again.
  if (state.rebuilding && rect.IsChildOf(*state.rebuilding)) return;
  RectTransform* root = &rect;
  // Stops at the first ancestor without an enabled group; a group further up does not take its
  // size from this branch.
  for (Transform* at = rect.parent(); at && EnabledGroup(at->object()); at = at->parent()) {
    if (auto* parentRect = Cast<RectTransform>(at)) root = parentRect;
  }
  // Without a controller at the root there is nothing to lay out.
  const bool hasController = std::any_of(
      root->object().components().begin(), root->object().components().end(), [](Component* component) {
        return dynamic_cast<LayoutController*>(component) && component->isActiveAndEnabled();
      });
  if (!hasController) return;
  // A root is queued once, however many of its descendants report a change before the next pass.
  for (const auto& queued : state.pending) {
    if (queued.get() == root) return;
  }
  state.pending.emplace_back(root);
}

// Lays out at once and leaves the queue alone, so a root that is also pending is laid out again by
// RebuildPending.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }

// Handles the requests gathered so far. The queue is taken over first, so a root queued while this
// runs waits for the next call.
void LayoutRebuilder::RebuildPending() {
  auto& state = Immortal<Layouts>();
  // Groups find added, removed, reordered or switched children by comparison, so this goes before
  // the queue is taken and those changes are laid out in the same pass.
  for (std::size_t i = 0; i < state.groups.size(); ++i) state.groups[i]->CheckChildren();
  // Roots nearer the top go first, so that their children see their final sizes.
  auto pending = std::move(state.pending);
  // A moved-from vector has an unspecified content, so it is emptied explicitly before new
  // requests arrive.
  state.pending.clear();
  std::sort(pending.begin(), pending.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    const auto depth = [](const RectTransform* rect) {
      int depth = 0;
      // Counts the rectangle and its ancestors. An expired Ref gives depth 0, sorts first and is
      // skipped below.
      for (const Transform* at = rect; at; at = at->parent().get()) ++depth;
      return depth;
    };
    return depth(a.get()) < depth(b.get());
  });
  for (const auto& root : pending) {
    // Roots that have gone or are inactive are dropped. A group or element asks again when it is
    // enabled.
    if (root && root->object().activeInHierarchy()) Rebuild(*root);
  }
}

int LayoutRebuilder::rebuildCount() { return Immortal<Layouts>().rebuilds; }

void LayoutElement::Describe(TypeBuilder<LayoutElement, Component>& type) {
  // The lambdas bind each size to its index in SetSize: 0 and 1 for the minimum, 2 and 3 for the
  // preferred and 4 and 5 for the flexible size, width before height.
  type.Requires<RectTransform>()
      .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout, kBoth)
      .Property(
          "minWidth", &LayoutElement::minWidth, [](LayoutElement& self, float v) { self.SetSize(0, v); },
          kBoth)
      .Property(
          "minHeight", &LayoutElement::minHeight, [](LayoutElement& self, float v) { self.SetSize(1, v); },
          kBoth)
      .Property(
          "preferredWidth", &LayoutElement::preferredWidth,
          [](LayoutElement& self, float v) { self.SetSize(2, v); }, kBoth)
      .Property(
          "preferredHeight", &LayoutElement::preferredHeight,
          [](LayoutElement& self, float v) { self.SetSize(3, v); }, kBoth)
      .Property(
          "flexibleWidth", &LayoutElement::flexibleWidth,
          [](LayoutElement& self, float v) { self.SetSize(4, v); }, kBoth)
      .Property(
          "flexibleHeight", &LayoutElement::flexibleHeight,
          [](LayoutElement& self, float v) { self.SetSize(5, v); }, kBoth)
      .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority, kBoth);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
  if (std::exchange(ignoreLayout_, ignore) != ignore) MarkDirty();
}

void LayoutElement::SetSize(int which, float value) {
  // The index is checked before the array is touched. Values are stored as given; a negative one
  // makes Property pass over this element.
  if (which < 0 || which >= 6) throw Error("no layout size {}", which);
  if (std::exchange(sizes_[which], value) != value) MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
  if (std::exchange(priority_, priority) != priority) MarkDirty();
}

void LayoutElement::MarkDirty() {
  // A disabled element has no influence on layout, so its changes wait for OnEnable, which marks
  // it.
  if (!isActiveAndEnabled()) return;
  if (auto* rect = Cast<RectTransform>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnEnable() { MarkDirty(); }

void LayoutElement::OnDisable() {
  // Marks the parent directly, because MarkDirty does nothing for a component that is not enabled.
  // The siblings have to be arranged without this element's sizes.
  if (auto* rect = Cast<RectTransform>(transform().parent().get()))
    LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void RectOffset::Describe(TypeBuilder<RectOffset>& type) {
  type.Constructor<int, int, int, int>()
      .Field("left", &RectOffset::left, kBoth)
      .Field("right", &RectOffset::right, kBoth)
      .Field("top", &RectOffset::top, kBoth)
      .Field("bottom", &RectOffset::bottom, kBoth)
      .Property("horizontal", &RectOffset::horizontal)
      .Property("vertical", &RectOffset::vertical);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup, Component>& type) {
  // The cast in rectTransform relies on this requirement. The computed sizes further down have
  // getters alone, as they are results of the last calculation.
  type.Requires<RectTransform>()
      .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding, kBoth)
      .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment, kBoth)
      .Property("spacing", &LayoutGroup::spacing, &LayoutGroup::SetSpacing, kBoth)
      .Property("childControlWidth", &LayoutGroup::childControlWidth, &LayoutGroup::SetChildControlWidth,
                kBoth)
      .Property("childControlHeight", &LayoutGroup::childControlHeight, &LayoutGroup::SetChildControlHeight,
                kBoth)
      .Property("childForceExpandWidth", &LayoutGroup::childForceExpandWidth,
                &LayoutGroup::SetChildForceExpandWidth, kBoth)
      .Property("childForceExpandHeight", &LayoutGroup::childForceExpandHeight,
                &LayoutGroup::SetChildForceExpandHeight, kBoth)
      .Property("childScaleWidth", &LayoutGroup::childScaleWidth, &LayoutGroup::SetChildScaleWidth, kBoth)
      .Property("childScaleHeight", &LayoutGroup::childScaleHeight, &LayoutGroup::SetChildScaleHeight, kBoth)
      .Property("reverseArrangement", &LayoutGroup::reverseArrangement, &LayoutGroup::SetReverseArrangement,
                kBoth)
      .Property("minWidth", &LayoutGroup::minWidth)
      .Property("preferredWidth", &LayoutGroup::preferredWidth)
      .Property("flexibleWidth", &LayoutGroup::flexibleWidth)
      .Property("minHeight", &LayoutGroup::minHeight)
      .Property("preferredHeight", &LayoutGroup::preferredHeight)
      .Property("flexibleHeight", &LayoutGroup::flexibleHeight)
      .Method("SetDirty", &LayoutGroup::SetDirty)
      .Method("ForceRebuild",
              [](LayoutGroup& self) { LayoutRebuilder::ForceRebuildLayoutImmediate(self.rectTransform()); });
}

// An unchecked cast, valid because the type description requires a RectTransform on the object.
RectTransform& LayoutGroup::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void LayoutGroup::SetDirty() {
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
  Immortal<Layouts>().groups.push_back(this);
  // Taken now, so that the next CheckChildren does not see the starting children as a change.
  signature_ = ChildrenSignature();
  SetDirty();
}

void LayoutGroup::OnDisable() {
  auto& groups = Immortal<Layouts>().groups;
  // The shared list holds plain pointers, so the group must leave it here. The parent is then
  // marked, since this group's sizes no longer count there.
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
  if (auto* parent = Cast<RectTransform>(transform().parent().get()))
    LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

// Resizes made by a running rebuild also arrive here; MarkLayoutForRebuild ignores them for
// rectangles under the root in progress.
void LayoutGroup::OnRectResized() { SetDirty(); }

// Condenses what the arrangement depends on into one number: which children there are, their
// order, whether each is active and whether it ignores layout. Their sizes are not part of it.
std::size_t LayoutGroup::ChildrenSignature() const {
  std::size_t signature = transform().children().size();
  for (const Transform* child : transform().children()) {
    const auto bits = reinterpret_cast<std::uintptr_t>(child) ^ (child->object().activeSelf() ? 1u : 2u) ^
                      (IgnoresLayout(child->object()) ? 4u : 0u);
    // Multiplying before mixing in the next child makes the order count, so swapped siblings give
    // a different number. Unsigned overflow wraps and is harmless here.
    signature = signature * 1000003u ^ bits;
  }
  return signature;
}

void LayoutGroup::CheckChildren() {
  const std::size_t signature = ChildrenSignature();
  if (std::exchange(signature_, signature) != signature) SetDirty();
}

// Collects the children to arrange, in display order. Both axes and both phases of a rebuild use
// this list.
void LayoutGroup::GatherChildren() {
  children_.clear();
  for (Transform* child : transform().children()) {
    auto* rect = Cast<RectTransform>(child);
    if (rect && child->object().activeInHierarchy() && !IgnoresLayout(child->object()))
      children_.push_back(rect);
  }
  if (reverse_) std::reverse(children_.begin(), children_.end());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The height pass does not gather again, so the width pass has to come first, as it does in
  // Rebuild.
  GatherChildren();
  CalcAlongAxis(0);
}

void LayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

// The sizes used both for measuring and for placing, so the two phases agree on each child.
void LayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                             float& flexible) const {
  if (control_[axis]) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // When the group does not control the axis, the child's own size is both minimum and
    // preferred, and it takes no surplus of its own.
    min = preferred = child.sizeDelta()[axis];
    flexible = 0;
  }
  // Expansion gives the child at least one share of the surplus. For a child that is not
  // controlled this widens its slot, not the child.
  if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::CalcAlongAxis(int axis) {
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // True when the axis runs across the line of children: width in a vertical group, height in a
  // horizontal one.
  const bool across = isVertical_ != (axis == 1);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (const RectTransform* child : children_) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = scale_[axis] ? child->localScale()[axis] : 1.0f;
    // Across, the largest child decides; along, the sizes add up. Children of 30 and 50 with a
    // total padding of 10 and spacing 5 need 60 across and 95 along.
    if (across) {
      totalMin = std::max(min * scale + padding, totalMin);
      totalPreferred = std::max(preferred * scale + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min * scale + spacing_;
      totalPreferred += preferred * scale + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, which is one more than there are gaps. An empty group has none to
  // take back and needs just its padding.
  if (!across && !children_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Stored as minimum, preferred and flexible. SetChildrenAlongAxis divides the space by these in
  // the second phase.
  totals_[axis][0] = totalMin;
  totals_[axis][1] = std::max(totalMin, totalPreferred);
  totals_[axis][2] = totalFlexible;
}

// Where content of the given size starts, measured from the left or top edge. With size 200,
// padding 10 on both sides and content of 80, the surplus is 100, and centring starts at 60.
// Content that is too large makes the surplus negative, so centred content sticks out evenly on
// both sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = rectTransform().rect().size()[axis] - (requiredWithoutPadding + padding);
  const int anchor = static_cast<int>(childAlignment_);
  // Relies on the anchors being numbered row by row from the upper left. Number 5 is column 2 and
  // row 1, which gives 1 horizontally and 0.5 vertically.
  const float alignment = static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * alignment;
}

namespace {

// Anchors the child at the parent's top-left corner, then places it `position` in from there.
void PlaceChild(RectTransform& child, int axis, float position, std::optional<float> size, float scale) {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vector2 sizeDelta = child.sizeDelta();
  // Without a size the child keeps its own, and it is still needed below to find the pivot.
  if (size) sizeDelta[axis] = *size;
  child.SetSizeDelta(sizeDelta);
  Vector2 anchored = child.anchoredPosition();
  // The anchored position is that of the pivot, so the distance from the edge to the pivot is
  // added. Position 20, width 50 and pivot 0.5 give x 45. Vertically y points up while `position`
  // counts down: with height 40 the result is -40.
  anchored[axis] = axis == 0 ? position + sizeDelta[axis] * child.pivot()[axis] * scale
                             : -position - sizeDelta[axis] * (1 - child.pivot()[axis]) * scale;
  child.SetAnchoredPosition(anchored);
}

}  // namespace

// The second phase, which uses the list and totals from the first. Across, each child is fitted by
// itself; along, the children share the space and follow one another.
void LayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = rectTransform().rect().size()[axis];
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool across = isVertical_ != (axis == 1);
  const int anchor = static_cast<int>(childAlignment_);
  const float alignment = static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
  if (across) {
    const float inner = size - padding;
    for (RectTransform* child : children_) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      const float scale = scale_[axis] ? child->localScale()[axis] : 1.0f;
      // The child takes the inner space, but not less than its minimum, and not more than its
      // preferred size unless it is flexible. With an inner space of 180, minimum 20 and preferred
      // 100 it gets 100, or 180 if flexible.
      const float required = Clamp(inner, min, flexible > 0 ? size : preferred);
      const float start = StartOffset(axis, required * scale);
      if (control_[axis]) {
        PlaceChild(*child, axis, start, required, scale);
      } else {
        // The child keeps its size and is aligned within its slot: 100 in a slot of 180, centred,
        // moves 40 further in.
        PlaceChild(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment, std::nullopt,
                   scale);
      }
    }
    return;
  }
  float position = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleShare = 0;
  // Compared with the preferred total, which already includes padding and spacing.
  const float surplus = size - totals_[axis][1];
  if (surplus > 0) {
    if (totals_[axis][2] == 0) {
      // Nobody takes the surplus, so the whole row is aligned as a block. StartOffset adds the
      // padding itself, so it is taken off here.
      position = StartOffset(axis, totals_[axis][1] - padding);
    } else {
      // The surplus per unit of flexibility: 60 shared by children of 1 and 2 is 20 per unit, so
      // they grow by 20 and 40.
      flexibleShare = surplus / totals_[axis][2];
    }
  }
  float minToPreferred = 0;
  // How far all children grow from minimum to preferred. With totals of 100 and 200 and a size of
  // 150 it is 0.5, so a child of 20 to 60 gets 40. Below the minimum total it stays 0 and the
  // children overflow. Equal totals would divide by zero, and then the factor does not matter.
  if (totals_[axis][0] != totals_[axis][1])
    minToPreferred = Clamp01((size - totals_[axis][0]) / (totals_[axis][1] - totals_[axis][0]));
  for (RectTransform* child : children_) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float scale = scale_[axis] ? child->localScale()[axis] : 1.0f;
    const float childSize = LerpUnclamped(min, preferred, minToPreferred) + flexible * flexibleShare;
    if (control_[axis]) {
      PlaceChild(*child, axis, position, childSize, scale);
    } else {
      PlaceChild(*child, axis, position + (childSize - child->sizeDelta()[axis]) * alignment, std::nullopt,
                 scale);
    }
    // Advances by the slot, not by the child's own size, so children that are not controlled still
    // line up with their shares.
    position += childSize * scale + spacing_;
  }
}

}  // namespace wolf
