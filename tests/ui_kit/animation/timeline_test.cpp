/*
 * Steps small probe animations through the engine's updates and compares what reaches their hooks
 * with exact lists: time steps, curve values or frame indices. The lists rest on one order. Play
 * normally shows a value at once, and a step then shows the present position before moving it, so
 * a pass of eight steps ends on the ninth. AnimationTool holds global settings that act on all
 * these animations, so code that changes them and goes on must put them back.
 */
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"
#include "ui_kit/animation/animation_tool.h"
#include "ui_kit/animation/tween_animation.h"

namespace wolf::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FloatNear;
using testing::Pointwise;

// Records what each step hands to the subclass.
struct StepProbe : TrunkAnimation {
  // The base version is not called, so the probe does nothing with the step but keep it.
  void OnUpdate(float step) override { steps.push_back(step); }
  std::vector<float> steps;
};

// Keeps the curve values of a play instead of applying them. The linear curve makes each value
// equal to the elapsed share of the duration, so the lists can be written down by hand.
struct TweenProbe : TTweenAnimation {
  TweenProbe() { animationCurve = AnimationCurve::Linear(0, 0, 1, 1); }
  using TTweenAnimation::Play;
  // This override alone would hide the other Play overloads, hence the using declaration. A call
  // without a frame arrives here too, so the counter sees automatic plays as well.
  void Play(float frame) override {
    ++plays;
    TTweenAnimation::Play(frame);
  }
  void TweenPlayIntervarl(float value) override { values.push_back(value); }
  std::vector<float> values;
  int plays = 0;
};

// An animation of whole frames whose length comes from a plain field. Changing the field has no
// effect until LoadFrame runs again, which ReloadFrame brings about.
struct FrameStripProbe : FrameAnimation {
  void LoadFrame() override {
    SetLength(static_cast<float>(frames));
    ++loads;
  }
  void PlayIntervarl() override { shown.push_back(currentFrame()); }
  int frames = 10;
  int loads = 0;
  std::vector<int> shown;
};

// Lets object text and scripts refer to TweenProbe by its name.
const RegisterTypes<TweenProbe> kTypes;

// Steps whose sums are exact in binary, so that ends fall on known frames.
constexpr float kEighth = 0.125f;

class TimelineTest : public EngineTest {
 protected:
  template <class T>
  static Ref<T> Add() {
    return SceneObject::Create("Animated")->AddComponent<T>();
  }
  // Counts finishedCallBack calls.
  static void CountFinishes(FrameAnimation& animation, int& count) {
    // The counter is captured by reference, so it has to outlive the last finish of the animation.
    animation.finishedCallBack = [&count](FrameAnimation*) { ++count; };
  }
  // The values 0, 1/8, ... up to `last` eighths, for linear curves stepped by eighths.
  static std::vector<float> Eighths(int first, int last) {
    std::vector<float> values;
    // Runs in either direction and includes both ends: Eighths(8, 0) gives nine values, from 1
    // down to 0.
    for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1)
      values.push_back(i * kEighth);
    return values;
  }
  static std::vector<float> Join(std::initializer_list<std::vector<float>> parts) {
    std::vector<float> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
  }
};

