#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace wolf {

// A toggle that shows its child "select" while on and its child "unselect" while off. Without all three
// children "ctrl", "unselect" and "select" it is a plain toggle.
class TToggle : public Toggle {
 public:
  static void Describe(TypeBuilder<TToggle, Toggle>& type) { type.Script(); }
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  Ref<SceneObject> unselect_, select_;
};

// The toolkit's dropdown, filled by scripts from a text array with AddOptions.
class TDropdown : public Dropdown {
 public:
  static void Describe(TypeBuilder<TDropdown, Dropdown>& type);
};

// A slider that moves `follow` along its width, late in every frame: to x = width x t, t being the
// value's place between the bounds (0 when they meet), the width being its own when `mask` is set.
// It keeps the tint target that its template gives: waking finds none.
class TSlider : public Slider {
 public:
  static void Describe(TypeBuilder<TSlider, Slider>& type);
  void Wake() override {}
  void LateUpdate() override;
  void OnDestroy() override;

  Ref<RectTransform> follow;
  Ref<RectTransform> mask;
};

// A slider shown by sliding a mask: each value v set moves `mask` to (-w x (1 - v / max), 0), w being the
// mask's width, and `follow` to the opposite point.
class TSliderMask : public TSlider {
 public:
  static void Describe(TypeBuilder<TSliderMask, TSlider>& type) { type.Script(); }
  void LateUpdate() override {}

 protected:
  void Set(float value, bool notify) override;
};

}  // namespace wolf
