/*
 * Checks the animation helpers frame by frame: waits, scale and fade tweens, popups, and showing,
 * hiding and destroying objects. A call starts a tween on the target or a routine on a host
 * component, then a counted number of frames passes before the end state is read, so step counts
 * and durations belong together. Waits run on the tool's singleton and follow its static time
 * scale and pause flag, which the test has to set back itself. Some tests disturb the target in
 * mid-run, since a helper must reach its end even then.
 */
#include "ui_kit/animation/animation_tool.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"
#include "ui_kit/animation/alpha_animation.h"
#include "ui_kit/animation/popup_anim.h"
#include "ui_kit/animation/transform_tweens.h"

namespace wolf::test {
namespace {

// A power of two, so steps add up without rounding: two make exactly 0.25 and four exactly 0.5.
constexpr float kEighth = 0.125f;

// frameDone is written when the wait ends, so it must still be valid then.
Routine WaitThenMark(float seconds, std::int64_t* frameDone) {
  co_await AnimationTool::Wait(seconds);
  *frameDone = Time::frameCount();
}

class AnimationToolTest : public EngineTest {
 protected:
  // A bare component, there only to run the routines of the tests.
  Ref<Component> host = SceneObject::Create("Host")->AddComponent<Component>();
};

TEST_F(AnimationToolTest, WaitsCountTheSingletonsAnimationTime) {
  std::int64_t done = 0;
  host->StartRoutine(WaitThenMark(1, &done));
  EXPECT_EQ(AnimationTool::instance().object().transform().parent(),
            &SingtonMng::GetMono<SingtonMng>().transform());
  // Frames are 1/60 s, so a wait of one second ends on frame 60 and not on 59. At half the time
  // scale it takes 120 frames, from 60 to 180.
  Step(59);
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 60);

  AnimationTool::timeScale = 0.5f;
  host->StartRoutine(WaitThenMark(1, &done));
  Step(119);
  EXPECT_EQ(done, 60);
  Step();
  EXPECT_EQ(done, 180);

  AnimationTool::timeScale = 1;
  AnimationTool::isPaused = true;
  host->StartRoutine(WaitThenMark(1, &done));
  Step(120);
  EXPECT_EQ(done, 180);
  // Three waits have been started, and the paused one counts too.
  EXPECT_EQ(AnimationTool::waitId, 3);

  // The soft restart ends every routine on the singleton, and so the waits on it.
  SingtonMng::Destroy();
  // The pause is lifted only after the restart; a wait that had survived would then end and move
  // done on from 180.
  Step();
  AnimationTool::isPaused = false;
  Step(120);
  EXPECT_EQ(done, 180);
  EXPECT_FALSE(SingtonMng::Contains<AnimationTool>());
}

TEST_F(AnimationToolTest, ScalesFromTheCurrentScaleWhenAskedTo) {
  const auto object = SceneObject::Create("Badge");
  object->transform().SetLocalScale(Vector3(1.5f));
  bool ended = false;
  // The lambda captures nothing because it is gone once the statement ends. A coroutine's
  // parameters are copied into its frame, so the target and the flag's address last. With no start
  // scale given, the tween takes the current 1.5.
  host->StartRoutine([](Ref<SceneObject> target, bool* flag) -> Routine {
    co_await AnimationTool::YieldScale(target, 0.5f, 2);
    *flag = true;
  }(object, &ended));
  const Ref<ScaleAnimation> scale = object->GetComponent<ScaleAnimation>();
  // Only x and y follow the scale that is asked for; z is 1.
  EXPECT_THAT(scale->from, IsNear(Vector3(1.5f, 1.5f, 1)));
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1.5f, 1.5f, 1)));
  Step(5, kEighth);
  EXPECT_TRUE(ended);
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(2, 2, 1)));

  // A second call reuses the tween.
  AnimationTool::Scale(object, 0.5f, 1, 3);
  EXPECT_EQ(object->GetComponents<ScaleAnimation>().size(), 1u);
  // The third argument is the end scale and the fourth the start, so the object jumps to 3 at the
  // call and heads for 1. The show, hide and alpha helpers below take the start before the end.
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(3, 3, 1)));
}

