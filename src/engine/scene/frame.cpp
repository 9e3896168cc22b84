/*
 * Runs one frame in a fixed order. Step moves the clocks first, then alternates between direct
 * calls into the scene code and the systems registered for each phase. The list of systems and the
 * scaled time not yet used up by fixed steps carry over between frames.
 */
#include "engine/scene/frame.h"

#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace wolf {
namespace {

struct FrameState {
  std::vector<std::pair<Phase, void (*)()>> systems;
  double unsteppedTime = 0;
};

void Run(Phase phase) {
  // A step must not register another system, as that could move the vector under this loop.
  for (const auto& [systemPhase, step] : Immortal<FrameState>().systems) {
    if (systemPhase == phase) Guarded(step);
  }
}

}  // namespace

FrameSystem::FrameSystem(Phase phase, void (*step)()) {
  Immortal<FrameState>().systems.emplace_back(phase, step);
}

void Frame::Step(float seconds) {
  // A negative or NaN duration counts as 0.
  Time::unscaledDeltaTime_ = seconds > 0 ? seconds : 0;
  const float delta = Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
  Time::unscaledTime_ += Time::unscaledDeltaTime_;
  Time::time_ += delta;
  ++Time::frameCount_;

  AsyncOperation::CompletePending();
  Run(Phase::kInput);
  Run(Phase::kPointerEvents);

  double& unstepped = Immortal<FrameState>().unsteppedTime;
  Time::deltaTime_ = Time::kFixedStep;
  // If the fixed step were 0.02, a delta of 0.05 would run two steps and carry 0.01 over.
  for (unstepped += delta; unstepped >= Time::kFixedStep; unstepped -= Time::kFixedStep) {
    Component::RunFixedUpdates();
    Run(Phase::kPhysics);
  }
  Time::deltaTime_ = delta;

  Component::RunUpdates();
  RunningRoutine::ResumeDue();
  Component::RunDelayedCalls();
  for (const Phase phase : {Phase::kTweens, Phase::kAnimation, Phase::kNavigation}) Run(phase);
  Component::RunLateUpdates();
  for (const Phase phase : {Phase::kAudio, Phase::kLayout, Phase::kDraw}) Run(phase);
  RunningRoutine::ResumeAtEndOfFrame();
  FinishDestruction();
  Run(Phase::kHousekeeping);
}

}  // namespace wolf
