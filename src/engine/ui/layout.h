#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace wolf {

class RectTransform;

// The nine places of a box: upper, middle, lower row; left, centre, right column.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};
void Describe(EnumBuilder<TextAnchor>& type);

// Something that tells layout groups its sizes. Negative means "no opinion"; of several sources on
// one object, the highest priority wins, and ties take the largest value.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Something that sets the sizes of rectangles: its own or its children's.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// The sizes that layout groups see for a rectangle, along axis 0 (x) or 1 (y).
struct LayoutUtility {
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);  // At least the minimum.
  static float GetFlexibleSize(const RectTransform& rect, int axis);
};

// Runs layout: sizes are gathered bottom-up, then set top-down, first along x and then along y.
class LayoutRebuilder {
 public:
  // Queues the highest rectangle above `rect` whose layout depends on it, for the frame's layout step.
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Lays `rect` and everything below it out now.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Runs what is queued. The frame's layout step calls it.
  static void RebuildPending();
  static int rebuildCount();  // For tests and benchmarks.
};

// Overrides the sizes that layout groups see for its object, or takes it out of layout.
class LayoutElement : public Component, public LayoutSource {
 public:
  static void Describe(TypeBuilder<LayoutElement, Component>& type);

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  float minWidth() const override { return sizes_[0]; }
  float minHeight() const override { return sizes_[1]; }
  float preferredWidth() const override { return sizes_[2]; }
  float preferredHeight() const override { return sizes_[3]; }
  float flexibleWidth() const override { return sizes_[4]; }
  float flexibleHeight() const override { return sizes_[5]; }
  int layoutPriority() const override { return priority_; }
  // Index 0..5 in the order above.
  void SetSize(int which, float value);
  void SetLayoutPriority(int priority);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void MarkDirty();
  bool ignoreLayout_ = false;
  float sizes_[6] = {-1, -1, -1, -1, -1, -1};
  int priority_ = 1;
};

struct RectOffset {
  static void Describe(TypeBuilder<RectOffset>& type);
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Arranges the active children of its object in a row or a column. Switch it off to leave the
// children where they are; switching it on lays them out again at the next layout step, and
// LayoutRebuilder::ForceRebuildLayoutImmediate does so at once.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  static void Describe(TypeBuilder<LayoutGroup, Component>& type);

  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { Set(padding_, padding); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { Set(childAlignment_, alignment); }
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Set(spacing_, spacing); }
  // Per axis: whether the group sets the children's sizes, stretches them into spare room, and
  // counts their scale.
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  bool childScaleWidth() const { return scale_[0]; }
  bool childScaleHeight() const { return scale_[1]; }
  void SetChildControlWidth(bool on) { Set(control_[0], on); }
  void SetChildControlHeight(bool on) { Set(control_[1], on); }
  void SetChildForceExpandWidth(bool on) { Set(expand_[0], on); }
  void SetChildForceExpandHeight(bool on) { Set(expand_[1], on); }
  void SetChildScaleWidth(bool on) { Set(scale_[0], on); }
  void SetChildScaleHeight(bool on) { Set(scale_[1], on); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { Set(reverse_, on); }

  RectTransform& rectTransform() const;

  float minWidth() const override { return totals_[0][0]; }
  float preferredWidth() const override { return totals_[0][1]; }
  float flexibleWidth() const override { return totals_[0][2]; }
  float minHeight() const override { return totals_[1][0]; }
  float preferredHeight() const override { return totals_[1][1]; }
  float flexibleHeight() const override { return totals_[1][2]; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  void SetDirty();
  // For the layout step: marks the group when its arranged children changed since the last look.
  void CheckChildren();

  void OnEnable() override;
  void OnDisable() override;
  void OnRectResized() override;

 protected:
  explicit LayoutGroup(bool isVertical) : isVertical_(isVertical) {}

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void GatherChildren();
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  std::size_t ChildrenSignature() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::kUpperLeft;
  float spacing_ = 0;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
  bool isVertical_;
  float totals_[2][3] = {};  // Per axis: minimum, preferred, flexible.
  std::size_t signature_ = 0;
  std::vector<RectTransform*> children_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<HorizontalLayoutGroup, LayoutGroup>& type) { type.Script(); }
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<VerticalLayoutGroup, LayoutGroup>& type) { type.Script(); }
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace wolf
