/*
 * Checks when a panel's open, close and dispose requests finish, with and without animations, and
 * what happens when they interrupt each other or the panel is switched off meanwhile. MakePanel
 * builds a panel with the wanted tweens, and the callbacks made by Note write into one shared
 * list, so comparing that list proves both that a callback ran and in which order. The times
 * stepped lie just before and just after the expected end of an animation. Destruction shows one
 * frame after a dispose has reported, when the references turn empty.
 */
#include "ui_behaviours/panels/mediator.h"
#include "support/engine_test.h"
#include "ui_kit/animation/transform_tweens.h"

namespace wolf::test {
namespace {

// MakePanel may be called several times in one test; closeAnim then refers to the latest panel
// that has a close animation.
class MediatorTest : public EngineTest {
 protected:
  // A panel whose child "Anims" carries the animations: tweens of these durations, none for none.
  Ref<Mediator> MakePanel(std::optional<std::vector<float>> open, std::optional<std::vector<float>> close) {
    // The panel stays off until its animation lists are filled, so its components first become
    // active with everything in place.
    const auto panel = SceneObject::Create("Panel");
    panel->SetActive(false);
    const auto mediator = panel->AddComponent<Mediator>();
    const auto anims = SceneObject::Create("Anims", &panel->transform());
    const auto fill = [&](ReferGameObjects& holder, const std::vector<float>& durations) {
      for (const float duration : durations) {
        // A negative duration stands for an empty entry in the list, not for a tween.
        if (duration < 0) {
          holder.monos->push_back(nullptr);
          continue;
        }
        const auto tween = anims->AddComponent<ScaleAnimation>();
        tween->duration = duration;
        holder.monos->push_back(tween.get());
      }
    };
    if (open) fill(*anims->AddComponent<MediatorOpenAnim>(), *open);
    if (close) {
      closeAnim = anims->AddComponent<MediatorCloseAnim>();
      // As the click sound finds it, from below the UI layers.
      panel->GetComponentInChildren<ICloseAnimation>(Search::kIncludeInactive)->SetOnClosePlay([this] {
        steps.push_back("close sound");
      });
      fill(*closeAnim, *close);
    }
    panel->SetActive(true);
    return mediator;
  }
  // The step is captured by value because the callback may run many frames after this call has
  // returned.
  std::function<void()> Note(std::string step) {
    return [this, step] { steps.push_back(step); };
  }

  std::vector<std::string> steps;
  Ref<MediatorCloseAnim> closeAnim;
};

TEST_F(MediatorTest, WithoutAnimationsEverythingCompletesAtOnce) {
  const auto mediator = MakePanel(std::nullopt, std::nullopt);
  mediator->Close(Note("closed"));
  EXPECT_FALSE(mediator->object().activeSelf());
  mediator->Open(Note("opened"));
  EXPECT_TRUE(mediator->object().activeSelf());
  mediator->Open(nullptr);
  // The callback runs inside Dispose, but the object is gone only after the following step.
  mediator->Dispose(Note("disposed"));
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "opened", "disposed"}));
  Step();
  EXPECT_FALSE(mediator);
}

TEST_F(MediatorTest, CloseWaitsForTheLongestTween) {
  // The longest tween comes last in one round and first in the other, so waiting for merely the
  // last or the first entry would fail one of them.
  for (const auto& durations : {std::vector<float>{0.3f, 0.5f}, std::vector<float>{0.5f, 0.3f}}) {
    steps.clear();
    const auto mediator = MakePanel(std::nullopt, durations);
    mediator->Close(Note("closed"));
    EXPECT_EQ(steps, std::vector<std::string>{"close sound"});
    StepSeconds(0.45f);
    EXPECT_TRUE(mediator->object().activeSelf());
    StepSeconds(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"close sound", "closed"}));
    EXPECT_FALSE(mediator->object().activeSelf());
    for (const auto& tween : closeAnim->object().GetComponents<ScaleAnimation>())
      EXPECT_FALSE(tween->isClock);
  }
}

TEST_F(MediatorTest, OpeningDuringACloseCancelsIt) {
  // The close begins at 0 and would end at 0.5. The open begins at 0.2 and ends at 0.6 with its
  // longer tween, so at 0.55 neither has reported, and at 0.65 only the open has.
  const auto mediator = MakePanel(std::vector<float>{0.2f, 0.4f}, std::vector<float>{0.5f});
  mediator->Close(Note("closed"));
  StepSeconds(0.2f);
  mediator->Open(Note("opened"));
  StepSeconds(0.35f);
  EXPECT_EQ(steps, std::vector<std::string>{"close sound"});
  StepSeconds(0.1f);
  EXPECT_EQ(steps, (std::vector<std::string>{"close sound", "opened"}));
  // Long enough for a close that was not cancelled to hide the panel after all.
  StepSeconds(1);
  EXPECT_TRUE(mediator->object().activeSelf());
}

