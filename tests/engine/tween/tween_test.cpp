/*
 * Runs tweens on the scene's clock and checks where they are on the way, at their end and after
 * being killed or restarted. Tweens are started from C++, from a TweenPlayer in authored content
 * and from Lua. Values on the way are compared with a tolerance, because frames do not fall on
 * exact times, while finished tweens must reach their end value exactly.
 */
#include "engine/tween/tween.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_player.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

class TweenTest : public EngineTest {
 protected:
  Ref<SceneObject> rock = SceneObject::Create("Rock");
  // Must stay declared after rock, because members are initialised in that order and this one
  // refers into it.
  Transform& at = rock->transform();
};

TEST_F(TweenTest, DelaysEasesAndCallbacks) {
  int updates = 0, completions = 0;
  auto tween = Tween::Move(at, {4, 0, 0}, 1);
  tween->SetDelay(0.5f).SetEase(Ease::kOutQuad).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completions;
  });
  // Still within the delay of 0.5 s, so nothing moves and no update is reported.
  StepSeconds(0.45f);
  EXPECT_THAT(at.position(), IsNear(Vector3(0, 0, 0), 0.01f));
  EXPECT_EQ(updates, 0);
  StepSeconds(0.55f);
  // One second in, the tween is half through: 1 - (1 - 0.5)^2 = 0.75 of the way, and 0.75 * 4 = 3.
  EXPECT_THAT(at.position(), IsNear(Vector3(3, 0, 0), 0.15f)) << "out-quad is three quarters there halfway";
  EXPECT_GT(updates, 20);
  StepSeconds(0.6f);
  EXPECT_EQ(at.position(), Vector3(4, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->isActive());
  EXPECT_EQ(Tween::runningCount(), 0);

  // Restarting goes back to where it first began.
  tween->SetDelay(0).SetEase(Ease::kLinear).Restart();
  Step(1, 0.25f);
  // A quarter of a second of a linear move from 0 to 4 gives 1. Had it started from its present
  // place, 4, it would not have moved.
  EXPECT_THAT(at.position(), IsNear(Vector3(1, 0, 0)));
}

