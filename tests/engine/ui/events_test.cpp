#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

// Writes down every pointer event that reaches its object.
struct Recorder : Component,
                  PointerEnterHandler,
                  PointerExitHandler,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  ScrollHandler {
  static void Describe(TypeBuilder<Recorder, Component>&) {}
  void OnPointerEnter(PointerEventData&) override { Write("enter"); }
  void OnPointerExit(PointerEventData&) override { Write("exit"); }
  void OnPointerDown(PointerEventData&) override { Write("down"); }
  void OnPointerUp(PointerEventData&) override { Write("up"); }
  void OnPointerClick(PointerEventData& data) override { Write("click" + std::to_string(data.clickCount)); }
  void OnBeginDrag(PointerEventData&) override { Write("begin"); }
  void OnDrag(PointerEventData&) override {
    if (log->empty() || log->back() != name() + ":drag") Write("drag");
  }
  void OnEndDrag(PointerEventData&) override { Write("end"); }
  void OnScroll(PointerEventData& data) override {
    Write("scroll" + std::to_string(static_cast<int>(data.scrollDelta.y)));
  }
  void Write(const std::string& event) { log->push_back(name() + ":" + event); }
  std::vector<std::string>* log = nullptr;
};

// Refuses hits on the left half of its rectangle.
struct RightHalfOnly : Component, RaycastFilter {
  static void Describe(TypeBuilder<RightHalfOnly, Component>&) {}
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) override { return screenPoint.x >= 270; }
};

const RegisterTypes<Recorder, RightHalfOnly> kTypes;

using testing::ElementsAre;

class EventsTest : public UiTest {
 protected:
  EventsTest() {
    button = Add<Image>("Button", {0, 0}, {200, 100})->object().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Step();
  }
  Ref<Button> button;
  int clicks = 0;
};

TEST_F(EventsTest, ATapFromTheHostClicksTheButtonUnderIt) {
  Tap(Screen({90, 40}));
  EXPECT_EQ(clicks, 1);
  Tap(Screen({110, 0}));  // Beside it.
  Tap(Screen({0, -60}));
  EXPECT_EQ(clicks, 1);
  // Pressing on it and releasing elsewhere is no click either.
  Drag(Screen({0, 0}), Screen({300, 0}), 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventsTest, NothingClicksWhenAnythingOnTheWaySaysNo) {
  const Vector2 centre = Screen({0, 0});
  button->SetInteractable(false);
  Tap(centre);
  button->SetInteractable(true);
  auto group = canvas->object().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Tap(centre);
  group->blocksRaycasts = true;
  group->SetInteractable(false);
  Step();
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabledColor);  // It looks disabled at once.
  Tap(centre);
  group->SetInteractable(true);
  events->SetEnabled(false);
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  events->SetEnabled(true);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  // A graphic drawn over it takes the hit, unless it is no ray-cast target.
  auto cover = Add<Image>("Cover", {0, 0}, {400, 400});
  Step();
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  cover->SetRaycastTarget(false);
  Tap(centre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, EventsBubbleUpToTheFirstHandlerAndFiltersCanRefuse) {
  auto icon = Add<Image>("Icon", {50, 0}, {40, 40}, &button->transform());
  Step();
  Tap(Screen({50, 0}));
  EXPECT_EQ(clicks, 1);
  button->object().AddComponent<RightHalfOnly>();
  Tap(Screen({-50, 0}));
  EXPECT_EQ(clicks, 1);
  Tap(Screen({50, 0}));
  EXPECT_EQ(clicks, 2);
  (void)icon;
}

TEST_F(EventsTest, PressReleaseEnterExitAndDragArriveInOrder) {
  std::vector<std::string> log;
  auto outer = Add<Image>("Outer", {0, 200}, {300, 300});
  auto inner = Add<Image>("Inner", {0, 0}, {100, 100}, &outer->transform());
  for (auto* object : {&outer->object(), &inner->object()}) object->AddComponent<Recorder>()->log = &log;
  Step();
  Tap(Screen({0, 200}));
  EXPECT_THAT(log, ElementsAre("Inner:enter", "Outer:enter", "Inner:down", "Inner:up", "Inner:click1",
                               "Inner:exit", "Outer:exit"));
  log.clear();
  Tap(Screen({0, 200}));  // Soon after: a second click.
  EXPECT_EQ(log[4], "Inner:click2");
  log.clear();
  Step(30);  // Long enough after the last one for a single click.
  // Within the threshold a move is no drag; beyond it the drag begins, moves and ends, without a click.
  Drag(Screen({0, 200}), Screen({5, 200}), 2);
  EXPECT_THAT(log, ElementsAre("Inner:enter", "Outer:enter", "Inner:down", "Inner:up", "Inner:click1",
                               "Inner:exit", "Outer:exit"));
  log.clear();
  // A drag of the pressed object itself still ends in a click; handlers that mind check `dragging`.
  Drag(Screen({0, 200}), Screen({40, 200}), 4);
  EXPECT_THAT(log, ElementsAre("Inner:enter", "Outer:enter", "Inner:down", "Inner:begin", "Inner:drag",
                               "Inner:up", "Inner:click2", "Inner:end", "Inner:exit", "Outer:exit"));
  log.clear();
  // Leaving the inner one while dragging exits it alone.
  Drag(Screen({0, 200}), Screen({100, 200}), 4, false);
  EXPECT_THAT(log, testing::Contains("Inner:exit"));
  EXPECT_THAT(log, testing::Not(testing::Contains("Outer:exit")));
  Input::PostTouch(0, TouchPhase::kEnded, Screen({100, 200}));
  Step();
  // The wheel scrolls what lies under the pointer.
  log.clear();
  Input::PostHover(Screen({0, 200}));
  Input::PostWheel(2);
  Step();
  EXPECT_THAT(log, ElementsAre("Inner:scroll2"));
}

TEST_F(EventsTest, SwitchingTheEventSystemOffReleasesAPress) {
  std::vector<std::string> log;
  button->object().AddComponent<Recorder>()->log = &log;
  Input::PostTouch(0, TouchPhase::kBegan, Screen({0, 0}));
  Step();
  events->SetEnabled(false);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, 0}));
  Step();
  EXPECT_THAT(log, ElementsAre("Button:enter", "Button:down", "Button:up", "Button:exit"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventsTest, AHandlerMayDestroyWhatIsBeingPressed) {
  button->onClick.AddListener([this] { DestroyImmediate(&button->object()); });
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button);
  Tap(Screen({0, 0}));
  // Destroyed at the end of a frame, after the canvas was built: the next press finds nothing.
  auto other = Add<Image>("Other", {0, 0}, {100, 100})->object().AddComponent<Button>();
  Step();
  Destroy(&other->object());
  Step();
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, ScriptsListenToButtonsAndReadTheirState) {
  SetGlobal("button", button.get());
  Lua("clicked = 0; button.onClick:AddListener(function() clicked = clicked + 1 end)");
  Tap(Screen({0, 0}));
  Lua(R"(
    assert(clicked == 1)
    assert(button.interactable and Engine.EventSystem.current ~= nil)
    assert(button.transition == Engine.Transition.ColorTint)
    local at = Engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(button.transform, Engine.Vector2(300, 490))
    assert(at.x == 30 and at.y == 10, tostring(at))
    button.interactable = false
  )");
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(LuaError("button.interactable = 'yes'"), testing::HasSubstr("interactable"));
}

}  // namespace
}  // namespace wolf::test
