/*
 * Runs a component's own clock: Update turns the frame into a step, takes it off the active waits,
 * then hands it to OnUpdate. The routines look at the results at the end of a frame, so a pause or
 * a time scale that holds up the clock holds them up as well. StepIfMissed compares the frame
 * number that Update stores to tell whether this frame has had its step.
 */
#include "ui_kit/animation/trunk_animation.h"

#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "ui_kit/animation/animation_tool.h"

namespace wolf {
namespace {

const RegisterTypes<TrunkAnimation> kTypes;

// Animation time is a sum of float steps: without this, 60 steps of 1/60 s could fall just short of 1 s.
constexpr float kWaitTolerance = 1e-5f;

// The Ref is tested again after each resume, because the component may be destroyed while the
// routine sleeps. With `play` false and nothing playing, the routine ends without waiting for a
// frame.
Routine PlayAndWait(Ref<TrunkAnimation> self, bool play) {
  if (!self) co_return;
  if (play) self->Play();
  while (self && self->isPlaying()) co_await EndOfFrame();
}

}  // namespace

void TrunkAnimation::Describe(TypeBuilder<TrunkAnimation, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("gap", &TrunkAnimation::gap, kAuthored)
      .Field("isReceivePause", &TrunkAnimation::isReceivePause, kBoth)
      .Field("isReceiveTimeScale", &TrunkAnimation::isReceiveTimeScale, kBoth)
      .Field("unScaleTimeScale", &TrunkAnimation::unScaleTimeScale, kBoth)
      .Field("isAutoPlay", &TrunkAnimation::isAutoPlay, kBoth)
      .Field("isPlayAwake", &TrunkAnimation::isPlayAwake, kBoth)
      .Field("repeatCout", &TrunkAnimation::repeatCout, kAuthored)
      .Property("isPlaying", &TrunkAnimation::isPlaying)
      .Method("Wake", &TrunkAnimation::Wake)
      .Method("OnEnable", &TrunkAnimation::OnEnable)
      .Method("OnDisable", &TrunkAnimation::OnDisable)
      .Method("OnDestroy", &TrunkAnimation::OnDestroy)
      .Method("Start", &TrunkAnimation::Start)
      // Scripts get the running routine, to wait on: Engine.Wait(tween:YieldPlay()).
      .Method("YieldPlay",
              [](TrunkAnimation& self) -> Ref<Wait> { return self.StartRoutine(self.YieldPlay()); })
      .Method("YiedWaitFinish",
              [](TrunkAnimation& self) -> Ref<Wait> { return self.StartRoutine(self.YiedWaitFinish()); })
      .Method("SetRepeat", &TrunkAnimation::SetRepeat)
      .Method("Init", &TrunkAnimation::Init)
      .Method("Play", Pick<>(&TrunkAnimation::Play))
      .Method("Stop", Pick<>(&TrunkAnimation::Stop))
      .Method("OnStart", &TrunkAnimation::OnStart);
}

Routine TrunkAnimation::YieldPlay() { return PlayAndWait(this, true); }

Routine TrunkAnimation::YiedWaitFinish() { return PlayAndWait(this, false); }

Routine TrunkAnimation::WaitTime(float seconds, std::int64_t id) { return RunWait(this, seconds, id); }

Routine TrunkAnimation::RunWait(Ref<TrunkAnimation> self, float seconds, std::int64_t id) {
  // Ids must be unique among the active waits: waitRemaining reads the first match and ~Entry
  // erases by id, so a duplicate would let one wait end the other.
  if (self->waitRemaining(id)) throw Error("{}: the wait {} is already running", self->name(), id);
  self->waits_.push_back({id, seconds});
  // A wait that is stopped early, with its host, leaves no entry behind to count down for ever.
  struct Entry {
    Ref<TrunkAnimation> owner;
    std::int64_t id;
    ~Entry() {
      if (owner) std::erase_if(owner->waits_, [this](const ActiveWait& wait) { return wait.id == id; });
    }
  } entry{self, id};
  while (self && self->waitRemaining(id).value_or(0) > kWaitTolerance) co_await EndOfFrame();
}

std::optional<float> TrunkAnimation::waitRemaining(std::int64_t id) const {
  for (const ActiveWait& wait : waits_) {
    if (wait.id == id) return wait.remaining;
  }
  return std::nullopt;
}

void TrunkAnimation::Init() {
  if (isInit) return;
  // Set before the call, so an Init reached from inside OnInit returns at once.
  isInit = true;
  OnInit();
}

void TrunkAnimation::Wake() {
  if (!isPlayAwake) return;
  // isAutoPlay reads false while Play runs, so an OnEnable raised from within it does not start
  // the play a second time.
  const bool autoPlay = std::exchange(isAutoPlay, false);
  Play();
  isAutoPlay = autoPlay;
}

void TrunkAnimation::OnEnable() {
  if (isAutoPlay) Play();
}

void TrunkAnimation::Start() { OnStart(); }

float TrunkAnimation::FrameStep() const {
  if (AnimationTool::isRealTime) return unScaleTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // With gap 0.017, a frame of 0.008 s steps 0.008 and one of 0.033 s steps 0.017 when
  // isFixedUnRealTime is set; otherwise both step 0.017.
  return AnimationTool::isFixedUnRealTime ? std::min(gap, Time::deltaTime()) : gap;
}

void TrunkAnimation::StepIfMissed() {
  if (steppedFrame_ != Time::frameCount()) Update();
}

void TrunkAnimation::Update() {
  // Stored before the pause check, so a paused frame counts as stepped and StepIfMissed does not
  // retry it.
  steppedFrame_ = Time::frameCount();
  if (isReceivePause && AnimationTool::isPaused) return;
  float step = FrameStep();
  if (isReceiveTimeScale) step *= AnimationTool::timeScale;
  for (ActiveWait& wait : waits_) wait.remaining -= step;
  OnUpdate(step);
}

}  // namespace wolf