TEST_F(TimelineTest, TheStepFollowsTheGlobalSettings) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the animation
    // as their argument.
    void (*set)(TrunkAnimation&);
    float frameTime, engineScale, expected;
  };
  // The fixed gap of 0.017 replaces the frame time even when a frame took 0.1. With
  // isFixedUnRealTime the smaller of the two counts, so a frame of 0.01 gives 0.01.
  const Case cases[] = {
      {"scaled frame time", [](TrunkAnimation&) {}, 0.1f, 0.5f, 0.05f},
      {"unscaled frame time", [](TrunkAnimation& a) { a.unScaleTimeScale = true; }, 0.1f, 0.5f, 0.1f},
      {"fixed gap", [](TrunkAnimation&) { AnimationTool::isRealTime = false; }, 0.1f, 1, 0.017f},
      {"gap capped by the frame",
       [](TrunkAnimation&) {
         AnimationTool::isRealTime = false;
         AnimationTool::isFixedUnRealTime = true;
       },
       0.01f, 1, 0.01f},
      {"global scale", [](TrunkAnimation&) { AnimationTool::timeScale = 2; }, 0.1f, 1, 0.2f},
      {"global scale ignored",
       [](TrunkAnimation& a) {
         AnimationTool::timeScale = 2;
         a.isReceiveTimeScale = false;
       },
       0.1f, 1, 0.1f},
      {"pause ignored",
       [](TrunkAnimation& a) {
         AnimationTool::isPaused = true;
         a.isReceivePause = false;
       },
       0.1f, 1, 0.1f},
  };
  for (const Case& c : cases) {
    const auto probe = Add<StepProbe>();
    // The settings go in before the single step, so the probe holds exactly one entry to compare.
    c.set(*probe);
    Time::SetTimeScale(c.engineScale);
    Step(1, c.frameTime);
    EXPECT_THAT(probe->steps, ElementsAre(FloatNear(c.expected, 1e-6f))) << c.name;
    // These settings outlive the probe. Without the reset, the fixed gap of one row would still be
    // in force in the next.
    AnimationTool::isPaused = AnimationTool::isFixedUnRealTime = false;
    AnimationTool::isRealTime = true;
    AnimationTool::timeScale = 1;
    Destroy(&probe->object());
  }

  const auto paused = Add<StepProbe>();
  AnimationTool::isPaused = true;
  // A pause suppresses the call itself; the subclass does not get steps of zero.
  Step(3);
  EXPECT_TRUE(paused->steps.empty());
}

// The arguments are taken by value because the routine goes on after the call returns and keeps
// its own copies. The target of frameDone must stay alive until the wait is over.
Routine WaitThenMark(Ref<TrunkAnimation> animation, float seconds, std::int64_t id, int* frameDone) {
  co_await animation->WaitTime(seconds, id);
  *frameDone = static_cast<int>(Time::frameCount());
}

TEST_F(TimelineTest, WaitsCountAnimationTime) {
  const auto probe = Add<StepProbe>();
  int done = 0;
  probe->StartRoutine(WaitThenMark(probe, 1, 1, &done));
  // Taken before the first step, so the difference below is the number of frames waited. A default
  // step is a sixtieth of a second.
  const auto start = Time::frameCount();
  Step(59);
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done - start, 60);

  // Half speed doubles the wait; a pause holds it.
  AnimationTool::timeScale = 0.5f;
  probe->StartRoutine(WaitThenMark(probe, 1, 2, &done));
  AnimationTool::isPaused = true;
  Step(300);
  // The whole second is left after 300 paused steps, so starting the routine uses up none of the
  // wait either.
  EXPECT_THAT(probe->waitRemaining(2), testing::Optional(1.0f));
  AnimationTool::isPaused = false;
  const auto resumed = Time::frameCount();
  // Each step now counts 1/120 s, so one second takes 120 of them.
  Step(120);
  EXPECT_EQ(done - resumed, 120);

  // A wait of nothing ends at once; a wait that its host ends leaves nothing behind.
  done = 0;
  probe->StartRoutine(WaitThenMark(probe, 0, 3, &done));
  // The routine passes its wait inside StartRoutine, before another frame begins.
  EXPECT_EQ(done, Time::frameCount());
  probe->StartRoutine(WaitThenMark(probe, 5, 4, &done));
  // Deactivating the object ends its routines, and the entry for id 4 has to go with them.
  probe->object().SetActive(false);
  EXPECT_FALSE(probe->waitRemaining(4));

  probe->object().SetActive(true);
  probe->StartRoutine(WaitThenMark(probe, 5, 5, &done));
  // An id names one running wait of the animation, so a second wait under the same id is refused
  // with an error.
  probe->StartRoutine(WaitThenMark(probe, 5, 5, &done));
  EXPECT_EQ(TakeErrors("the wait 5 is already running"), 1);
}

