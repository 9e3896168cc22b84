#pragma once

#include "engine/ui/canvas.h"
#include "ui_kit/animation/tween_animation.h"

namespace wolf {

// Fades the first canvas group on its object or its active children: alpha = mix(from, to), which the
// group keeps within 0..1. The group is found on the first apply and kept while it exists; without one
// nothing is faded.
class AlphaAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<AlphaAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override;

  float from = 1;
  float to = 0;

 private:
  Ref<CanvasGroup> group_;
};

}  // namespace wolf
