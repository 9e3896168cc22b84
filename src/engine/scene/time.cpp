/*
 * Exposes the clocks to scripts and supplies real time, which is either the summed frame times or
 * a steady wall clock once FollowWallClock has been called.
 */
#include "engine/scene/time.h"

#include <chrono>

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Time> kTypes{TypeGroup::kEngine};

std::optional<std::chrono::steady_clock::time_point> wallClockStart;

}  // namespace

void Time::Describe(TypeBuilder<Time>& type) {
  type.StaticProperty("deltaTime", &deltaTime)
      .StaticProperty("unscaledDeltaTime", &unscaledDeltaTime)
      .StaticProperty("time", &time)
      .StaticProperty("unscaledTime", &unscaledTime)
      .StaticProperty("realTime", &realTime)
      .StaticProperty("frameCount", &frameCount)
      .StaticProperty("timeScale", &timeScale, &SetTimeScale)
      .Field("targetFrameRate", &targetFrameRate, kScript);
}

double Time::realTime() {
  // Without a wall clock, real time moves only when the frame sum does, and so stays constant
  // within a frame.
  if (!wallClockStart) return unscaledTime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - *wallClockStart).count();
}

void Time::SetTimeScale(float scale) { timeScale_ = Clamp(scale, 0.0f, 100.0f); }

// Each call makes realTime count from zero again.
void Time::FollowWallClock() { wallClockStart = std::chrono::steady_clock::now(); }

}  // namespace wolf
