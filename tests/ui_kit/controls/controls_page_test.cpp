#include <SDL.h>

#include "engine/host/application.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "robust/host_events.h"
#include "support/gallery.h"
#include "ui_kit/controls/slider_component.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

struct Phone {
  int width, height;
};

// The gallery's Controls page on phones of three shapes, whose canvas scales 1, 2 and 2, driven by a
// finger or a mouse as the window hears them.
class ControlsPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  ControlsPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) { Open("controls", 5); }

  static std::string Status() { return SceneObject::Find("status")->GetComponent<TText>()->text(); }
  // The screen point of the named object's centre: the gallery's canvas is an overlay.
  static Vector2 At(std::string_view name) {
    const auto object = SceneObject::Find(std::string(name));
    EXPECT_TRUE(object) << name;
    return object ? Vector2(object->transform().position()) : Vector2(0);
  }
  // The left mouse button, as the desktop's window reports it: in window pixels from the top left.
  static void PostMouse(bool down, Vector2 point) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(point.x);
    event.button.y = Screen::height() - 1 - static_cast<int>(point.y);
    event.common.timestamp = SDL_GetTicks();
    ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
  }
  // Frames in which the window first hands on what its system told it.
  static void StepWindow(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Window::current()->PollEvents();
      Frame::Step(kFrame);
    }
  }
};

TEST_P(ControlsPageTest, ASwipeCountsFromWhereTheFingerWentDown) {
  const Vector2 swipe = At("swipe");
  const float threshold = static_cast<float>(Screen::width()) / 10;  // The default sensity.
  Keep(fmt::format("controls_{}x{}", Screen::width(), Screen::height()));
  // Fast: the whole way within the frame in which the drag begins.
  for (const float way : {-1.25f, 1.25f}) {
    Input::PostTouch(0, TouchPhase::kBegan, swipe);
    Step();
    Input::PostTouch(0, TouchPhase::kMoved, swipe + Vector2(way * threshold, 0));
    Step();
    Input::PostTouch(0, TouchPhase::kEnded, swipe + Vector2(way * threshold, 0));
    Step();
    EXPECT_EQ(Status(), way < 0 ? "swiped left" : "swiped right") << way;
  }
  // Short of the threshold, however it is drawn out, is no swipe; past it, slowly, is one.
  Run("Engine.SceneObject.Find('status'):GetComponent(TText).text = ''");
  Drag(swipe, swipe - Vector2(0.8f * threshold, 0), 4);
  EXPECT_EQ(Status(), "");
  Drag(swipe, swipe - Vector2(1.25f * threshold, 0), 4);
  EXPECT_EQ(Status(), "swiped left");
}

TEST_P(ControlsPageTest, TheHoverButtonTellsPressureOnlyWhereTheDeviceHasIt) {
  const Vector2 hover = At("hover");
  // The desktop's mouse has no pressure: nothing to tell, frame after frame.
  const std::string before = Status();
  PostMouse(true, hover);
  StepWindow(5);
  EXPECT_EQ(Status(), before);
  PostMouse(false, hover);
  StepWindow(2);
  // A finger that presses at 40 % of the strongest press reads half of full pressure, which is 80 %.
  Input::PostTouch(0, TouchPhase::kBegan, hover, 0.4f);
  Step(2);
  EXPECT_EQ(Status(), "pressure 0.50");
  Input::PostTouch(0, TouchPhase::kEnded, hover, 0.4f);
  Step();
  // A finger of the device's own, through the window, at full strength.
  PostFinger(0, FingerPhase::kDown, hover);
  StepWindow(2);
  EXPECT_EQ(Status(), "pressure 1.00");
  // Dragged, the button stays under the finger, whatever the canvas's scale.
  const Vector2 to = hover + Vector2(0.1f * static_cast<float>(Screen::width()), 0.05f * Screen::height());
  for (int i = 1; i <= 4; ++i) {
    PostFinger(0, FingerPhase::kMove, Lerp(hover, to, static_cast<float>(i) / 4));
    StepWindow();
  }
  PostFinger(0, FingerPhase::kUp, to);
  StepWindow();
  EXPECT_THAT(At("hover"), IsNear(to, 1.0f));
}

// Switched off under a dragging finger, the hover button hears neither the drag's end nor the release:
// shown again, it must take taps and tell no pressure of a finger that did not press it.
TEST_P(ControlsPageTest, AHoverButtonSwitchedOffMidDragIsReleasedWhenShownAgain) {
  Run(R"(clicks = 0
    Engine.SceneObject.Find('hover'):GetComponent(THoverButton).onClick:AddListener(function() clicks = clicks + 1 end))");
  const Ref<SceneObject> hover = SceneObject::Find("hover");
  const Vector2 from = At("hover");
  const Vector2 to = from + Vector2(0.1f * static_cast<float>(Screen::width()), 0);
  Drag(from, to, 4, false);
  hover->SetActive(false);
  Input::PostTouch(0, TouchPhase::kEnded, to);
  Step();
  hover->SetActive(true);
  Step();
  ASSERT_THAT(At("hover"), IsNear(to, 1.0f));
  Run("Engine.SceneObject.Find('status'):GetComponent(TText).text = ''");
  // A finger that went down on the card above slides over the button.
  const Vector2 above = to + Vector2(0, 0.06f * static_cast<float>(Screen::height()));
  Input::PostTouch(1, TouchPhase::kBegan, above, 0.4f);
  Step();
  Input::PostTouch(1, TouchPhase::kMoved, to, 0.4f);
  Step(2);
  EXPECT_EQ(Status(), "") << "no press of its own to tell";
  Input::PostTouch(1, TouchPhase::kEnded, to, 0.4f);
  Step();
  Tap(to);
  EXPECT_EQ(Run("return clicks").As<int>(), 1) << "a tap clicks again";
}

// The level-up bar switched off during its run: the run ends there, with its level-up told, and a value
// set while it is off stays when it is shown again.
TEST_P(ControlsPageTest, ABarSwitchedOffMidRunEndsTheRun) {
  const Ref<SceneObject> card = &SceneObject::Find("level")->transform().parent()->object();
  const auto bar = card->GetComponent<SliderComponent>();
  const auto caption = [&] {
    for (const TText* text : card->GetComponentsInChildren<TText>())
      if (text->text().starts_with("level ")) return text->text();
    return std::string();
  };
  ASSERT_EQ(caption(), "level 1");
  Tap(At("level"));
  StepSeconds(0.3f);
  ASSERT_GT(bar->value(), 350) << "running";
  card->SetActive(false);
  EXPECT_EQ(caption(), "level 2") << "the level-up is told";
  StepSeconds(1.2f);
  card->SetActive(true);
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 370) << "at the run's end";

  Tap(At("level"));
  StepSeconds(0.3f);
  card->SetActive(false);
  bar->SetValue(900);
  card->SetActive(true);
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(bar->value(), 900) << "the value set while it was off";
  EXPECT_EQ(caption(), "level 3");
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsPageTest,
                         testing::Values(Phone{540, 960}, Phone{1080, 1920}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
