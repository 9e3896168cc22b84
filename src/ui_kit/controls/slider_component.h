#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace wolf {

class Slider;
class Text;
class TImage;

enum class ProgressType { kProgress = 0, kPercent = 1 };
void Describe(EnumBuilder<ProgressType>& type);

// An animated progress bar over a toolkit slider, with level-ups and a progress text.
//   value = v        with isTween on an active object: runs the bar to v over timeGap seconds (with
//                    forceSpeed, at timeGap units per second); otherwise sets it and raises DirCallback
//   LevelUpAnim(v, min, max, lv, cb)  runs up to max lv times at one speed, restarting at 0 each time
//                    and raising cb, then on to v
//   LevelUpDir(v, min, max, cb)       sets v at once and raises cb
// The text shows "46%" (Percent) or "12.3k/20k" (Progress). A timeGap of 0 or less finishes at once, and
// so does switching the bar off during a run: its level-ups are told and it rests on the run's value.
class SliderComponent : public Component {
 public:
  using Callback = std::function<void()>;
  static void Describe(TypeBuilder<SliderComponent, Component>& type);
  // "-12.3k", "2.5m", "9999".
  static std::string ShortNumber(float n);

  float value() const;
  void SetValue(float value);
  float minValue() const;
  float maxValue() const;
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void LevelUpAnim(float value, float min, float max, int lv, Callback callback);
  void LevelUpDir(float value, float min, float max, Callback callback);
  void RefreshText();

  void Update() override;
  void OnDisable() override;

  Ref<Slider> slider;
  bool isTween = false;
  bool forceSpeed = false;
  float timeGap = 0.5f;    // Seconds; with forceSpeed, value units per second.
  float speed = 0.02f;     // Value units per second.
  float targetValue = -1;  // Negative: no animation running.
  int deltaLevel = 0;      // Level wraps still to run.
  Ref<Text> progressText;
  ProgressType progressType = ProgressType::kPercent;
  Callback AnimCallback;
  Callback DirCallback;
  Ref<TImage> fill;
  float realValue = -1;
  float _value = 0;

 private:
  void SetSlider(float value);
  void Finish(float value);
};

}  // namespace wolf
