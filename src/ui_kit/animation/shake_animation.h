#pragma once

#include "engine/base/math.h"
#include "ui_kit/animation/trunk_animation.h"

namespace wolf {

// Jolts its object around the place where Play found it: every `shakeRate` seconds of unscaled time it
// moves to a random point `shakeRange` away in the x-y plane (lookX, lookY: not along that axis). Stop
// puts it back. The global pause stops it; the global time scale does not.
class ShakeAnimation : public TrunkAnimation {
 public:
  static void Describe(TypeBuilder<ShakeAnimation, TrunkAnimation>& type);

  void Play() override;
  void Stop() override;
  void OnUpdate(float step) override;

  float shakeRange = 0;
  float shakeRate = 0;  // Seconds between jolts; 0 jolts every frame.
  bool lookX = false;
  bool lookY = false;
  float t = 0;           // Unscaled seconds since the last jolt.
  bool isCache = false;  // A rest position is held.
  Vector3 cachePos{0};
};

}  // namespace wolf
