#include "ui_behaviours/input/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"
#include "ui_behaviours/input/finger.h"

namespace wolf::test {
namespace {

class PointerHandlersTest : public UiTest {
 protected:
  // A 200 x 100 image at the canvas's centre carrying T.
  template <class T>
  Ref<T> Target(std::string name = "Target") {
    const auto image = Add<Image>(std::move(name), {0, 0}, {200, 100});
    return image->object().template AddComponent<T>();
  }

  std::vector<std::string> heard;
};

TEST_F(PointerHandlersTest, AHeldButtonTicksUntilItIsReleased) {
  const auto handler = Target<PointerHandler>();
  const auto button = handler->object().AddComponent<Button>();
  handler->longClickButton = button;
  handler->m_OnLongClick.AddListener([this](int count) { heard.push_back("tick " + std::to_string(count)); });
  handler->m_OnLongClickCancel.AddListener([this] { heard.push_back("cancel"); });
  Step();

  Press(Screen({0, 0}));
  StepSeconds(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 1", "tick 2"}));
  StepSeconds(0.2f);
  Release(Screen({0, 0}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 1", "tick 2", "tick 3", "cancel"}));

  // A short press is a plain click.
  heard.clear();
  Tap(Screen({0, 0}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 0", "cancel"}));

  // Leaving before the first tick stops the press quietly, and a release off the button is no click:
  // it only ends the press. Leaving after a tick ends it there, and the release adds nothing.
  heard.clear();
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 300}));
  StepSeconds(0.5f);
  EXPECT_TRUE(heard.empty());
  Release(Screen({0, 300}));
  EXPECT_EQ(heard, (std::vector<std::string>{"cancel"}));
  heard.clear();
  Press(Screen({0, 0}));
  StepSeconds(0.25f);
  MoveTo(Screen({0, 300}));
  StepSeconds(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 1", "cancel"}));
  Release(Screen({0, 300}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 1", "cancel"}));
  // Back over the button before the release, a short press is a click again, as a button's is.
  heard.clear();
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 300}));
  MoveTo(Screen({10, 0}));
  Release(Screen({10, 0}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 0", "cancel"}));

  // A button switched off during the press still ends it on release.
  heard.clear();
  Press(Screen({0, 0}));
  StepSeconds(0.25f);
  button->SetInteractable(false);
  Release(Screen({0, 0}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 1", "cancel"}));
  EXPECT_FALSE(handler->isClickDown);
  StepSeconds(0.5f);
  EXPECT_EQ(heard.size(), 2u);
  // And an unusable button never starts one.
  Press(Screen({0, 0}));
  StepSeconds(0.5f);
  Release(Screen({0, 0}));
  button->SetInteractable(true);
  button->object().SetActive(false);
  button->object().SetActive(true);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PointerHandlersTest, APressThatTurnsIntoADragOfWhatHoldsTheButtonIsNoClick) {
  // A row button inside something that drags, as a list does: the drag takes the press over.
  const auto list = Add<Image>("List", {0, 0}, {400, 400})->object().AddComponent<DragRelay>();
  const auto image = Add<Image>("Row", {0, 0}, {200, 100}, &list->transform());
  const auto handler = image->object().AddComponent<PointerHandler>();
  handler->longClickButton = image->object().AddComponent<Button>();
  handler->m_OnLongClick.AddListener([this](int count) { heard.push_back("tick " + std::to_string(count)); });
  handler->m_OnLongClickCancel.AddListener([this] { heard.push_back("cancel"); });
  Step();
  Drag(Screen({0, 0}), Screen({0, 40}), 2);  // Still over the button when the drag begins and ends.
  EXPECT_EQ(heard, (std::vector<std::string>{"cancel"}));
  EXPECT_FALSE(handler->isClickDown);
  heard.clear();
  Tap(Screen({0, 0}));
  EXPECT_EQ(heard, (std::vector<std::string>{"tick 0", "cancel"}));
}

TEST_F(PointerHandlersTest, PlainCallbacksRunWithoutALongClickButton) {
  const auto handler = Target<PointerHandler>("Hit");
  handler->m_OnLongClick.AddListener([this](int) { heard.push_back("tick"); });
  handler->m_OnLongClickCancel.AddListener([this] { heard.push_back("cancel"); });
  SetGlobal("handler", handler);
  Lua(R"(
    heard = {}
    handler.onPointerDown = function(point) heard[#heard + 1] = string.format("down %d %d", point.x, point.y) end
    handler.onPointerUp = function(object) heard[#heard + 1] = "up " .. object.name end
    handler.onPointerEnter = function(object) heard[#heard + 1] = "enter " .. object.name end
    handler.onPointerExit = function(object) heard[#heard + 1] = "exit " .. object.name end
    handler.onPointerClick = function() heard[#heard + 1] = "click" end
    assert(handler.onPointerClick == nil and math.abs(handler.intervalTime - 0.2) < 1e-6 and handler.longClickButton == nil)
  )");
  Step();
  Press(Screen({10, 20}));
  EXPECT_TRUE(handler->isMouseStay);
  StepSeconds(0.5f);
  Release(Screen({10, 20}));
  EXPECT_FALSE(handler->isMouseStay);
  Lua(R"(
    local all = table.concat(heard, ", ")
    assert(all == "enter Hit, down 280 500, up Hit, click, exit Hit", all)
  )");
  EXPECT_TRUE(heard.empty());
}

TEST_F(PointerHandlersTest, ADragSuppressesTheClickThatEndsIt) {
  const auto relay = Target<DragRelay>("Pad");
  SetGlobal("relay", relay);
  Lua(R"(
    heard = {}
    local function note(name) return function(data) heard[#heard + 1] = name end end
    relay.onDown, relay.onUp, relay.onClick = note("down"), note("up"), note("click")
    relay.onBeginDrag, relay.onEndDrag = note("begin"), note("end")
  )");
  Step();
  // Without a drag callback a drag is no drag: its click goes through.
  Drag(Screen({-50, 0}), Screen({50, 0}));
  Lua(R"(assert(table.concat(heard, " ") == "down begin up click end", table.concat(heard, " ")))");
  Lua(R"(
    heard = {}
    relay.onDrag = function(data) if heard[#heard] ~= "drag" then heard[#heard + 1] = "drag" end end
  )");
  Drag(Screen({-50, 0}), Screen({50, 0}));
  Lua(R"(assert(table.concat(heard, " ") == "down begin drag up end", table.concat(heard, " ")))");
  EXPECT_TRUE(relay->isDrag);
  Lua("heard = {}");
  Tap(Screen({0, 0}));
  Lua(R"(assert(table.concat(heard, " ") == "down up click", table.concat(heard, " ")))");
  EXPECT_FALSE(relay->isDrag || relay->isHand);
}

class GestureTest : public PointerHandlersTest {
 protected:
  GestureTest() {
    back = Add<Image>("Back", {0, 0}, {540, 960})->object().rectTransform();
    gesture = Target<GestureRecognizer>("View");
    gesture->object().rectTransform()->SetSizeDelta({540, 960});
    gesture->backRt = back;
    gesture->ViewDisappear = [this] { heard.push_back("gone"); };
    Step();
  }
  float ViewX() const { return gesture->object().rectTransform()->anchoredPosition().x; }

  Ref<RectTransform> back;
  Ref<GestureRecognizer> gesture;
};

TEST_F(GestureTest, ASwipeFromTheEdgeMovesBothViews) {
  Drag({20, 480}, {300, 480}, 10, false);
  const float x = ViewX();
  EXPECT_GT(x, 200);
  EXPECT_LT(x, 375);
  EXPECT_NEAR(back->anchoredPosition().x, -187.5f + x * 0.25f, 0.01f);
  Release({300, 480});
  EXPECT_FALSE(gesture->isHand);
  // Back to 0 within 0.4 s of the whole width.
  StepSeconds(x * 0.4f / 750 + 0.05f);
  EXPECT_NEAR(ViewX(), 0, 0.01f);
  EXPECT_NEAR(back->anchoredPosition().x, -187.5f, 0.01f);
  EXPECT_TRUE(heard.empty());

  // Past the middle it completes.
  Drag({20, 480}, {470, 480}, 10);
  StepSeconds(0.4f);
  EXPECT_NEAR(ViewX(), 750, 0.01f);
  EXPECT_NEAR(back->anchoredPosition().x, 0, 0.01f);
  EXPECT_EQ(heard, std::vector<std::string>{"gone"});
}

TEST_F(GestureTest, AFlickCompletesAndAPressAwayFromTheEdgeDoesNothing) {
  Drag({20, 480}, {120, 480}, 10, false);
  Input::PostTouch(0, TouchPhase::kEnded, {140, 480});  // 20 pixels in the last frame.
  Step();
  StepSeconds(0.4f);
  EXPECT_EQ(heard, std::vector<std::string>{"gone"});

  gesture->object().rectTransform()->SetAnchoredPosition({0, 0});
  Drag({100, 480}, {400, 480});
  StepSeconds(0.5f);
  EXPECT_NEAR(ViewX(), 0, 0.01f);
  EXPECT_EQ(heard.size(), 1u);

  // Without a view behind it does nothing at all.
  gesture->backRt = nullptr;
  Drag({20, 480}, {470, 480});
  StepSeconds(0.5f);
  EXPECT_NEAR(ViewX(), 0, 0.01f);
}

}  // namespace
}  // namespace wolf::test
