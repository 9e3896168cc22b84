#include <cmath>

#include "engine/scene/time.h"
#include "engine/ui/ui_fixture.h"
#include "ui_kit/list/t_scroller.h"

namespace wolf::test {
namespace {

// A scroller over a mask of 400 x 500 in the middle of the screen, with content of 1200: positions run
// from -700 to 0 and the rubber band is 100 long.
class ScrollerTest : public UiTest {
 protected:
  ScrollerTest() {
    scroller = Add<Image>("Mask", {0, 0}, {400, 500})->object().AddComponent<TScroller>();
    scroller->SetContentSize(1200);
    pointer = Make<PointerEventData>();
    Step();
  }
  // One drag move to the screen point (270, 480 + y).
  void MoveTo(float y) {
    pointer->position = Screen({0, y});
    scroller->MoveDrag(pointer.get());
  }
  void Begin(float y) {
    pointer->position = Screen({0, y});
    scroller->BeginDrag(pointer.get());
  }

  Ref<TScroller> scroller;
  Ref<PointerEventData> pointer;
};

TEST_F(ScrollerTest, MeasuresItsMaskAndClampsScriptedScrolls) {
  EXPECT_FLOAT_EQ(scroller->maskSize, 500);
  EXPECT_FLOAT_EQ(scroller->addMaskSize, 700);
  EXPECT_FLOAT_EQ(scroller->tweenSize, 100);
  scroller->ScrollToPos(-1000, 0);
  EXPECT_FLOAT_EQ(scroller->currentPos, -700);
  scroller->ScrollToPos(-300, 0.5f);
  StepSeconds(0.25f);
  EXPECT_GT(scroller->currentPos, -700);
  EXPECT_LT(scroller->currentPos, -300);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(scroller->currentPos, -300);
  // A larger mask keeps the content's far edge in place.
  static_cast<RectTransform&>(scroller->transform()).SetSizeDelta({400, 600});
  Step();
  EXPECT_FLOAT_EQ(scroller->currentPos, -200);
  // Content shorter than the mask does not scroll at all.
  scroller->SetContentSize(300);
  Step();
  scroller->ScrollToPos(-100, 0);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
}

TEST_F(ScrollerTest, TheRubberBandStiffensAndStopsAtItsLength) {
  Begin(0);
  scroller->currentPos = 50;
  MoveTo(-4);  // Pulling further beyond the start.
  EXPECT_FLOAT_EQ(scroller->currentPos, 51);
  scroller->currentPos = 100;
  MoveTo(-50);
  EXPECT_FLOAT_EQ(scroller->currentPos, 100);
  // Pushing back in moves freely.
  MoveTo(-40);
  EXPECT_FLOAT_EQ(scroller->currentPos, 90);
  // Released 40 beyond the start, it eases back in 0.4 s.
  scroller->currentPos = 40;
  scroller->EndDrag(pointer.get());
  StepSeconds(0.2f);
  EXPECT_GT(scroller->currentPos, 0);
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  // Released beyond the end, it eases to the end.
  Begin(0);
  scroller->currentPos = -750;
  scroller->EndDrag(pointer.get());
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(scroller->currentPos, -700);
}

TEST_F(ScrollerTest, AReleaseInsideTheRangeCoastsThenStops) {
  Begin(0);
  scroller->currentPos = -100;
  scroller->speed = 2000;
  scroller->dir = -1;
  scroller->EndDrag(pointer.get());
  EXPECT_TRUE(scroller->isAcc);
  StepSeconds(0.25f);
  EXPECT_TRUE(scroller->isAcc);
  StepSeconds(0.3f);
  EXPECT_FALSE(scroller->isAcc);
  const float stopped = scroller->currentPos;
  EXPECT_NEAR(stopped, -600, 40);  // 2000 x 0.5 / 2 at a steady deceleration.
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(scroller->currentPos, stopped);
  // A script's release without an event never coasts.
  Begin(0);
  scroller->speed = 2000;
  scroller->EndDrag(nullptr);
  EXPECT_FALSE(scroller->isAcc);
}

TEST_F(ScrollerTest, NoFrameTimeNoMaskAndShortClampedContentGiveNoNaN) {
  Begin(0);
  Step(1, 0);  // A frame without time.
  MoveTo(30);
  EXPECT_TRUE(std::isfinite(scroller->speed));
  EXPECT_FLOAT_EQ(scroller->currentPos, -30);
  // A mask of size 0 has a band of length 0: once beyond an edge, pulling further moves nothing.
  static_cast<RectTransform&>(scroller->transform()).SetSizeDelta({400, 0});
  scroller->SetContentSize(0);
  Step();
  scroller->currentPos = 0;
  Begin(0);
  MoveTo(-30);
  EXPECT_FLOAT_EQ(scroller->currentPos, 30);
  MoveTo(-60);
  EXPECT_FLOAT_EQ(scroller->currentPos, 30);
  // Clamped, content shorter than the mask stays at 0.
  static_cast<RectTransform&>(scroller->transform()).SetSizeDelta({400, 500});
  scroller->SetContentSize(300);
  scroller->isClamp = true;
  Step();
  Begin(0);
  for (const float y : {40.0f, -80.0f, 100.0f}) {
    MoveTo(y);
    EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  }
}

TEST_F(ScrollerTest, APullPastHalfTheBandLoadsUntilTheScriptFinishes) {
  auto indicator = SceneObject::Create("Loading", &scroller->transform());
  scroller->topLoading = indicator;
  SetGlobal("scroller", scroller.get());
  Lua(R"(
    loads, ends = 0, 0
    scroller.dealDragTopHandler = function() loads = loads + 1 end
    scroller.endDragHandler = function() ends = ends + 1 end
  )");
  // A real finger: press inside the mask and pull down well beyond the start.
  Drag(Screen({0, 100}), Screen({0, -200}), 12, false);
  EXPECT_GE(scroller->currentPos, 50);
  EXPECT_TRUE(indicator->activeSelf());
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, -200}));
  Step();
  EXPECT_FALSE(indicator->activeSelf());
  Lua("assert(loads == 1 and ends == 0)");
  // Scrolling is refused while loading.
  const float held = scroller->currentPos;
  scroller->ScrollToPos(-300, 0);
  Drag(Screen({0, 0}), Screen({0, 200}), 6);
  EXPECT_FLOAT_EQ(scroller->currentPos, held);
  // The load brought nothing: finished, the content eases back to its start.
  Lua("scroller:FinishDragTop()");
  StepSeconds(0.2f);
  EXPECT_GT(scroller->currentPos, 0);
  EXPECT_LT(scroller->currentPos, held);
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  // A small pull is an ordinary drag: no load, endDragHandler, and the place where it ends in the log.
  Drag(Screen({0, 0}), Screen({0, -20}), 2);
  Lua("assert(loads == 1 and ends == 1)");
  EXPECT_EQ(TakeInfos("0"), 1);
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  // A finger that drags when the load finishes leaves the spring back to its release.
  Drag(Screen({0, 100}), Screen({0, -200}), 12);
  Lua("assert(loads == 2)");
  Drag(Screen({0, 0}), Screen({0, -30}), 2, false);
  scroller->FinishDragTop();
  StepSeconds(0.5f);
  EXPECT_GT(scroller->currentPos, 50);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, -30}));
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
}