TEST_F(MediatorTest, EmptyEntriesWaitForTheNextFrame) {
  // The list is not empty but holds nothing to play: the sound still comes at once, the callback
  // one frame later and the destruction one frame after that.
  const auto mediator = MakePanel(std::nullopt, std::vector<float>{-1, -1});
  mediator->Dispose(Note("disposed"));
  EXPECT_EQ(steps, std::vector<std::string>{"close sound"});
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"close sound", "disposed"}));
  Step();
  EXPECT_FALSE(mediator);
}

TEST_F(MediatorTest, AnInactivePanelClosesAtOnce) {
  const auto mediator = MakePanel(std::nullopt, std::vector<float>{0.5f});
  mediator->object().SetActive(false);
  mediator->Close(Note("closed"));
  mediator->Dispose(Note("disposed"));
  // There is no close sound in the list: a panel that is already off skips its 0.5 second
  // animation altogether.
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "disposed"}));
  Step();
  EXPECT_FALSE(mediator);
}

// Whatever switches a panel off during its animation, the animation ends on time, its tweens reach their
// end and the script hears of it: an open calls back, a close hides, a dispose destroys.
TEST_F(MediatorTest, APanelSwitchedOffDuringItsAnimationStillEndsIt) {
  const auto mediator = MakePanel(std::vector<float>{0.4f}, std::vector<float>{0.5f});
  // Holding the object itself lets the last check see that it was destroyed.
  const Ref<SceneObject> panel(&mediator->object());
  const auto scale = [&] { return closeAnim->transform().localScale().x; };
  mediator->Open(Note("opened"));
  StepSeconds(0.2f);
  panel->SetActive(false);
  // The panel is off, but time still counts: 0.2 + 0.15 = 0.35 is short of the 0.4 the open takes,
  // and the next 0.1 passes it.
  StepSeconds(0.15f);
  EXPECT_TRUE(steps.empty()) << "not before its time";
  StepSeconds(0.1f);
  EXPECT_EQ(steps, std::vector<std::string>{"opened"});
  EXPECT_FLOAT_EQ(scale(), 1) << "the open tween ended while the panel was off";

  panel->SetActive(true);
  mediator->Close(Note("closed"));
  StepSeconds(0.2f);
  panel->SetActive(false);
  StepSeconds(0.35f);
  EXPECT_EQ(steps, (std::vector<std::string>{"opened", "close sound", "closed"}));
  EXPECT_FLOAT_EQ(scale(), 0.5f) << "the close tween ended too";
  // Shown again by a script before the close has ended: the close goes on and hides it on time.
  panel->SetActive(true);
  // On for 0.1, off for 0.1 and on again for 0.35 makes 0.55, just past the close's 0.5.
  mediator->Close(Note("closed again"));
  StepSeconds(0.1f);
  panel->SetActive(false);
  StepSeconds(0.1f);
  panel->SetActive(true);
  StepSeconds(0.35f);
  EXPECT_EQ(steps.back(), "closed again");
  EXPECT_FALSE(panel->activeSelf());

  // The close left the panel off, and disposing of an inactive panel ends at once. Opening it
  // first gives the dispose an animation that can be interrupted.
  mediator->Open(nullptr);
  mediator->Dispose(Note("disposed"));
  StepSeconds(0.1f);
  panel->SetActive(false);
  StepSeconds(0.45f);
  EXPECT_EQ(steps.back(), "disposed");
  Step();
  EXPECT_FALSE(panel);
}

TEST_F(MediatorTest, ScriptsOpenAndClosePanels) {
  const auto mediator = MakePanel(std::vector<float>{0.25f}, std::vector<float>{0.25f});
  // Names and objects are matched by position, so Get finds the object stored at the index of its
  // name.
  mediator->names = {"anims"};
  mediator->monos->push_back(&closeAnim->object());
  SetGlobal("mediator", mediator);
  Lua(R"(
    assert(mediator:Get("anims").name == "Anims")
    opened = false
    mediator:Open(function() opened = true end)
    mediator:Close()
  )");
  StepSeconds(0.3f);
  Lua("assert(not opened and not mediator.sceneObject.activeSelf)");
  Lua("mediator:Open(function() opened = true end)");
  StepSeconds(0.3f);
  Lua("assert(opened and mediator.sceneObject.activeSelf)");

  // Only tweens can play.
  closeAnim->monos->push_back(&mediator->object());
  // The list now holds a plain object beside the tween. Closing must report that entry once, and
  // TakeErrors counts the report.
  mediator->Close(Note("closed"));
  EXPECT_EQ(TakeErrors("a panel animation plays only tweens"), 1);
}

}  // namespace
}  // namespace wolf::test
