/*
 * Plays tweens of scale, position, rotation and shaking on real objects and reads the transform
 * after a counted number of steps. With steps of an eighth and a duration of one second, step 5
 * shows the middle of the curve and step 9 the end. Play reads the starting state, such as the
 * position on locked axes or the rest of a shake, so the transform has to be set before it. The
 * group test then runs several tweens together, and the last test passes a clip's end on to a
 * script.
 */
#include "ui_kit/animation/transform_tweens.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"
#include "ui_kit/animation/anim_group.h"
#include "ui_kit/animation/animation_tool.h"
#include "ui_kit/animation/clip_animation.h"
#include "ui_kit/animation/shake_animation.h"

namespace wolf::test {
namespace {

constexpr float kEighth = 0.125f;

// A curve that rises past 1 in the middle and comes back.
AnimationCurve Overshooting() { return AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}); }
// Rises to 1 at the middle and falls back to 0, level at all three keys, so each half is a smooth
// step.
AnimationCurve Hump() { return AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}); }

class TransformTweensTest : public EngineTest {
 protected:
  template <class T>
  Ref<T> Add(std::string_view name = "Moved") {
    return SceneObject::Create(std::string(name))->AddComponent<T>();
  }
};

TEST_F(TransformTweensTest, ScaleGrowsFromHalfToFullInASecond) {
  const auto scale = Spawn("Object { name = 'Badge', ScaleAnimation { isAutoPlay = true } }")
                         ->GetComponent<ScaleAnimation>();
  EXPECT_THAT(scale->transform().localScale(), IsNear(Vector3(0.5f)));
  // The fourth step shows v = 0.375, where a linear curve would give only 0.6875.
  Step(4, kEighth);
  const float halfway = scale->transform().localScale().x;
  EXPECT_GT(halfway, 0.75f);  // The default curve starts steeply.
  Step(5, kEighth);
  EXPECT_FALSE(scale->isPlaying());
  EXPECT_THAT(scale->transform().localScale(), IsNear(Vector3(1)));

  // Only a mix lets an overshooting curve overshoot.
  scale->animationCurve = Overshooting();
  const auto value = Add<ValueAnimation>();
  value->animationCurve = Overshooting();
  value->from = 2;
  value->to = 4;
  scale->Play();
  value->Play();
  Step(5, kEighth);
  // At v = 0.5 the curve gives 1.5, so the scale is 0.5 + 1.5 * 0.5 = 1.25, beyond its end of 1.
  EXPECT_NEAR(scale->transform().localScale().x, 1.25f, 1e-4f);
  // The same curve would give 2 + 1.5 * 2 = 5, but this tween stops at its end value.
  EXPECT_EQ(value->cur, 4);
}

TEST_F(TransformTweensTest, LinesKeepTheirLockedAxes) {
  const auto line = Add<LineAnimation>();
  line->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  // Set before Play, which takes the value of a locked axis from the object. By default z is
  // locked.
  line->transform().SetLocalPosition({0, 0, 7});
  line->to = {10, 20, 30};
  line->Play();
  Step(9, kEighth);
  EXPECT_THAT(line->transform().localPosition(), IsNear(Vector3(10, 20, 7)));
  // Play writes the object's own z into the end point, so the 30 given above is gone.
  EXPECT_EQ(line->to.z, 7);

  // An axis is locked at 1 but not at 0.5: x and z move half of the way to 8, and y keeps the
  // object's 5 whatever from and to say.
  line->isLockAxes = {0.5f, 1, 0};
  line->transform().SetLocalPosition({1, 5, 0});
  line->from = {0, 0, 0};
  line->to = {8, 8, 8};
  line->Play();
  Step(5, kEighth);
  EXPECT_THAT(line->transform().localPosition(), IsNear(Vector3(4, 5, 4)));

  const auto rect = Spawn(
      "Object { RectTransform { anchoredPosition = { 3, 4 } }, RTLineAnimation { isLockAxes = { 1, 0, 0 }, "
      "to = { 9, 9, 9 } } }");
  const Ref<RTLineAnimation> rectLine = rect->GetComponent<RTLineAnimation>();
  rectLine->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  rectLine->Play();
  Step(9, kEighth);
  // The locked x keeps the anchored 3. The z of the end point goes nowhere, since an anchored
  // position has two axes.
  EXPECT_THAT(rect->rectTransform()->anchoredPosition(), IsNear(Vector2(3, 9)));
  EXPECT_EQ(rect->transform().localPosition().z, 0);

  // Without a rectangle it leaves the object alone.
  const auto plain = Add<RTLineAnimation>();
  plain->to = {5, 5, 5};
  plain->Play();
  Step(9, kEighth);
  EXPECT_THAT(plain->transform().localPosition(), IsNear(Vector3(0)));
}

