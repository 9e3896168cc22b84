/*
 * Keeps child objects and rectangles in step with the value of a toolkit toggle or slider. The
 * toggle switches its children from a value listener added in Start, and once directly for the
 * initial state. The plain slider polls its value in LateUpdate, while the masked one moves its
 * rectangles inside Set and so needs no per-frame work.
 */
#include "ui_kit/controls/t_selectables.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TToggle, TDropdown, TSlider, TSliderMask> kTypes;

// 0..1 of the way from `min` to `max`; 0 when they meet.
float Fraction(float value, float min, float max) { return max == min ? 0.0f : (value - min) / (max - min); }

}  // namespace

void TToggle::Start() {
  Toggle::Start();
  const Ref<Transform> ctrl = transform().Find("ctrl");
  const Ref<Transform> unselect = transform().Find("unselect");
  const Ref<Transform> select = transform().Find("select");
  if (!ctrl || !unselect || !select) return;
  unselect_ = &unselect->object();
  select_ = &select->object();
  onValueChanged.AddListener(this, [this](bool) { Show(); });
  Show();
}

void TToggle::Show() {
  if (unselect_) unselect_->SetActive(!isOn());
  if (select_) select_->SetActive(isOn());
}

void TToggle::OnDestroy() {
  Toggle::OnDestroy();
  onValueChanged.RemoveAllListeners();
}

void TDropdown::Describe(TypeBuilder<TDropdown, Dropdown>& type) {
  type.Method("AddOptions",
              [](TDropdown& self, const std::vector<std::string>& texts) { self.AddOptions(texts); });
}

void TSlider::Describe(TypeBuilder<TSlider, Slider>& type) {
  type.Field("follow", &TSlider::follow, kAuthored | kScript)
      .Field("mask", &TSlider::mask, kAuthored | kScript);
}

void TSlider::LateUpdate() {
  if (!follow) return;
  const RectTransform* own = object().rectTransform();
  // Without `mask` the width is 0, so `follow` is held at x = 0. With a width of 200 and a value
  // of 3 between 1 and 5, t is 0.5 and x is 100.
  const float width = mask && own ? std::abs(own->rect().width) : 0;
  const float t = std::clamp(Fraction(value(), minValue(), maxValue()), 0.0f, 1.0f);
  follow->SetAnchoredPosition({width * t, follow->anchoredPosition().y});
}

void TSlider::OnDestroy() {
  Slider::OnDestroy();
  onValueChanged.RemoveAllListeners();
}

void TSliderMask::Set(float value, bool notify) {
  // The value is kept as the toolkit keeps it, so that readers of the slider see what it shows.
  Slider::Set(value, notify);
  if (!mask) return;
  // Measured from 0 and not from the lower bound: with max 10, value 4 and a mask 200 wide, the
  // mask goes to x = -120 and `follow` to 120.
  const float shown = maxValue() == 0 ? 0.0f : ClampValue(value) / maxValue();
  const Vector2 at(-std::abs(mask->rect().width) * (1 - shown), 0);
  mask->SetAnchoredPosition(at);
  if (follow) follow->SetAnchoredPosition(-at);
}

}  // namespace wolf