TEST_F(TimelineTest, AForwardTweenHoldsItsStartDuringTheDelay) {
  const auto tween = Add<TweenProbe>();
  tween->delay = 0.5f;
  int finishes = 0, intervals = 0;
  CountFinishes(*tween, finishes);
  tween->intervalCallBack = [&](FrameAnimation*) { ++intervals; };
  tween->Play();
  EXPECT_THAT(tween->values, ElementsAre(0));
  // Steps 1 to 4 fall in the delay and add no value. Step 5 stands at 0.5 s and shows 0, and step
  // 12 stands at 1.375 s and shows 7/8. The interval callback runs during the delay as well.
  Step(12, kEighth);  // The delay, then the curve up to 7/8.
  EXPECT_EQ(intervals, 12);
  EXPECT_TRUE(tween->isPlaying());
  Step(1, kEighth);  // At 1.5 s: the end, once more.
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(finishes, 1);
  // The leading 0 comes from Play itself and the nine others from the steps.
  EXPECT_THAT(tween->values, Pointwise(FloatNear(1e-5f), Join({{0}, Eighths(0, 8)})));
  // A finished tween adds nothing more, so the count stays at ten.
  Step(3, kEighth);
  EXPECT_EQ(tween->values.size(), 10u);
}

TEST_F(TimelineTest, ABackwardTweenStartsAtItsEnd) {
  const auto tween = Add<TweenProbe>();
  tween->delay = 0.5f;
  tween->isClock = false;
  int finishes = 0;
  CountFinishes(*tween, finishes);
  // A start beyond the end is limited to delay plus duration, 0.5 + 1 = 1.5.
  tween->Play(5);
  EXPECT_EQ(tween->fframe, 1.5f);
  // Going backward, the delay comes last: step 9 reaches 0.5 s and shows 0, and four more steps
  // pass through the delay without a value before the play finishes.
  Step(13, kEighth);
  EXPECT_EQ(finishes, 1);
  EXPECT_THAT(tween->values, Pointwise(FloatNear(1e-5f), Join({{1}, Eighths(8, 0)})));
}

TEST_F(TimelineTest, PingPongGoesOutAndBackOnce) {
  const auto tween = Add<TweenProbe>();
  tween->tweenType = TweenPlayType::kPingPong;
  tween->duration = 0.5f;
  int finishes = 0;
  CountFinishes(*tween, finishes);
  tween->Play();
  Step(20, kEighth);
  EXPECT_EQ(finishes, 1);
  // Each leg takes four steps. The turning value 1 appears once, and the doubled 0 at the front is
  // Play followed by the first step.
  EXPECT_THAT(tween->values, Pointwise(FloatNear(1e-5f), std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1,
                                                                            0.75f, 0.5f, 0.25f, 0}));

  // Looping, it turns at every end.
  tween->isLoop = true;
  tween->Play();
  // Five seconds hold ten legs of half a second, and none of the turns counts as a finish.
  Step(40, kEighth);
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_EQ(finishes, 1);
}

TEST_F(TimelineTest, RepeatsAddPassesToOnePlay) {
  const auto tween = Add<TweenProbe>();
  int finishes = 0;
  CountFinishes(*tween, finishes);
  // Two repeats come on top of the first pass, so three passes run before the one finish.
  tween->SetRepeat(2);
  tween->Play();
  Step(24, kEighth);  // Two passes of eight steps, and nearly a third.
  EXPECT_EQ(finishes, 0);
  Step(1, kEighth);
  EXPECT_EQ(finishes, 1);

  tween->Play();
  // Nine steps are a single pass, so the repeats were used up by the play before and do not carry
  // over.
  Step(9, kEighth);
  EXPECT_EQ(finishes, 2);
}

TEST_F(TimelineTest, ANonPositiveDurationJumpsToTheEnd) {
  const auto tween = Add<TweenProbe>();
  int finishes = 0;
  CountFinishes(*tween, finishes);
  // Play shows the end and finishes before it returns, without a step and without showing the
  // start.
  for (const float duration : {0.0f, -2.0f}) {
    tween->values.clear();
    tween->duration = duration;
    tween->Play();
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_THAT(tween->values, ElementsAre(1));
  }
  EXPECT_EQ(finishes, 2);

  // After a delay, which shows the start.
  tween->values.clear();
  tween->duration = 0;
  tween->delay = 0.5f;
  tween->Play();
  // Four steps pass in the delay; the fifth stands at 0.5 s, shows the end and finishes.
  Step(5, kEighth);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_THAT(tween->values, ElementsAre(0, 1));
  EXPECT_EQ(finishes, 3);
}