TEST_F(TransformTweensTest, BezierAndRotationFollowTheCurve) {
  // The weights at the middle are 1/4, 1/2 and 1/4, so x is 0.5 * 5 + 0.25 * 10 = 5 and y is 0.5 *
  // 10 = 5.
  EXPECT_THAT(BezierLineAnimation::GetPointAtTime({0, 0, 0}, {5, 10, 0}, {10, 0, 0}, 0.5f),
              IsNear(Vector3(5, 5, 0)));
  const auto bezier = Add<BezierLineAnimation>();
  bezier->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bezier->cross = {5, 10, 0};
  bezier->to = {10, 0, 0};
  bezier->Play();
  Step(5, kEighth);
  EXPECT_THAT(bezier->transform().localPosition(), IsNear(Vector3(5, 5, 0)));

  const auto rotate = Add<RotateAnimation>();
  rotate->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  rotate->to = {0, 90, 0};
  rotate->Play();
  Step(9, kEighth);
  // A quarter turn about y takes the forward direction to the right.
  EXPECT_THAT(rotate->transform().forward(), IsNear(kRight));
}

TEST_F(TransformTweensTest, AFantasyLineBulgesSidewaysAndTurnsWithItsSlope) {
  const auto arc = Add<FantasyLineAnimation>();
  arc->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  arc->to = {100, 0, 0};
  arc->Play();
  Step(5, kEighth);
  EXPECT_THAT(arc->transform().localPosition(), IsNear(Vector3(50, 0, 0)));  // The flat curve: straight.

  arc->fantasyCurve = Hump();
  arc->fantasyCurveRange = 0.5f;
  arc->IsLineDirection = true;
  arc->Play();
  Step(3, kEighth);  // Shows v = 0.25, where the hump rises by 2.75 per unit of v.
  // The slope is taken between the last two shown values: the hump is 0.15625 at v = 0.125 and 0.5
  // at v = 0.25, a rise of 0.34375 over 0.125, or 2.75. Its arctangent is 70.02 degrees; the exact
  // tangent of 3 would give 71.57.
  EXPECT_NEAR(arc->transform().localEulerAngles().z, 70.02f, 0.05f);
  Step(2, kEighth);
  // The bulge is the hump's 1 times the range 0.5 times the line's length of 100.
  EXPECT_THAT(arc->transform().localPosition(), IsNear(Vector3(50, 50, 0)));

  // A frame time of 0 keeps the angle.
  const float angle = arc->transform().localEulerAngles().z;
  // Without movement there is no slope to measure, so the former angle has to stay.
  Step(3, 0);
  EXPECT_NEAR(arc->transform().localEulerAngles().z, angle, 1e-3f);

  // Backward legs face the other way.
  arc->isClock = false;
  arc->Play();
  Step(3, kEighth);  // Shows v = 0.75, where it falls by 2.75: -70 - 180 degrees.
  // The sum of -250.02 degrees is read back as 109.98, in the range from 0 to 360.
  EXPECT_NEAR(arc->transform().localEulerAngles().z, 109.98f, 0.05f);
}

