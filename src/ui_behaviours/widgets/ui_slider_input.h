#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace wolf {

class Button;
class Slider;

// An integer input made of a slider and optional plus and minus buttons. The value always lies within
// the range; funcValueChanged hears every change but those made through SetValue.
class UISliderInput : public Component {
 public:
  static void Describe(TypeBuilder<UISliderInput, Component>& type);

  int minValue() const { return mMinValue; }
  void SetMinValue(int value);
  int maxValue() const { return mMaxValue; }
  void SetMaxValue(int value);
  int value() const { return mValue; }
  void SetValueProperty(int value);  // Clamped, then Refresh.

  void SetRange(int min, int max);
  void Refresh();        // Pushes range and value into the slider, then tells funcValueChanged.
  void SetValue(int v);  // Without telling funcValueChanged.
  void OnSliderValueChanged(float f);
  void OnAddValue();
  void OnSubValue();
  void OnEndEdit(const std::string& text);  // An integer text sets the value; anything else is ignored.

  Ref<Slider> slider;
  Ref<Button> moreButton;
  Ref<Button> lessButton;
  int addValue = 1;
  int subValue = 1;
  std::function<void(int)> funcValueChanged;
  bool mIsLock = false;
  int mMinValue = 0;
  int mMaxValue = 1;
  int mValue = 0;

 protected:
  void Wake() override;
  void OnDestroy() override;

 private:
  void RegisterEvents();
};

}  // namespace wolf