TEST_F(AnimationToolTest, ShowsHidesAndDestroysWithScale) {
  const auto object = SceneObject::Create("Panel");
  object->SetActive(false);
  AnimationTool::ShowObjectWithScale(object, 0.25f, 0, 1);
  EXPECT_TRUE(object->activeSelf());
  Step(3, kEighth);
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1)));

  AnimationTool::HideObjectWithScale(object, 0.25f, 1, 0);
  // Two steps make exactly the 0.25 s, yet the object is still on; it goes off on the step after.
  Step(2, kEighth);
  EXPECT_TRUE(object->activeSelf());
  Step(1, kEighth);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_THAT(object->transform().localScale(), IsNear(Vector3(1)));

  AnimationTool::DestroyObjectWithScale(object, 0.25f, 1, 0);
  Step(4, kEighth);
  EXPECT_FALSE(object);
}

TEST_F(AnimationToolTest, FadesThroughTheCanvasGroupOfTheTarget) {
  const auto panel = Spawn("Object { name = 'Panel', Object { name = 'Body', CanvasGroup {} } }");
  // The panel has no group itself; the one on its child takes the fade.
  const Ref<CanvasGroup> group = panel->transform().Find("Body")->object().GetComponent<CanvasGroup>();
  AnimationTool::HideObjectWithAlpha(panel, 0.25f);
  Step(3, kEighth);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(group->alpha(), 0);

  AnimationTool::ShowObjectWithAlpha(panel, 0.25f);
  EXPECT_TRUE(panel->activeSelf());
  Step(3, kEighth);
  EXPECT_EQ(group->alpha(), 1);

  AnimationTool::Alpha(panel, 0.25f, 1, 0.5f);
  Step(3, kEighth);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  bool ended = false;
  host->StartRoutine([](Ref<SceneObject> target, bool* flag) -> Routine {
    co_await AnimationTool::YieldAlpha(target, 0.25f, 0.5f, 0.2f);
    *flag = true;
  }(panel, &ended));
  Step(3, kEighth);
  EXPECT_TRUE(ended);
  EXPECT_NEAR(group->alpha(), 0.2f, 1e-5f);

  AnimationTool::DestroyObjectWithAlpha(panel, 0.25f);
  Step(4, kEighth);
  EXPECT_FALSE(panel);

  // Without a group there is nothing to fade, and the tween still ends.
  const auto bare = SceneObject::Create("Bare");
  AnimationTool::HideObjectWithAlpha(bare, 0.25f);
  Step(3, kEighth);
  EXPECT_FALSE(bare->activeSelf());
}

