/*
 * Maps a bounded number to the anchors of a fill and a handle, and pointer positions back to the
 * number. A press or drag goes through UpdateDrag, which finds the fraction along the track, then
 * SetNormalizedValue and SetValue to the virtual Set, which clamps, stores, redraws and notifies.
 * UpdateVisuals runs the other way, from value_ to anchors. Enabling clamps the stored value
 * directly and raises no event.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<SliderDirection, Slider> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void Describe(EnumBuilder<SliderDirection>& type) {
  type.Script()
      .Value("LeftToRight", SliderDirection::kLeftToRight)
      .Value("RightToLeft", SliderDirection::kRightToLeft)
      .Value("BottomToTop", SliderDirection::kBottomToTop)
      .Value("TopToBottom", SliderDirection::kTopToBottom);
}

void Slider::Describe(TypeBuilder<Slider, Selectable>& type) {
  // The bounds come before the value, so that content's value is clamped to its own bounds.
  type.Property("minValue", &Slider::minValue, &Slider::SetMinValue, kBoth)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue, kBoth)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers, kBoth)
      .Property("value", &Slider::value, &Slider::SetValue, kBoth)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
      .Property("direction", &Slider::direction, &Slider::SetDirection, kBoth)
      .Property(
          "fillRect", [](const Slider& self) { return Ref<RectTransform>(self.fillRect()); },
          [](Slider& self, Ref<RectTransform> rect) { self.SetFillRect(rect); }, kBoth)
      .Property(
          "handleRect", [](const Slider& self) { return Ref<RectTransform>(self.handleRect()); },
          [](Slider& self, Ref<RectTransform> rect) { self.SetHandleRect(rect); }, kBoth)
      .Field("onValueChanged", &Slider::onValueChanged, kScript)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::ClampValue(float value) const {
  // The bounds may be given in either order: with 10 as minimum and 0 as maximum the value still
  // stays in 0..10, while fraction 0 stands for 10.
  value = Clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(value) : value;
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
  // Only the fraction needs clamping, so a drag past the end stops at the bound. With bounds 10
  // and 20, 0.25 gives 12.5, which whole numbers round to 13.
  SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(value)));
}

void Slider::SetMinValue(float value) {
  if (std::exchange(minValue_, value) == value) return;
  // Clamps the old value to the new bound and notifies if that changes it: raising the minimum
  // from 0 to 5 turns a value of 3 into 5.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (std::exchange(maxValue_, value) == value) return;
  Set(value_, true);
  // Set returns early when the value stays the same, yet its fraction moves: 5 is halfway in 0..10
  // but a quarter of 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (std::exchange(wholeNumbers_, on) == on) return;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  if (std::exchange(direction_, direction) != direction) UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  const float clamped = ClampValue(value);
  // An unchanged value raises no event, which also ends the loop when a listener sets the same
  // value again.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  // Comes last, so listeners find the value stored and the visuals updated.
  if (notify) onValueChanged(value_);
}

int Slider::axis() const {
  return direction_ == SliderDirection::kLeftToRight || direction_ == SliderDirection::kRightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::kRightToLeft || direction_ == SliderDirection::kTopToBottom;
}

void Slider::UpdateVisuals() {
  if (!isActiveAndEnabled()) return;  // Enabling shows the value.
  const float t = normalizedValue();
  const int along = axis();
  if (fillRect_) {
    Vector2 low{0, 0}, high{1, 1};
    if (reversed()) {
      // A reversed fill grows from the high end: a fraction of 0.3 spans 0.7..1 here, and 0..0.3
      // otherwise. Across the axis it keeps the full 0..1.
      low[along] = 1 - t;
    } else {
      high[along] = t;
    }
    fillRect_->SetAnchorMin(low);
    fillRect_->SetAnchorMax(high);
  }
  if (handleRect_) {
    Vector2 low{0, 0}, high{1, 1};
    // Both anchors meet at one point along the axis, so the handle moves without stretching that
    // way.
    low[along] = high[along] = reversed() ? 1 - t : t;
    handleRect_->SetAnchorMin(low);
    handleRect_->SetAnchorMax(high);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The track is the parent of the handle, or of the fill.
  const RectTransform* moving = handleRect_ ? handleRect_.get() : fillRect_.get();
  const auto* track = moving ? Cast<RectTransform>(moving->parent().get()) : nullptr;
  // Without a parent rect to measure against, the slider's own rect is the track.
  if (!track) track = &static_cast<RectTransform&>(transform());
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position,
                                                                              data.pressEventCamera().get());
  if (!local) return;
  const Rect r = track->rect();
  const int along = axis();
  // The distance from the track's low edge over its length: -20 on a track from -100 to 100 is 80
  // / 200 = 0.4, or 0.6 when reversed.
  const float t = SafeDivide((*local)[along] - r.min()[along], r.size()[along]);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  // Tested here as well because the base's own test only leaves the base method; UpdateDrag would
  // still run.
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(data);
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(data);
}

// Without the threshold the handle follows the finger from its first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::OnRectResized() { UpdateVisuals(); }

}  // namespace wolf
