/*
 * Plays presses on a scaling button with a posted finger and cuts them short by hiding its parent
 * row or disabling the look. In all these cases the button must be back at scale 1, with nothing
 * left over from the interrupted press. Time moves only through Step and StepSeconds, so the waits
 * decide how far the scale has got when the cut comes.
 */
#include "support/gallery.h"
#include "ui_behaviours/looks/button_scale.h"

namespace wolf::test {
namespace {

struct Phone {
  int width, height;
};

// The press-scale button of the gallery's Looks page, pressed by a finger on phones whose canvases
// scale 1 and 2.
class LooksPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  LooksPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) { Open("looks", 20); }
};

TEST_P(LooksPageTest, AButtonSwitchedOffMidPressComesBackAtRest) {
  const Ref<SceneObject> button = SceneObject::Find("scale");
  ASSERT_TRUE(button);
  const Ref<SceneObject> row = &button->transform().parent()->object();
  const Vector2 at(button->transform().position());
  const auto scale = [&] { return button->transform().localScale().x; };
  // The first pass hides the row under a held finger, the second 0.1 s after the finger went up,
  // so both the growing and the returning scale are interrupted.
  for (const bool lifted : {false, true}) {
    SCOPED_TRACE(lifted ? "switched off as it settles back" : "switched off while held");
    Input::PostTouch(0, TouchPhase::kBegan, at);
    StepSeconds(0.05f);
    EXPECT_GT(scale(), 1.02f) << "growing";
    if (lifted) {
      StepSeconds(0.1f);
      Input::PostTouch(0, TouchPhase::kEnded, at);
      StepSeconds(0.1f);
      EXPECT_GT(scale(), 1.02f) << "on its way back";
    }
    row->SetActive(false);
    // The held pass lifts its finger while the row is hidden; otherwise the second pass would
    // begin with finger 0 still down.
    if (!lifted) Input::PostTouch(0, TouchPhase::kEnded, at);
    Step(5);
    row->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(scale(), 1) << "shown again at rest";
    // Half a second more shows that the interrupted animation does not resume after the first
    // frame.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scale(), 1);
  }
  Tap(at);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(scale(), 1) << "a press after that grows and comes back";

  // The look switched off on its own, as a script may: the press it was playing goes with it.
  const auto look = button->GetComponent<ButtonScale>();
  Input::PostTouch(0, TouchPhase::kBegan, at);
  StepSeconds(0.05f);
  look->SetEnabled(false);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(scale(), 1) << "at rest while the look is off";
  Input::PostTouch(0, TouchPhase::kEnded, at);
  Step();
  look->SetEnabled(true);
  EXPECT_FLOAT_EQ(scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, LooksPageTest, testing::Values(Phone{540, 960}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
