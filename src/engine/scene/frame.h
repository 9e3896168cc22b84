#pragma once

namespace wolf {

// Where the engine's systems run in a frame:
//   finished loads, kInput, kPointerEvents; per fixed step: FixedUpdate, kPhysics; Start; Update;
//   routines and delayed calls; kTweens, kAnimation, kNavigation; LateUpdate; kAudio, kLayout, kDraw;
//   end-of-frame routines; destruction; kHousekeeping.
enum class Phase {
  kInput,
  kPointerEvents,
  kPhysics,
  kTweens,
  kAnimation,
  kNavigation,
  kAudio,
  kLayout,
  kDraw,
  kHousekeeping
};

// Adds a step to every frame:  const FrameSystem kSystem{Phase::kPhysics, &StepTriggers};
// Steps of one phase must not depend on each other's order.
struct FrameSystem {
  FrameSystem(Phase phase, void (*step)());
};

class Frame {
 public:
  // Runs one frame that lasts `seconds` of unscaled time. The caller owns the clock.
  static void Step(float seconds);
};

}  // namespace wolf
