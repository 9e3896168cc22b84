#pragma once

#include "engine/ui/selectable.h"

namespace wolf {

enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };
void Describe(EnumBuilder<SliderDirection>& type);

// A value between two bounds, set by pressing or dragging along it. It stretches `fillRect` from the
// start to the value and moves `handleRect` to it, through their anchors.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  static void Describe(TypeBuilder<Slider, Selectable>& type);
  Slider() = default;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;  // 0..1; 0 when the bounds meet.
  void SetNormalizedValue(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rect);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;
  void OnRectResized() override;

 protected:
  // Stores the value, clamped and rounded as set up, and shows it. Subclasses may store it otherwise.
  virtual void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();

 private:
  void UpdateDrag(const PointerEventData& data);
  int axis() const;
  bool reversed() const;

  Ref<RectTransform> fillRect_, handleRect_;
  SliderDirection direction_ = SliderDirection::kLeftToRight;
  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace wolf