// Switched off or hidden during the animation, the target still reaches its end: the fade and the
// shrink go on, and it is destroyed or hidden as asked.
TEST_F(AnimationToolTest, HelpersFinishWhateverHappensToTheTargetsActivity) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& panel, SceneObject& dialog)> meddle;
    bool fades = true;  // Without its tween the object cannot fade; it goes at once.
  };
  const std::vector<Case> cases = {
      {"the target switched off", [](SceneObject& panel, SceneObject&) { panel.SetActive(false); }},
      {"its parent switched off", [](SceneObject&, SceneObject& dialog) { dialog.SetActive(false); }},
      {"the tween disabled",
       [](SceneObject& panel, SceneObject&) { panel.GetComponent<AlphaAnimation>()->SetEnabled(false); }},
      {"off and on again",
       [](SceneObject& panel, SceneObject&) {
         panel.SetActive(false);
         panel.SetActive(true);
       }},
      {"the tween removed",
       [](SceneObject& panel, SceneObject&) { DestroyImmediate(panel.GetComponent<AlphaAnimation>().get()); },
       false},
  };
  for (const Case& meddling : cases) {
    SCOPED_TRACE(meddling.what);
    const auto dialog = Spawn("Object { name = 'Dialog', Object { name = 'Panel', CanvasGroup {} } }");
    const Ref<SceneObject> panel(&dialog->transform().Find("Panel")->object());
    const Ref<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
    AnimationTool::DestroyObjectWithAlpha(panel, 0.5f);
    Step(10);
    // Ten frames are a third of the 0.5 s, so a linear fade is at about 0.67 here and at about
    // 0.33 ten frames later. One that stopped at the disturbance would fail the 0.5 bound.
    meddling.meddle(*panel, *dialog);
    Step(10);
    // With its tween gone the panel is removed at once and the group with it, so alpha must not be
    // read.
    if (meddling.fades) {
      EXPECT_LT(group->alpha(), 0.5f);  // The fade went on.
    }
    Step(60);
    EXPECT_FALSE(panel);
    Destroy(dialog);
    Step();
  }
  // A shrink to hide ends hidden, its scale ready for the next show, when its parent goes off meanwhile.
  const auto dialog = SceneObject::Create("Dialog");
  const auto badge = SceneObject::Create("Badge", &dialog->transform());
  AnimationTool::HideObjectWithScale(badge, 0.5f, 1, 0);
  Step(10);
  dialog->SetActive(false);
  Step(60);
  // activeSelf is the badge's own flag, so this shows that the hide ran to its end, not just that
  // the parent is off.
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_THAT(badge->transform().localScale(), IsNear(Vector3(1)));
  // A script waiting on a scale whose object goes off is let go at its end.
  bool ended = false;
  badge->SetActive(true);
  dialog->SetActive(true);
  host->StartRoutine([](Ref<SceneObject> target, bool* flag) -> Routine {
    co_await AnimationTool::YieldScale(target, 0.5f, 2, 1);
    *flag = true;
  }(badge, &ended));
  // The scale takes 30 frames. Ten pass with the badge on and thirty more with it off, so the end
  // falls while it is off.
  Step(10);
  badge->SetActive(false);
  Step(30);
  EXPECT_TRUE(ended);
  EXPECT_THAT(badge->transform().localScale(), IsNear(Vector3(2, 2, 1)));
}

TEST_F(AnimationToolTest, APopupGrowsAndFadesInOnEachEnable) {
  const auto popup = Spawn("Object { name = 'Toast', PopupAnim {} }");
  Step(1, 0.1f);
  const Ref<CanvasGroup> group = popup->GetComponent<CanvasGroup>();
  // The template has no CanvasGroup; the popup adds one. The next enable uses it again, as the
  // count at the end shows.
  ASSERT_TRUE(group);
  EXPECT_THAT(popup->transform().localScale(), IsNear(Vector3(0.5f)));
  EXPECT_EQ(group->alpha(), 0);
  Step(4, 0.1f);
  EXPECT_THAT(popup->transform().localScale(), IsNear(Vector3(1)));
  EXPECT_EQ(group->alpha(), 1);

  popup->SetActive(false);
  popup->SetActive(true);
  // No frame has passed since the popup came back, so enabling itself puts the start values in
  // place.
  EXPECT_THAT(popup->transform().localScale(), IsNear(Vector3(0.5f)));
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(popup->GetComponents<CanvasGroup>().size(), 1u);
}

TEST_F(AnimationToolTest, AbsentTargetsAreSkipped) {
  const auto object = SceneObject::Create("Marker");
  AnimationTool::TranslateTo(object, 1, 2, 3);
  AnimationTool::RotateTo(&object->transform(), 0, 90, 0);
  EXPECT_THAT(object->transform().localPosition(), IsNear(Vector3(1, 2, 3)));
  // A quarter turn about y takes forward to the right.
  EXPECT_THAT(object->transform().forward(), IsNear(kRight));

  // A destroyed target and a null one are both passed over; getting through these calls is the
  // check.
  DestroyImmediate(object);
  AnimationTool::TranslateTo(object, 1, 2, 3);
  AnimationTool::Scale(object, 1, 2);
  AnimationTool::HideObjectWithScale(nullptr, 1, 1, 0);
  host->StartRoutine(AnimationTool::YieldPlayNDestroy(nullptr));
  Step();
}

}  // namespace
}  // namespace wolf::test
