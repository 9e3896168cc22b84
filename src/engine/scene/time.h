#pragma once

#include <cstdint>

#include "engine/types/object.h"

namespace wolf {

// The clocks, in seconds.
class Time {
 public:
  static void Describe(TypeBuilder<Time>& type);

  static constexpr float kFixedStep = 0.02f;

  static float deltaTime() { return deltaTime_; }  // Scaled; kFixedStep during a fixed step.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double time() { return time_; }  // The game clock at the start of this frame.
  static double unscaledTime() { return unscaledTime_; }
  // The wall clock since start-up when the host follows it, else the sum of the frame times.
  static double realTime();
  static std::int64_t frameCount() { return frameCount_; }

  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale);   // Kept within 0..100.
  static inline int targetFrameRate = 60;  // 0 or less: unpaced.

  static void FollowWallClock();

 private:
  friend class Frame;

  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline std::int64_t frameCount_ = 0;
};

}  // namespace wolf