TEST_F(TimelineTest, ALoopThatLosesItsLengthStops) {
  const auto tween = Add<TweenProbe>();
  tween->isLoop = true;
  tween->Play();
  Step(20, kEighth);
  EXPECT_TRUE(tween->isPlaying());
  // A loop wraps around its length, and with a length of 0 there is nothing to wrap around, so the
  // play has to end.
  tween->SetLength(0);
  Step(2, kEighth);
  EXPECT_FALSE(tween->isPlaying());

  const auto strip = Add<FrameStripProbe>();
  int finishes = 0;
  CountFinishes(*strip, finishes);
  strip->isLoop = true;
  strip->Play();
  Step(15);
  strip->frames = 0;
  strip->ReloadFrame();
  Step(2);
  EXPECT_FALSE(strip->isPlaying());
  // Ending for lack of frames still counts as a finish and reaches the callback.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(strip->loads, 2);
}

TEST_F(TimelineTest, AFrameAnimationShowsEachFrameOfItsPasses) {
  const auto strip = Add<FrameStripProbe>();
  strip->fps = 32;  // One frame per step of 1/32 s.
  int finishes = 0, intervals = 0;
  CountFinishes(*strip, finishes);
  strip->intervalCallBack = [&](FrameAnimation*) { ++intervals; };
  strip->Play();
  Step(11, 1.0f / 32);
  // Play shows 0 and step 1 shows it again. Step 10 shows 9, and step 11 stands at 10, past the
  // last frame, so it shows 9 once more and finishes.
  EXPECT_THAT(strip->shown, ElementsAre(0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9));
  EXPECT_EQ(finishes, 1);
  // The step that finishes the play does not fire the interval callback.
  EXPECT_EQ(intervals, 10);
  EXPECT_EQ(strip->loads, 1);

  strip->shown.clear();
  // A start beyond the length wraps: 12 becomes 2 in a strip of ten.
  strip->Play(12);
  EXPECT_THAT(strip->shown, ElementsAre(2));

  strip->shown.clear();
  strip->isClock = false;
  // A backward play starts on the last frame, 9, and not on the length, 10.
  strip->Play();
  Step(11, 1.0f / 32);
  EXPECT_EQ(strip->shown.front(), 9);
  EXPECT_EQ(strip->shown.back(), 0);
  EXPECT_EQ(finishes, 2);

  // At half a frame per step the interval fires at the first step, then every other one.
  strip->isClock = true;
  strip->fps = 16;
  intervals = 0;
  strip->Play();
  // Steps 1, 3 and 5 are the ones that reach a new whole frame.
  Step(5, 1.0f / 32);
  EXPECT_EQ(intervals, 3);
}

TEST_F(TimelineTest, FrameHelpersFollowTheDirection) {
  const auto strip = Add<FrameStripProbe>();
  strip->fframe = 9.5f;
  EXPECT_EQ(strip->currentFrame(), 9);
  // The next whole frame after 9.5 would be 10, so the result is held at the last frame.
  EXPECT_EQ(strip->GetNextIntFrame(), 9);
  strip->fframe = -0.5f;
  strip->isClock = false;
  // Going backward from -0.5 the next frame is held at 0, while GetFixedIntCurrentFrame rounds
  // down to -1 without that limit.
  EXPECT_EQ(strip->GetNextIntFrame(), 0);
  EXPECT_EQ(strip->GetFixedIntCurrentFrame(), -1);
  // Far beyond the range of int, where a plain conversion is undefined; the result has to stay
  // positive.
  strip->fframe = 1e30f;
  EXPECT_GT(strip->currentFrame(), 0);

  strip->frames = 0;
  strip->ReloadFrame();
  // Without frames there is no end to show, unlike a tween of zero duration, so Play leaves no
  // trace.
  strip->Play();
  EXPECT_FALSE(strip->isPlaying());
  EXPECT_TRUE(strip->shown.empty());
}