// A drag that the scroller may not follow for a while, or whose end it never hears, leaves the content
// neither stretched beyond an edge nor jumping to catch the finger up.
TEST_F(ScrollerTest, AnInterruptedDragLeavesNoBandStretchedAndNoJump) {
  // Switched off halfway through a pull: the release goes unheard, and the band springs back.
  Drag(Screen({0, 100}), Screen({0, 0}), 5, false);
  ASSERT_GT(scroller->currentPos, 30);
  scroller->object().SetActive(false);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, 0}));
  Step();
  scroller->object().SetActive(true);
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  // Locked during a pull: the release springs back too.
  Drag(Screen({0, 100}), Screen({0, 0}), 5, false);
  scroller->isLock = true;
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, 0}));
  Step();
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  scroller->isLock = false;
  // A finger that moved on while a lock refused it: once free, the content follows its next move only.
  scroller->ScrollToPos(-300, 0);
  Drag(Screen({0, -100}), Screen({0, -50}), 5, false);
  const float before = scroller->currentPos;
  scroller->isLock = true;
  for (const float y : {0.0f, 50.0f, 100.0f, 150.0f}) {
    Input::PostTouch(0, TouchPhase::kMoved, Screen({0, y}));
    Step();
  }
  EXPECT_FLOAT_EQ(scroller->currentPos, before);
  scroller->isLock = false;
  Input::PostTouch(0, TouchPhase::kMoved, Screen({0, 160}));
  Step();
  EXPECT_FLOAT_EQ(scroller->currentPos, before - 10);
}

