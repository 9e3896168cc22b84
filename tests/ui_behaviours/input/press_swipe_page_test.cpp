#include "engine/host/application.h"
#include "support/gallery.h"
#include "ui_behaviours/input/finger.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

struct Phone {
  int width, height;
};

// The gallery's Press & swipe page on phones of three shapes, whose canvas scales 1, 2 and 2 (it is
// 540 units wide), driven by a finger.
class PressSwipePageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  PressSwipePageTest() : PackedGallery(GetParam().width, GetParam().height, {}) { Open("gestures", 20); }

  static std::string Text(std::string_view name) {
    return SceneObject::Find(std::string(name))->GetComponent<TText>()->text();
  }
  // The screen point of the named object's centre: the gallery's canvas is an overlay.
  static Vector2 At(std::string_view name) {
    const auto object = SceneObject::Find(std::string(name));
    EXPECT_TRUE(object) << name;
    return object ? Vector2(object->transform().position()) : Vector2(0);
  }
  static float Scale() { return static_cast<float>(Screen::width()) / 540; }
};

TEST_P(PressSwipePageTest, OnlyAReleaseOverTheButtonFeedsAndEachPressEndsOnce) {
  const Vector2 feed = At("feed");
  const Vector2 off = feed - Vector2(0, 150 * Scale());  // Below the button, on its card.
  Run(R"(
    lettings = 0
    local handler = Engine.SceneObject.Find("feed"):GetComponent(PointerHandler)
    handler.onLongClickCancel:AddListener(function() lettings = lettings + 1 end)
  )");
  const auto letGo = [this](int expected) { Run(fmt::format("assert(lettings == {}, lettings)", expected)); };
  // Held for two ticks and let go over the button: two pieces.
  Press(feed);
  StepSeconds(0.5f);
  Release(feed);
  EXPECT_EQ(Text("meat"), "2");
  letGo(1);
  Tap(feed);  // One.
  EXPECT_EQ(Text("meat"), "3");
  letGo(2);
  // Held for two ticks, slid off and let go there: the two ticks only.
  Press(feed);
  StepSeconds(0.5f);
  MoveTo(off);
  StepSeconds(0.3f);
  Release(off);
  EXPECT_EQ(Text("meat"), "5");
  letGo(3);
  // Slid off before the first tick and let go there: nothing.
  Press(feed);
  MoveTo(off);
  StepSeconds(0.5f);
  Release(off);
  EXPECT_EQ(Text("meat"), "5");
  letGo(4);
  Tap(feed);
  // Slid off and back before the first tick, and let go over the button: a tap.
  Press(feed);
  MoveTo(off);
  MoveTo(feed);
  Release(feed);
  EXPECT_EQ(Text("meat"), "7");
  letGo(6);
}

TEST_P(PressSwipePageTest, TheSwipedViewKeepsUnderTheFinger) {
  const Vector2 view = At("front_view");
  const float edge = 0.03f * static_cast<float>(Screen::width());
  // 150 units of the canvas, whatever its scale: short of the middle of the view's 750.
  const float way = 150 * Scale();
  Drag({edge, view.y}, {edge + way, view.y}, 10, false);
  EXPECT_NEAR(At("front_view").x - view.x, way, 1) << "the view moves as far as the finger";
  // The view behind travels a quarter as far, from a quarter of the reference width to the left.
  EXPECT_NEAR(At("back_view").x - At("front_view").x, (-187.5f - 0.75f * 150) * Scale(), 1);
  // A slow last step (3 units of the canvas) is no flick: the view slides back.
  Release({edge + way + 3 * Scale(), view.y});
  StepSeconds(0.5f);
  EXPECT_NEAR(At("front_view").x, view.x, 0.5f);
  // Past the middle it goes.
  Drag({edge, view.y}, {edge + 450 * Scale(), view.y}, 10);
  StepSeconds(0.5f);
  EXPECT_FALSE(SceneObject::Find("front_view"));
  EXPECT_EQ(Text("status"), "the view has gone: the den is shown");
}

// The views switched off under a swiping finger, as a scene that goes mid-swipe: shown again, the front
// view is back in its place, and a drag that does not begin at the edge leaves it there.
TEST_P(PressSwipePageTest, AViewSwitchedOffMidSwipeIsBackInPlaceWhenShown) {
  const Vector2 view = At("front_view");
  const Ref<SceneObject> views = &SceneObject::Find("front_view")->transform().parent()->object();
  const float edge = 0.03f * static_cast<float>(Screen::width());
  Drag({edge, view.y}, {edge + 150 * Scale(), view.y}, 10, false);
  ASSERT_GT(At("front_view").x - view.x, 100 * Scale());
  views->SetActive(false);
  Release({edge + 150 * Scale(), view.y});
  views->SetActive(true);
  Step();
  EXPECT_NEAR(At("front_view").x, view.x, 0.5f) << "not left half swiped";
  EXPECT_NEAR(At("back_view").x - At("front_view").x, -187.5f * Scale(), 1);
  Drag(view, view + Vector2(200 * Scale(), 0), 10, false);
  EXPECT_NEAR(At("front_view").x, view.x, 0.5f) << "a drag from the middle is no swipe";
  Release(view + Vector2(200 * Scale(), 0));
}

INSTANTIATE_TEST_SUITE_P(Phones, PressSwipePageTest,
                         testing::Values(Phone{540, 960}, Phone{1080, 1920}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