TEST_F(TimelineTest, CallbacksMayStopRestartOrDestroyTheirAnimation) {
  const auto tween = Add<TweenProbe>();
  // The position must still be 0 afterwards, so the step may not add its advance once the callback
  // has stopped the play.
  tween->intervalCallBack = [](FrameAnimation* self) { self->Stop(0); };
  tween->Play();
  Step(3, kEighth);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(tween->fframe, 0);

  int restarts = 0;
  tween->intervalCallBack = nullptr;
  tween->finishedCallBack = [&](FrameAnimation* self) {
    // The first two finishes start a new play and the third does not. A play of 0.25 s takes three
    // steps, so twelve steps leave room for all three.
    if (++restarts < 3) self->Play();
  };
  tween->duration = 0.25f;
  tween->Play();
  Step(12, kEighth);
  EXPECT_EQ(restarts, 3);

  // The object dies in the middle of its own update, which must not touch the animation after the
  // callback returns.
  tween->intervalCallBack = [](FrameAnimation* self) { DestroyImmediate(&self->object()); };
  tween->Play();
  Step(2, kEighth);
  EXPECT_FALSE(tween);
}

TEST_F(TimelineTest, PlaysAtCreationAndOnEachEnable) {
  const auto object = Spawn(
      R"(Object { name = "Pop", TweenProbe { isPlayAwake = true, isAutoPlay = true, startValue = 0.5 } })");
  const Ref<TweenProbe> tween = object->GetComponent<TweenProbe>();
  // One play comes from isPlayAwake and one from isAutoPlay.
  EXPECT_EQ(tween->plays, 2);
  EXPECT_TRUE(tween->isAutoPlay);
  // The automatic play shows 0, then the start value, from which it goes on.
  EXPECT_THAT(tween->values, ElementsAre(0, 0, 0.5f));
  // The first step shows the position before moving it, so the start value appears again.
  Step(1, kEighth);
  EXPECT_THAT(tween->values.back(), FloatNear(0.5f, 1e-6f));
  object->SetActive(false);
  object->SetActive(true);
  // Enabling again repeats the automatic play but not the one at creation, hence three and not
  // four.
  EXPECT_EQ(tween->plays, 3);
}

TEST_F(TimelineTest, StopShowsTheStartUnlessADelayHoldsIt) {
  const auto tween = Add<TweenProbe>();
  tween->Stop();
  EXPECT_THAT(tween->values, ElementsAre(0));
  tween->delay = 0.5f;
  tween->values.clear();
  tween->Stop();
  tween->Play();
  tween->Stop();
  EXPECT_THAT(tween->values, ElementsAre(0));  // Only from the play's delay.
  tween->isClock = false;
  tween->Play();
  tween->values.clear();
  // Backward, Stop shows the curve's 0 in spite of the delay, though the play itself began at 1.
  tween->Stop();
  EXPECT_THAT(tween->values, ElementsAre(0));
}

TEST_F(TimelineTest, ScriptsDriveATween) {
  const auto tween = Add<TweenProbe>();
  SetGlobal("tween", tween);
  Lua(R"(
    assert(tween.duration == 1 and tween.tweenType == TweenPlayType.Normal and not tween.isPlaying)
    tween.duration = 0.25
    tween.finishedCallBack = function(self) finished = self end
    Engine.StartRoutine(function()
      Engine.Wait(tween:YieldPlay())
      waited = tween.isPlaying == false
    end)
    assert(tween.isPlaying and tween.length == 0.25)
  )");
  // The play needs three steps; the others leave the waiting routine time to resume.
  Step(5, kEighth);
  Lua(R"(
    assert(finished == tween and waited)
    tween:Play(0.125)
    assert(tween.fframe == 0.125)
    tween:Stop(1)
    assert(tween.currentFrame == 1 and not tween.isPlaying)
    tween:SetRepeat(1)
    tween.isClock = false
    tween:Play()
    assert(tween.fframe == 0.25)
  )");
  // The backward play has only begun, so its repeat is still unspent.
  EXPECT_EQ(tween->repeatCout, 1);
  // Scripts can read isPlaying but not write it, and gap is not visible to them at all.
  EXPECT_THAT(LuaError("tween.isPlaying = true"), testing::HasSubstr("isPlaying"));
  EXPECT_THAT(LuaError("return tween.gap"), testing::HasSubstr("no such member"));
}

}  // namespace
}  // namespace wolf::test
