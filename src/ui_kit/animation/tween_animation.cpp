/*
 * Moves a play along a timeline in seconds, forward or backward by mClock, and shows the curve
 * value for the place it has reached. Play fixes the timing through TweenLoadFrame; OnUpdate then
 * handles turns, repeats and the end before it shows a value and moves fframe on. Since time
 * advances last, an end passed in one step is dealt with in the next.
 */
#include "ui_kit/animation/tween_animation.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TTweenAnimation, TweenPlayType> kTypes;

}  // namespace

void Describe(EnumBuilder<TweenPlayType>& type) {
  type.Script().Value("Normal", TweenPlayType::kNormal).Value("PingPong", TweenPlayType::kPingPong);
}

void TTweenAnimation::Describe(TypeBuilder<TTweenAnimation, FrameAnimation>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("animationCurve", &TTweenAnimation::animationCurve, kBoth)
      .Field("delay", &TTweenAnimation::delay, kBoth)
      .Field("duration", &TTweenAnimation::duration, kBoth)
      .Field("tweenType", &TTweenAnimation::tweenType, kBoth)
      .Field("startValue", &TTweenAnimation::startValue, kBoth);
}

AnimationCurve TTweenAnimation::DefaultCurve() { return AnimationCurve({{0, 0, 0, 1.7f}, {1, 1, 0.3f, 0}}); }

void TTweenAnimation::TweenLoadFrame() {
  fps = 1;
  played_ = true;
  playedDelay_ = Delay();
  playedDuration_ = duration;
  SetLength(playedDelay_ + std::max(playedDuration_, 0.0f));
  isPingPong = false;
  mClock = isClock;
}

void TTweenAnimation::Play(float frame) {
  TweenLoadFrame();
  if (!(storedLength() > 0)) {
    // Nothing to wait for: a ping-pong ends where it began, any other play at its end.
    if (tweenType == TweenPlayType::kPingPong) mClock = !mClock;
    // With a length of 0, PlayIntervarl shows curve time 1 forward and 0 backward, so the
    // direction in mClock picks the value the play rests on.
    return Finish(0);
  }
  if (!mClock) frame = storedLength();
  fframe = frame;
  PlayIntervarl();
  SetPlaying(true);
  if (PlayedDelay() > 0) TweenPlayIntervarl(CurveAt(mClock ? 0 : 1));
}

void TTweenAnimation::PlayIntervarl() {
  const float wait = PlayedDelay();
  const float span = PlayedDuration();
  if (mClock) {
    if (fframe >= wait) TweenPlayIntervarl(CurveAt(span > 0 ? (fframe - wait) / span : 1));
  } else if (storedLength() - fframe >= wait) {
    TweenPlayIntervarl(CurveAt(span > 0 ? fframe / span : 0));
  }
}

void TTweenAnimation::Finish(float position) {
  fframe = position;
  PlayIntervarl();
  // Cleared before the callback, so that a Play made from it is not switched off again here.
  SetPlaying(false);
  Notify(finishedCallBack);
}

void TTweenAnimation::OnUpdate(float step) {
  if (!isPlaying()) return;
  const float frames = storedLength();
  // A play whose length has been set to nothing ends rather than restarting at every step.
  const bool isEmpty = !(frames > 0);
  const bool isLastPass = isEmpty || (!isLoop && repeatCout <= 0);
  const bool turns = tweenType == TweenPlayType::kPingPong && !isPingPong && !isEmpty;
  if (mClock && fframe >= frames) {
    if (turns) {
      fframe = frames;
      mClock = false;
      // Left false in a loop, so that play turns at both ends for ever.
      if (!isLoop) isPingPong = true;
    } else if (isLastPass) {
      return Finish(frames);
    } else {
      // Keeps the overshoot: with length 1, an fframe of 1.02 goes on from 0.02, so repeats do not
      // drift.
      fframe -= frames;
      if (!isLoop) --repeatCout;
    }
  } else if (!mClock && fframe <= 0) {
    if (turns) {
      fframe = 0;
      mClock = true;
      if (!isLoop) isPingPong = true;
    } else if (isLastPass) {
      return Finish(0);
    } else {
      fframe += frames;
      if (!isLoop) --repeatCout;
    }
  }
  if (!Notify(intervalCallBack)) return;
  PlayIntervarl();
  fframe += mClock ? fps * step : -fps * step;
}

void TTweenAnimation::OnEnable() {
  FrameAnimation::OnEnable();
  if (startValue < 0) return;
  fframe = startValue;
  TweenPlayIntervarl(CurveAt(startValue));
}

void TTweenAnimation::OnDestroy() {
  FrameAnimation::OnDestroy();
  animationCurve = AnimationCurve();
}

}  // namespace wolf