TEST_F(TransformTweensTest, AShakeJoltsAroundItsRestAndReturns) {
  const auto shake = Add<ShakeAnimation>();
  shake->transform().SetLocalPosition({1, 2, 3});
  // No play has recorded a rest position yet, so Stop must not move the object.
  shake->Stop();
  EXPECT_THAT(shake->transform().localPosition(), IsNear(Vector3(1, 2, 3)));

  shake->shakeRange = 2;
  // With lookY set, y keeps its rest value.
  shake->lookY = true;
  shake->Play();
  Vector3 last = shake->transform().localPosition();
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    const Vector3 at = shake->transform().localPosition();
    EXPECT_NE(at, last);
    EXPECT_THAT(at, IsNear(Vector3(at.x, 2, 3)));
    // The distance is measured from the rest at x = 1 and not from the last jolt, so the jolts
    // cannot add up and drift away.
    EXPECT_LE(std::abs(at.x - 1), 2.0f);
    last = at;
  }
  // The engine's time scale does not slow it; the global pause stops it.
  shake->shakeRate = 0.1f;
  Time::SetTimeScale(0);
  // Seven steps are about 0.117 s, just over one interval of 0.1 s, so at least one jolt falls in
  // them.
  Step(7);
  EXPECT_NE(shake->transform().localPosition(), last);
  last = shake->transform().localPosition();
  AnimationTool::isPaused = true;
  Step(12);
  EXPECT_EQ(shake->transform().localPosition(), last);
  // The rest position comes back at once, even under the global pause.
  shake->Stop();
  EXPECT_THAT(shake->transform().localPosition(), IsNear(Vector3(1, 2, 3)));
}

TEST_F(TransformTweensTest, AGroupPlaysAndRevertsItsTweens) {
  // The false entry leaves a gap in the list, which the group has to pass over to reach the line
  // tween.
  const auto object = Spawn(R"(Object { name = "Panel",
    ScaleAnimation { duration = 0.5 }, LineAnimation { to = { 4, 4, 0 } },
    AnimGroup { anims = { ref(".", "ScaleAnimation"), false, ref(".", "LineAnimation") } } })");
  const Ref<AnimGroup> group = object->GetComponent<AnimGroup>();
  const Ref<ScaleAnimation> scale = object->GetComponent<ScaleAnimation>();
  group->Play();
  Step(2, kEighth);
  // The running play keeps its timing and ends on its end value; the new duration is the next play's.
  group->SetDuration(2);
  EXPECT_EQ(scale->length(), 0.5f);
  Step(1, kEighth);
  // The third step stands at 0.25 s of the old 0.5 s. With the new duration it would stand at an
  // eighth of the curve.
  const float halfway = 0.5f + 0.5f * scale->animationCurve.Evaluate(0.25f / 0.5f);
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(halfway)));
  Step(2, kEighth);
  EXPECT_FALSE(scale->isPlaying());
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1)));
  // So does one whose delay is written during the play.
  group->SetDuration(0.5f);
  group->Play();
  Step(1, kEighth);
  group->SetDelay(1);
  // Five steps complete the half second, as if the delay had not been written.
  Step(4, kEighth);
  EXPECT_FALSE(scale->isPlaying());
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1)));
  // The delay written above would otherwise lengthen the reverted play.
  group->SetDelay(0);
  group->SetDuration(2);
  group->Revert();
  // Two seconds are sixteen steps, and the one after them shows the start values and finishes.
  Step(16, kEighth);
  EXPECT_TRUE(scale->isPlaying());
  Step(1, kEighth);
  EXPECT_FALSE(scale->isPlaying());
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(0.5f)));
  EXPECT_THAT(object->transform().localPosition(), IsNear(Vector3(0)));

  group->anims.clear();
  // An empty list starts nothing, and the tweens still on the object stay idle.
  group->Play();
  EXPECT_FALSE(scale->isPlaying());
}

TEST_F(TransformTweensTest, AClipEndReachesTheScript) {
  const auto clip = Add<ClipAnimation>();
  // No callback is set yet, so this call has to pass without effect.
  clip->FinishCallback();
  SetGlobal("clip", clip);
  Lua("clip.finishedCallBack = function(self) ended = self == clip end");
  // Sent by name, the way an animation event reaches its receiver. The result tells that a
  // component took the message.
  EXPECT_TRUE(clip->object().SendMessage("FinishCallback"));
  Lua("assert(ended)");
}

}  // namespace
}  // namespace wolf::test
