#pragma once

#include "ui_kit/animation/trunk_animation.h"

namespace wolf {

// The global animation settings, which every TrunkAnimation reads at each step.
class AnimationTool : public TrunkAnimation {
 public:
  static inline bool isPaused = false;
  static inline float timeScale = 1;
  static inline bool isRealTime = true;          // False: each step is the fixed `gap`.
  static inline bool isFixedUnRealTime = false;  // With fixed steps: at most the frame time.
};

}  // namespace wolf
