/*
 * Keeps one clamped integer in step with a slider, two step buttons and typed text. Slider moves,
 * button presses, typed numbers and range changes all pass through SetValueProperty, which clamps
 * and then calls Refresh to update the slider and report the value. The flag mIsLock breaks the
 * loop between slider and value, and also silences the report for SetValue.
 */
#include "ui_behaviours/widgets/ui_slider_input.h"

#include <charconv>
#include <cmath>

#include "engine/types/type_builder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace wolf {
namespace {
const RegisterTypes<UISliderInput> kTypes;
}

void UISliderInput::Describe(TypeBuilder<UISliderInput, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("slider", &UISliderInput::slider, kBoth)
      .Field("moreButton", &UISliderInput::moreButton, kBoth)
      .Field("lessButton", &UISliderInput::lessButton, kBoth)
      .Field("addValue", &UISliderInput::addValue, kBoth)
      .Field("subValue", &UISliderInput::subValue, kBoth)
      .Field("funcValueChanged", &UISliderInput::funcValueChanged, kScript)
      .Property("minValue", &UISliderInput::minValue, &UISliderInput::SetMinValue)
      .Property("maxValue", &UISliderInput::maxValue, &UISliderInput::SetMaxValue)
      .Property("value", &UISliderInput::value, &UISliderInput::SetValueProperty)
      .Method("SetRange", &UISliderInput::SetRange)
      .Method("Refresh", &UISliderInput::Refresh)
      .Method("SetValue", &UISliderInput::SetValue)
      .Method("OnEndEdit", &UISliderInput::OnEndEdit);
}

void UISliderInput::SetValueProperty(int value) {
  mValue = Clamp(value, mMinValue, mMaxValue);
  Refresh();
}

// The stored value is clamped again at once, so raising the minimum from 0 to 3 lifts a value of 1
// to 3.
void UISliderInput::SetMinValue(int value) {
  mMinValue = value;
  SetValueProperty(mValue);
}

void UISliderInput::SetMaxValue(int value) {
  mMaxValue = value;
  SetValueProperty(mValue);
}

void UISliderInput::Refresh() {
  if (slider) {
    // The slider's own handler must not feed the value back while its range moves.
    const bool locked = mIsLock;
    mIsLock = true;
    slider->SetMinValue(static_cast<float>(mMinValue));
    slider->SetMaxValue(static_cast<float>(mMaxValue));
    slider->SetValueWithoutNotify(static_cast<float>(mValue));
    // Restored rather than cleared: under SetValue the lock was already on, and clearing it here
    // would let the next line report the value.
    mIsLock = locked;
  }
  // Nothing compares old and new values, so the callback must expect to hear the same value again.
  if (funcValueChanged && !mIsLock) funcValueChanged(mValue);
}

void UISliderInput::SetRange(int min, int max) {
  SetMinValue(min);
  SetMaxValue(max);
  Refresh();
}

void UISliderInput::SetValue(int v) {
  mIsLock = true;
  SetValueProperty(v);
  mIsLock = false;
}

void UISliderInput::OnSliderValueChanged(float f) {
  if (mIsLock) return;
  // Rounds to the nearest integer, where a bare cast would turn 2.9999 into 2.
  SetValueProperty(static_cast<int>(std::lround(f)));
}

// The clamp absorbs an overshoot: 9 plus a step of 5 with a maximum of 10 gives 10.
void UISliderInput::OnAddValue() { SetValueProperty(mValue + addValue); }

void UISliderInput::OnSubValue() { SetValueProperty(mValue - subValue); }

void UISliderInput::OnEndEdit(const std::string& text) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be one number that fits an int: "12a", " 12" and "+12" leave the value as
  // it was, while "500" with a maximum of 100 sets 100.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
  SetValueProperty(parsed);
}

void UISliderInput::Wake() {
  // Without a slider no listener is registered, so the buttons stay without effect too.
  if (!slider) {
    Log::Error("You must set Slider refer object into script!");
    return;
  }
  slider->SetWholeNumbers(true);
  RegisterEvents();
}

void UISliderInput::RegisterEvents() {
  // Clearing first keeps a repeated call from doubling the handlers, but it also drops listeners
  // that others added earlier.
  slider->onValueChanged.RemoveAllListeners();
  slider->onValueChanged.AddListener(this, [this](float f) { OnSliderValueChanged(f); });
  if (moreButton) {
    moreButton->onClick.RemoveAllListeners();
    moreButton->onClick.AddListener(this, [this] { OnAddValue(); });
  }
  if (lessButton) {
    lessButton->onClick.RemoveAllListeners();
    lessButton->onClick.AddListener(this, [this] { OnSubValue(); });
  }
}

void UISliderInput::OnDestroy() {
  // The handlers capture this component, so they are taken off controls that may outlive it.
  if (slider) slider->onValueChanged.RemoveAllListeners();
  if (moreButton) moreButton->onClick.RemoveAllListeners();
  if (lessButton) lessButton->onClick.RemoveAllListeners();
  funcValueChanged = nullptr;
}

}  // namespace wolf
