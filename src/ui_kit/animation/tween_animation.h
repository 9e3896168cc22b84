#pragma once

#include "engine/base/curve.h"
#include "ui_kit/animation/frame_animation.h"

namespace wolf {

enum class TweenPlayType { kNormal, kPingPong };
void Describe(EnumBuilder<TweenPlayType>& type);

// A timeline of `delay` + `duration` seconds: each leg waits `delay`, then hands
// animationCurve((time - delay) / duration) to TweenPlayIntervarl, which subclasses implement. PingPong
// plays out and back; isLoop repeats for ever; SetRepeat adds passes. Every play sets fps to 1 and length
// to delay + duration, so positions count seconds.
//
// A duration of 0 or less jumps to the end of the curve once the delay has passed; a play with neither
// delay nor duration shows its end value and finishes inside Play. A play keeps the delay and duration
// that it started with: new ones, as AnimGroup's SetDuration writes, are the next play's, so a play
// always ends on its end value.
class TTweenAnimation : public FrameAnimation {
 public:
  static void Describe(TypeBuilder<TTweenAnimation, FrameAnimation>& type);
  static AnimationCurve DefaultCurve();  // An ease with a little overshoot at the start.

  using FrameAnimation::Play;
  // Stop(frame) shows `frame` in the direction of the last play.
  // Forward from `frame` seconds; backward always from the end.
  void Play(float frame) override;
  virtual void TweenLoadFrame();
  virtual void TweenPlayIntervarl(float /*value*/) {}
  void PlayIntervarl() override;

  void OnEnable() override;
  void OnDestroy() override;
  void OnUpdate(float step) override;

  AnimationCurve animationCurve = DefaultCurve();
  float delay = 0;     // Seconds of waiting at the start of each leg.
  float duration = 1;  // Seconds that the curve takes.
  TweenPlayType tweenType = TweenPlayType::kNormal;
  float startValue = -1;    // When 0 or more: the curve time shown each time this is enabled.
  bool mClock = false;      // The direction of the running play.
  bool isPingPong = false;  // The turn of this play has been taken.

 protected:
  // The curve at the normalised time; no clamping, so curves may overshoot.
  float CurveAt(float time) const { return animationCurve.Evaluate(time); }
  float Delay() const { return std::max(delay, 0.0f); }
  // The timing of the last play, or the authored one before any play.
  float PlayedDelay() const { return played_ ? playedDelay_ : Delay(); }
  float PlayedDuration() const { return played_ ? playedDuration_ : duration; }

 private:
  // Ends the play where it stands now and calls finishedCallBack.
  void Finish(float position);

  bool played_ = false;
  float playedDelay_ = 0;
  float playedDuration_ = 1;
};

}  // namespace wolf
