/*
 * Runs a slider to a value over several frames and keeps a progress text. SetValue either sets the
 * slider at once or works out a speed and a targetValue; Update then moves the bar, taking the
 * deltaLevel wraps through the maximum first, until it sets targetValue to -1. Finish does the
 * rest of a run in one go, for a run without time or a bar being switched off. The text is made
 * from _value, the value asked for, so it does not count along with the bar.
 */
#include "ui_kit/controls/slider_component.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/list/callback_property.h"

namespace wolf {
namespace {

const RegisterTypes<SliderComponent, ProgressType> kTypes;

}  // namespace

void Describe(EnumBuilder<ProgressType>& type) {
  type.Script().Value("Progress", ProgressType::kProgress).Value("Percent", ProgressType::kPercent);
}

void SliderComponent::Describe(TypeBuilder<SliderComponent, Component>& type) {
  using Self = SliderComponent;
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("slider", &Self::slider, kBoth)
      .Field("isTween", &Self::isTween, kBoth)
      .Field("forceSpeed", &Self::forceSpeed, kBoth)
      .Field("timeGap", &Self::timeGap, kBoth)
      .Field("speed", &Self::speed, kAuthored)
      .Field("targetValue", &Self::targetValue, kAuthored)
      .Field("deltaLevel", &Self::deltaLevel, kAuthored)
      .Field("progressText", &Self::progressText, kBoth)
      .Field("progressType", &Self::progressType, kBoth)
      .Field("fill", &Self::fill, kBoth)
      .Field("realValue", &Self::realValue, kScript)
      .Property("value", &Self::value, &Self::SetValue)
      .Property("minValue", &Self::minValue, &Self::SetMinValue)
      .Property("maxValue", &Self::maxValue, &Self::SetMaxValue)
      .Property("AnimCallback", &SetOnly<&Self::AnimCallback>::Get, &SetOnly<&Self::AnimCallback>::Set)
      .Property("DirCallback", &SetOnly<&Self::DirCallback>::Get, &SetOnly<&Self::DirCallback>::Set)
      .Method("LevelUpAnim", &Self::LevelUpAnim)
      .Method("LevelUpDir", &Self::LevelUpDir);
}

// The limits are tested on the absolute value and the sign is put back in front: -12345 gives
// "-12.3k", 2500000 gives "2.5m".
std::string SliderComponent::ShortNumber(float n) {
  const char* sign = n < 0 ? "-" : "";
  const float a = std::abs(n);
  if (a >= 1000000) return fmt::format("{}{:.1f}m", sign, a / 1000000);
  if (a >= 10000) return fmt::format("{}{:.1f}k", sign, a / 1000);
  return fmt::format("{}{}", sign, a);
}

float SliderComponent::value() const { return slider ? slider->value() : 0; }
float SliderComponent::minValue() const { return slider ? slider->minValue() : 0; }
float SliderComponent::maxValue() const { return slider ? slider->maxValue() : 0; }

void SliderComponent::SetMinValue(float value) {
  if (slider) slider->SetMinValue(value);
}

void SliderComponent::SetMaxValue(float value) {
  if (slider) slider->SetMaxValue(value);
}

void SliderComponent::SetSlider(float value) {
  if (slider) slider->SetValue(value);
}

void SliderComponent::SetValue(float v) {
  realValue = _value = v;
  if (isTween && object().activeInHierarchy()) {
    targetValue = v;
    const float current = value();
    if (!(timeGap > 0)) {
      Finish(v);  // No time to run in: every wrap and the end at once.
    } else if (deltaLevel > 0) {
      // The distance covers the wraps too: from 50 to 30 with maximum 100 and two wraps it is 200
      // + 30 - 50 = 180, so a timeGap of 0.5 gives 360 units per second.
      speed = (maxValue() * static_cast<float>(deltaLevel) + v - current) / timeGap;
    } else if (forceSpeed) {
      speed = timeGap;
    } else {
      speed = (v - current) / timeGap;
    }
  } else {
    SetSlider(v);
    if (DirCallback) DirCallback();
  }
  RefreshText();
}

void SliderComponent::Finish(float v) {
  // Cleared before the callbacks, so an OnDisable that one of them causes finds no run and does
  // not come in here again.
  targetValue = -1;
  while (deltaLevel > 0) {
    --deltaLevel;
    SetSlider(0);
    if (AnimCallback) AnimCallback();
  }
  SetSlider(v);
}

void SliderComponent::Update() {
  if (!isTween || targetValue < 0) return;
  const float current = value();
  const float a = current + speed * Time::deltaTime();
  if (deltaLevel <= 0) {
    // The clamp returns targetValue itself once it is reached or passed, which lets the exact
    // comparison below detect the end.
    const float next = speed > 0 ? std::min(a, targetValue) : std::max(a, targetValue);
    SetSlider(next);
    // A target beyond the slider's bounds ends where the slider stops.
    if (next == targetValue || (a != current && value() == current)) targetValue = -1;
  } else {
    const float max = maxValue();
    const float next = std::min(a, max);
    SetSlider(next);
    if (next >= max) {
      // What the step had beyond the maximum is dropped, and the next level starts from 0 in the
      // next frame.
      SetSlider(0);
      // Counted down first, so the callback reads the levels still to come.
      --deltaLevel;
      if (AnimCallback) AnimCallback();
    }
  }
  RefreshText();
}

void SliderComponent::OnDisable() {
  // The frames that run the bar stop here; left running, the run would hold back its level-ups until the
  // bar is shown again, and then overwrite a value set meanwhile.
  if (targetValue >= 0) Finish(targetValue);
}

void SliderComponent::LevelUpAnim(float value, float min, float max, int lv, Callback callback) {
  isTween = true;
  SetMaxValue(max);
  SetMinValue(min);
  // Must be set, like the maximum, before SetValue, which computes the speed from both.
  deltaLevel = lv;
  AnimCallback = std::move(callback);
  SetValue(value);
}

void SliderComponent::LevelUpDir(float value, float min, float max, Callback callback) {
  isTween = false;
  SetMaxValue(max);
  SetMinValue(min);
  DirCallback = std::move(callback);
  SetValue(value);
}

void SliderComponent::RefreshText() {
  if (!progressText) return;
  const float max = maxValue();
  switch (progressType) {
    case ProgressType::kPercent: {
      // A maximum of 0 shows 0% instead of dividing by it; 23 of 50 gives 0.46 and so 46%. The
      // minimum plays no part.
      const float fraction = max == 0 ? 0.0f : _value / max;
      progressText->SetText(fmt::format("{}%", static_cast<long long>(std::round(fraction * 100))));
      break;
    }
    case ProgressType::kProgress:
      progressText->SetText(ShortNumber(_value) + "/" + ShortNumber(max));
      break;
  }
}

}  // namespace wolf