TEST_F(TweenTest, KillsStopOrFinishAndTweensEndWithTheirTarget) {
  int completions = 0;
  const auto count = [&] { ++completions; };
  auto move = Tween::MoveLocal(at, {0, 2, 0}, 1);
  move->SetEase(Ease::kLinear).OnComplete(count);
  auto grow = Tween::Scale(at, {3, 3, 3}, 1);
  grow->OnComplete(count);
  StepSeconds(0.5f);
  // A plain kill leaves the object where it is, halfway at y = 1, and does not call OnComplete.
  move->Kill();
  EXPECT_THAT(at.localPosition(), IsNear(Vector3(0, 1, 0), 0.05f));
  // With true, what still runs on the target jumps to its end and calls back. The move was killed
  // before, so just the scaling is counted.
  EXPECT_EQ(Tween::KillAll(&at, true), 1);
  EXPECT_EQ(at.localScale(), Vector3(3));
  EXPECT_EQ(completions, 1) << "only the completed kill calls back";

  auto spin = Tween::Rotate(at, {0, 90, 0}, 1);
  spin->OnComplete(count);
  // The tween ends with its target and does not count as completed.
  Destroy(rock);
  Step(120);
  EXPECT_FALSE(spin->isActive());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroTimesLoopsAndCallbacksThatChangeTheList) {
  std::vector<float> seen;
  Tween::Float(nullptr, 0, 1, 0, [&](float v) { seen.push_back(v); });
  Step(1, 0);  // A frame of no time finishes a tween of no time, and gives no NaN.
  EXPECT_THAT(seen, testing::ElementsAre(1));

  auto yoyo = Tween::Float(nullptr, 0, 10, 0.5f, [&](float v) { seen.push_back(v); });
  yoyo->SetEase(Ease::kLinear).SetLoops(2, LoopType::kYoyo);
  StepSeconds(0.75f);
  // Two loops of 0.5 s each: at 0.75 s the second is halfway back from 10, at 5.
  EXPECT_NEAR(seen.back(), 5, 0.5f);
  StepSeconds(0.5f);
  EXPECT_EQ(seen.back(), 0) << "an even yoyo ends where it began";

  // A completion starts a tween and kills another; a paused clock stops all but unscaled ones.
  float chained = 0, scaled = 0, unscaled = 0;
  auto other = Tween::Float(nullptr, 0, 1, 5, [&](float v) { scaled = v; });
  // A tween may have no setter and serve as a mere timer. Its completion changes the list of
  // running tweens while that list is being stepped.
  Tween::Float(nullptr, 0, 1, 0.1f, nullptr)->OnComplete([&] {
    other->Kill();
    Tween::Float(nullptr, 0, 1, 0.5f, [&](float v) { chained = v; })->SetUnscaled();
  });
  // Ten frames are enough to pass the 0.1 s, so the chained tween is already running when the
  // clock is paused.
  Step(10);
  Time::SetTimeScale(0);
  Tween::Float(nullptr, 0, 1, 0.5f, [&](float v) { unscaled = v; })->SetUnscaled(false);
  StepSeconds(1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(unscaled, 0);
  // The killed tween had run for little more than 0.1 of its 5 s, so it stays near 0.02.
  EXPECT_LT(scaled, 0.1f);
}

TEST_F(TweenTest, AnAuthoredTweenRestarts) {
  const auto object = Spawn(R"(Object { name = "Badge", scale = 1,
    TweenPlayer { kind = "Scale", to = { 2, 2, 2 }, duration = 0.5, ease = "Linear" } })");
  SetGlobal("player", object->GetComponent<TweenPlayer>());
  Lua("player.onComplete:AddListener(function() finished = (finished or 0) + 1 end)");
  StepSeconds(0.25f);
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1.5f), 0.05f));
  StepSeconds(0.5f);
  EXPECT_EQ(object->transform().localScale(), Vector3(2));
  Lua(R"(
    assert(finished == 1 and not player.isPlaying)
    player.relative = true
    player:Restart()
  )");
  // Restart puts the start value back at once, before a frame has passed.
  EXPECT_EQ(object->transform().localScale(), Vector3(1)) << "back at the start";
  StepSeconds(0.6f);
  // Relative adds the target to the start: 1 + 2 = 3.
  EXPECT_EQ(object->transform().localScale(), Vector3(3));

  // Switched off, it holds; switched on again it plays anew.
  object->transform().SetLocalScale(Vector3(1));
  object->GetComponent<TweenPlayer>()->relative = false;
  object->SetActive(false);
  object->SetActive(true);
  StepSeconds(0.6f);
  EXPECT_EQ(object->transform().localScale(), Vector3(2));
  // One completion for the first play, one for the relative one and one for the play after
  // switching on.
  Lua("assert(finished == 3)");
}

TEST_F(TweenTest, ScriptsTween) {
  // The two tweens run side by side. After one second the delayed one is halfway, at 5, while the
  // move, with no delay and 0.5 s long, is over.
  Lua(R"(
    local rock = Engine.SceneObject.Find("Rock")
    tween = Engine.Tween.Float(rock, 0, 10, 1, function(v) value = v end)
      :SetEase(Engine.Ease.Linear):SetDelay(0.5):OnComplete(function() done = true end)
    Engine.Tween.Move(rock.transform, Engine.Vector3(1, 1, 1), 0.5)
  )");
  StepSeconds(1);
  Lua("assert(math.abs(value - 5) < 0.3 and not done and tween.isPlaying)");
  StepSeconds(0.6f);
  Lua(R"(
    assert(value == 10 and done and not tween.isActive)
    assert(Engine.SceneObject.Find("Rock").transform.position.x == 1)
  )");
  // An unknown ease name raises a Lua error that names the method, rather than falling back to
  // some ease.
  EXPECT_THAT(LuaError("Engine.Tween.Float(nil, 0, 1, 1, nil):SetEase('Wobbly')"),
              testing::HasSubstr("SetEase"));
}

}  // namespace
}  // namespace wolf::test
