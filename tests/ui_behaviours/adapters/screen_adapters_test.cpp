/*
 * Checks the components that fit rectangles to screens of other shapes: those that make room for a
 * notch, those that size or scale by an aspect ratio, and one that keeps a picture's aspect within
 * its parent. They take their inputs from the parent's size, their own fields, the screen's size
 * and the shared flag NotchAdjust::isNotch, and mostly act when they are enabled. So a test sets
 * the screen and the flag first, then makes the component, and reads the rectangle without running
 * a frame.
 */
#include "engine/host/application.h"
#include "engine/image/texture.h"
#include "engine/ui/image.h"
#include "support/engine_test.h"
#include "ui_behaviours/adapters/notch_adjust.h"
#include "ui_behaviours/adapters/ratio_adjust.h"

namespace wolf::test {
namespace {

class ScreenAdaptersTest : public EngineTest {
 protected:
  // A parent rectangle of that size, with a child that carries T; the child wakes once set up.
  template <class T>
  Ref<T> Child(Vector2 parentSize, const std::function<void(T&)>& setUp = {}) {
    const auto parent = SceneObject::Create("Parent");
    parent->AddComponent<RectTransform>()->SetSizeDelta(parentSize);
    const auto child = SceneObject::Create("Child", &parent->transform());
    // T is added to an inactive object, because its work is done on enabling: on an active one it
    // could run before setUp has filled in its fields.
    child->SetActive(false);
    child->AddComponent<RectTransform>();
    const auto component = child->AddComponent<T>();
    if (setUp) setUp(*component);
    child->SetActive(true);
    return component;
  }
  static RectTransform& RectOf(const Component& component) { return *component.object().rectTransform(); }
};

TEST_F(ScreenAdaptersTest, NotchAdjustersRunOnceOnANotchedScreen) {
  // Needs isNotch to be false when the test starts; this component is kept until the flag is set,
  // to show that its one adjustment has not been used up.
  const auto plain = Child<NotchAdjustPos>({750, 1334}, [](auto& pos) { pos.offset = {10, 0}; });
  EXPECT_THAT(RectOf(*plain).anchoredPosition(), IsNear(Vector2(0, 0)));

  NotchAdjust::isNotch = true;
  const auto pos = Child<NotchAdjustPos>({750, 1334}, [](auto& adjust) { adjust.offset = {10, 0}; });
  // The x is the offset's 10; the y equals NotchAdjust.notchWidth, which the script below reads as
  // 60.
  EXPECT_THAT(RectOf(*pos).anchoredPosition(), IsNear(Vector2(10, 60)));
  // An adjustment added a second time would show here as (20, 120).
  pos->SetEnabled(false);
  pos->SetEnabled(true);
  EXPECT_THAT(RectOf(*pos).anchoredPosition(), IsNear(Vector2(10, 60)));
  EXPECT_TRUE(pos->isAdjusted);
  // The plain one adjusts at its first enabling on a notched screen.
  plain->SetEnabled(false);
  plain->SetEnabled(true);
  EXPECT_THAT(RectOf(*plain).anchoredPosition(), IsNear(Vector2(10, 60)));

  // With no size of its own it takes NotchAdjust.notchBg, 825 x 1650. A size that is set wins over
  // that, and the offset variant adds to the default 100 x 100 instead.
  EXPECT_THAT(RectOf(*Child<NotchAdjustSize>({750, 1334})).sizeDelta(), IsNear(Vector2(825, 1650)));
  const auto sized = Child<NotchAdjustSize>({750, 1334}, [](auto& size) { size.size = {300, 200}; });
  EXPECT_THAT(RectOf(*sized).sizeDelta(), IsNear(Vector2(300, 200)));
  const auto grown = Child<NotchAdjustSizeOffset>({750, 1334}, [](auto& size) { size.offset = {5, 7}; });
  EXPECT_THAT(RectOf(*grown).sizeDelta(), IsNear(Vector2(105, 107)));

  // Set at every enabling, never added.
  const auto top = Child<NoNotchAdjust>({750, 1334}, [](auto& adjust) { adjust.direct = -1; });
  // A direct of -1 pulls the top edge down by the notch width.
  EXPECT_THAT(RectOf(*top).offsetMax(), IsNear(Vector2(0, -60)));
  top->SetEnabled(false);
  top->SetEnabled(true);
  EXPECT_THAT(RectOf(*top).offsetMax(), IsNear(Vector2(0, -60)));

  SetGlobal("sized", sized);
  Lua(R"(
    assert(NotchAdjust.isNotch and NotchAdjust.notchWidth == 60 and NotchAdjust.notchBg.x == 825)
    NotchAdjust.notchBg = Engine.Vector2(10, 20)
  )");
  EXPECT_THAT(LuaError("sized.size = nil"), testing::HasSubstr("size"));  // Not script-visible.
  // A zero size means "use notchBg", which the script has just changed to 10 x 20. Calling Adjust
  // directly works although the component has already adjusted once: the limit of one run holds
  // for enabling, not for this call.
  sized->size = {0, 0};
  Lua("sized:Adjust()");
  EXPECT_THAT(RectOf(*sized).sizeDelta(), IsNear(Vector2(10, 20)));
}

TEST_F(ScreenAdaptersTest, RatioAdjustFitsTheParentAndRisesOnANotchedScreen) {
  const auto setUp = [](RatioAdjust& adjust) { adjust.supposeRatio = {750, 1334}; };
  // The height fills the parent and the width follows from the aspect: 1624 * 750 / 1334 = 913.04,
  // wider than the parent's 750.
  EXPECT_THAT(RectOf(*Child<RatioAdjust>({750, 1624}, setUp)).sizeDelta(),
              IsNear(Vector2(913.04f, 1624), 0.01f));
  const auto wide = Child<RatioAdjust>({750, 1624}, [](RatioAdjust& adjust) {
    adjust.supposeRatio = {750, 1334};
    adjust.adjustType = RatioAdjustType::kWidth;
  });
  // By width the fit is the other way round: 750 wide, hence 1334 high, although the parent has
  // 1624.
  EXPECT_THAT(RectOf(*wide).sizeDelta(), IsNear(Vector2(750, 1334)));

  NotchAdjust::isNotch = true;
  const auto notched = Child<RatioAdjust>({750, 1624}, setUp);
  // The notch adds 60 to the height after the fit, so the width stays 913.04 and is not worked out
  // again from 1684.
  EXPECT_THAT(RectOf(*notched).sizeDelta(), IsNear(Vector2(913.04f, 1684), 0.01f));
  EXPECT_THAT(RectOf(*notched).anchoredPosition(), IsNear(Vector2(0, 15)));
  // A new parent runs it again, and the rise is added again.
  const auto other = SceneObject::Create("Other");
  other->AddComponent<RectTransform>()->SetSizeDelta({750, 1334});
  notched->transform().SetParent(&other->transform(), false);
  // The size starts afresh from the new parent, 750 x 1334 plus 60, while the position builds on
  // its old value: 15 + 15 = 30.
  EXPECT_THAT(RectOf(*notched).sizeDelta(), IsNear(Vector2(750, 1394)));
  EXPECT_THAT(RectOf(*notched).anchoredPosition(), IsNear(Vector2(0, 30)));

  // Scaled from its own 100 x 100: at a 1:2 aspect, the parent's width gives 750 x 1500, which covers
  // the parent, so Match takes the width.
  const auto scaled = Child<RatioAdjustScale>({750, 1334}, [](RatioAdjustScale& scale) {
    scale.supposeRatio = {1, 2};
    scale.adjustType = RatioAdjustScaleType::kMatch;
  });
  // 750 / 100 = 7.5 and 1500 / 100 = 15, with z taking the value of x. By height it would be 667
  // wide, which leaves part of the 750 uncovered.
  EXPECT_THAT(scaled->transform().localScale(), IsNear(Vector3(7.5f, 15, 7.5f)));

  // A zero in the aspect is an error, not an infinite size.
  Child<RatioAdjust>({750, 1624}, [](RatioAdjust& adjust) { adjust.supposeRatio = {0, 1}; });
  EXPECT_EQ(TakeErrors("has a zero"), 1);
}

TEST_F(ScreenAdaptersTest, HeightsAndScalesFollowTheScreensAspect) {
  // The height grows evenly from 100 at 16:9 to 150 at 22:10 and stops there. 2160 / 1080 = 2 lies
  // 0.526 of the way, so 100 + 50 * 0.526 = 126.3; 2400 / 1080 = 2.22 is past the end.
  const std::tuple<int, int, float> cases[] = {
      {1080, 1920, 100}, {1080, 2160, 126.3f}, {1080, 2200, 130.7f}, {1080, 2400, 150}};
  for (const auto& [width, height, expected] : cases) {
    // The screen must have its size before the children are made, since they read it as they wake.
    Screen::Resize(width, height);
    EXPECT_NEAR(RectOf(*Child<RatioAdjustHeight>({750, 1334})).sizeDelta().y, expected, 0.1f) << height;
    EXPECT_THAT(Child<RatioAdjustScaleSelf>({750, 1334})->transform().localScale(), IsNear(Vector3(1)));
  }
  // The screen is still 1080 x 2400 from the last case. That is taller than 9:18, so the scale is
  // the third number of ratioMax, 2, and goes no further.
  const auto scaled = Child<RatioAdjustScaleSelf>({750, 1334}, [](RatioAdjustScaleSelf& self) {
    self.ratioMin = {9, 16, 1};
    self.ratioMax = {9, 18, 2};
  });
  EXPECT_THAT(scaled->transform().localScale(), IsNear(Vector3(2)));
  NotchAdjust::isNotch = true;
  const auto notched =
      Child<RatioAdjustHeight>({750, 1334}, [](RatioAdjustHeight& self) { self.fitNotch = 20; });
  // The 150 of this screen plus the 20 of fitNotch, as the screen now counts as notched.
  EXPECT_NEAR(RectOf(*notched).sizeDelta().y, 170, 0.01f);
}

TEST_F(ScreenAdaptersTest, RatioFixKeepsThePicturesAspect) {
  const auto texture = Make<Texture>(400, 200);
  const auto sprite = Make<Sprite>(*texture, Rect{0, 0, 400, 200}, Vector2(200, 100));
  const auto parent = SceneObject::Create("Parent");
  parent->AddComponent<RectTransform>()->SetSizeDelta({1000, 800});
  const auto child = SceneObject::Create("Child", &parent->transform());
  // Kept inactive until the sprite and the follower are in place, because the first fit happens on
  // waking.
  child->SetActive(false);
  child->AddComponent<RectTransform>();
  child->AddComponent<Image>()->SetSprite(sprite);
  const auto fix = child->AddComponent<RatioFix>();
  const auto follower = SceneObject::Create("Follower")->AddComponent<RectTransform>();
  fix->scaleFollowObj = follower;
  child->SetActive(true);
  // By height, the 2:1 picture takes the parent's 800 and becomes 1600 wide. The follower is
  // scaled by the same growth, 1600 / 400 = 4, in x and y.
  EXPECT_THAT(RectOf(*fix).rect().size(), IsNear(Vector2(1600, 800)));
  EXPECT_THAT(follower->localScale(), IsNear(Vector3(4, 4, 1)));

  // Every frame when asked, with a parent that changed size.
  fix->alwaysUpdate = true;
  // No call to UpdateView is needed after this: with alwaysUpdate on, the next frame picks up the
  // new solution.
  fix->solution = RatioFixSolution::kWidth;
  Step();
  EXPECT_THAT(RectOf(*fix).anchorMin(), IsNear(Vector2(0, 0.5f)));
  // By width the picture is 1000 / 2 = 500 high. With both sides, below, it fills the parent and
  // gives up its aspect.
  EXPECT_THAT(RectOf(*fix).rect().size(), IsNear(Vector2(1000, 500)));
  fix->solution = RatioFixSolution::kBoth;
  Step();
  EXPECT_THAT(RectOf(*fix).rect().size(), IsNear(Vector2(1000, 800)));
  fix->solution = static_cast<RatioFixSolution>(0);
  Step();
  EXPECT_THAT(RectOf(*fix).anchorMax(), IsNear(Vector2(0.5f)));
  EXPECT_THAT(RectOf(*fix).anchoredPosition(), IsNear(Vector2(0)));

  // Without a parent rectangle it only warns.
  fix->transform().SetParent(nullptr);
  Step();
  EXPECT_EQ(TakeWarnings("Child's parent don't has Component RectTransform,Failed to update view!"), 1);
  // Ends the updates, so that later frames add no more warnings after the one taken above.
  fix->alwaysUpdate = false;
}

TEST_F(ScreenAdaptersTest, RatioFixWithoutAnAspectChangesNoSizeThatNeedsOne) {
  const auto follower = SceneObject::Create("Follower")->AddComponent<RectTransform>();
  const auto fix = Child<RatioFix>({1000, 800}, [&](RatioFix& self) {
    RectOf(self).SetSizeDelta({123, 45});
    self.scaleFollowObj = follower;
  });
  EXPECT_TRUE(fix->aspectReady);
  // There is no image here to give an aspect. The side that fills the parent is still set, to 800,
  // and the width that would need an aspect keeps its 123.
  EXPECT_THAT(RectOf(*fix).rect().size(), IsNear(Vector2(123, 800)));
  EXPECT_THAT(follower->localScale(), IsNear(Vector3(1)));
  // The height keeps its size delta, which the height mode's anchors had made 0.
  fix->solution = RatioFixSolution::kWidth;
  fix->UpdateView();
  EXPECT_THAT(RectOf(*fix).rect().size(), IsNear(Vector2(1000, 0)));
  EXPECT_THAT(follower->localScale(), IsNear(Vector3(1)));

  // An image without a sprite gives no aspect either, and says so.
  const auto parent = SceneObject::Create("Parent");
  parent->AddComponent<RectTransform>()->SetSizeDelta({1000, 800});
  const auto child = SceneObject::Create("Child", &parent->transform());
  child->SetActive(false);
  child->AddComponent<RectTransform>()->SetSizeDelta({50, 60});
  child->AddComponent<Image>();
  const auto blank = child->AddComponent<RatioFix>();
  child->SetActive(true);
  // Here aspectReady is false, while the object with no image at all, above, has it true. The
  // sizes behave alike in both cases.
  EXPECT_FALSE(blank->aspectReady);
  EXPECT_THAT(RectOf(*blank).rect().size(), IsNear(Vector2(50, 800)));
}

}  // namespace
}  // namespace wolf::test