// A second finger on the content while one drags it neither moves it nor makes it jump, and its
// release is no release of the drag.
TEST_F(ScrollerTest, ASecondFingerDoesNotTakeTheDragAway) {
  SetGlobal("scroller", scroller.get());
  Lua("ends = 0; scroller.endDragHandler = function() ends = ends + 1 end");
  scroller->ScrollToPos(-300, 0);
  Drag(Screen({0, 0}), Screen({0, 40}), 4, false);
  const float first = scroller->currentPos;
  Input::PostTouch(1, TouchPhase::kBegan, Screen({0, -200}));
  Step();
  for (const float y : {-180.0f, -160.0f, -140.0f}) {
    Input::PostTouch(1, TouchPhase::kMoved, Screen({0, y}));
    Step();
  }
  EXPECT_FLOAT_EQ(scroller->currentPos, first);
  // The first finger goes on as before, by its own travel.
  Input::PostTouch(0, TouchPhase::kMoved, Screen({0, 50}));
  Step();
  EXPECT_FLOAT_EQ(scroller->currentPos, first - 10);
  Input::PostTouch(1, TouchPhase::kEnded, Screen({0, -140}));
  Step();
  EXPECT_FALSE(scroller->isAcc);
  Lua("assert(ends == 0)");
  Input::PostTouch(0, TouchPhase::kMoved, Screen({0, 60}));
  Step();
  EXPECT_FLOAT_EQ(scroller->currentPos, first - 20);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, 60}));
  Step();
  Lua("assert(ends == 1)");
}

// The finger moves in real time: the game's time scale, 0 under a pause menu, neither freezes the
// content nor stretches its coast.
TEST_F(ScrollerTest, TheGamesTimeScaleLeavesTheFingerAlone) {
  Time::SetTimeScale(0);
  Drag(Screen({0, 100}), Screen({0, 0}), 5);
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(scroller->currentPos, 0);
  scroller->ScrollToPos(-300, 0.5f);
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(scroller->currentPos, -300);
  // The same flick coasts as far at half speed as at full speed, and a little way at a standstill too.
  std::vector<float> coasts;
  for (const float scale : {1.0f, 0.5f, 0.0f}) {
    Time::SetTimeScale(scale);
    scroller->ScrollToPos(0, 0);
    Drag(Screen({0, -100}), Screen({0, 50}), 5);
    const float released = scroller->currentPos;
    StepSeconds(1);
    coasts.push_back(released - scroller->currentPos);
  }
  EXPECT_GT(coasts[0], 20);
  EXPECT_NEAR(coasts[1], coasts[0], 1);
  EXPECT_NEAR(coasts[2], coasts[0], 1);
  Time::SetTimeScale(1);
}

TEST_F(ScrollerTest, ADragMeasuresItsOwnSpeed) {
  // A flick that coasts into the end keeps much of its speed there.
  Drag(Screen({0, -200}), Screen({0, 200}), 2);
  StepSeconds(0.5f);
  ASSERT_FLOAT_EQ(scroller->currentPos, -700);
  // A slow nudge back afterwards coasts by its own slowness, not by that flick's.
  Input::PostTouch(0, TouchPhase::kBegan, Screen({0, 0}));
  Step();
  for (const float y : {-20.0f, -21.0f, -22.0f, -23.0f}) {
    Input::PostTouch(0, TouchPhase::kMoved, Screen({0, y}));
    Step();
  }
  const float released = scroller->currentPos;
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, -23}));
  StepSeconds(0.5f);
  EXPECT_NEAR(scroller->currentPos, released, 1);
}

TEST_F(ScrollerTest, TheAxisOperationsFollowTheOrientation) {
  SetGlobal("scroller", scroller.get());
  Lua(R"(
    local v = Engine.Vector2(3, 4)
    assert(scroller:GetFlag() == 1 and scroller:GetVectorSize(v) == 4)
    assert(scroller:SetVectorSize(v, 9).y == 9 and scroller:InverseSetVectorSize(v, 9).x == 9)
    scroller.isVertical = false
    assert(scroller:GetFlag() == -1 and scroller:GetVectorSize(v) == 3)
    assert(scroller:SetVectorSize(v, 9).x == 9 and scroller:InverseSetVectorSize(v, 9).y == -9)
  )");
}

TEST_F(ScrollerTest, AScrollEventHandsTheLastMoveOfADragToAScript) {
  // Beside the scroller, whose drag it hears the end of.
  const auto events = scroller->object().AddComponent<TScrollEvent>();
  SetGlobal("events", events.get());
  Lua("ended = nil; events.onEndDrag = function(delta) ended = delta end");
  Drag(Screen({-100, 0}), Screen({100, 0}), 4, false);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({130, 0}));  // Let go a little further on.
  Step();
  Lua("assert(ended and ended.x == 30 and ended.y == 0, tostring(ended))");
  Lua("ended = nil; events:OnDestory()");
  Drag(Screen({-100, 0}), Screen({100, 0}), 4);
  Lua("assert(ended == nil)");
}

}  // namespace
}  // namespace wolf::test
