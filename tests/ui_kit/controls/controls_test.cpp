/*
 * Checks the kit's controls by building each on a test canvas, driving it with touches, C++
 * setters or Lua, and reading the result from both sides. Callbacks set from Lua write what they
 * hear into Lua globals, which later chunks of the same test assert on, so the order of the chunks
 * matters. Input is posted first and takes effect in the frames that Step, Tap or Drag run. Where
 * a check follows a setter with no frame between, the control has to act inside the setter itself.
 */
#include "engine/ui/ui_fixture.h"
#include "ui_kit/controls/slider_component.h"
#include "ui_kit/controls/swipe_and_circle.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/controls/t_selectables.h"
#include "ui_kit/controls/tab_group.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

class KitControlsTest : public UiTest {
 protected:
  // Puts T on the same object as a new Image, so the control has a graphic and a rectangle of the
  // given size. The Ref returned is to T, not to the Image.
  template <class T>
  Ref<T> Control(std::string name, Vector2 position, Vector2 size = {120, 60}, Transform* parent = nullptr) {
    return Add<Image>(std::move(name), position, size, parent)->object().template AddComponent<T>();
  }
};

TEST_F(KitControlsTest, AButtonReportsOnlyRealChangesAndDropsItsListenersWhenDestroyed) {
  const auto button = Control<TButton>("Button", {0, 0});
  SetGlobal("button", button.get());
  Step();
  // Setting a value the button already has, such as the first warning = false or interactable =
  // true, adds nothing to heard. The listener is kept in a local because RemoveListener must be
  // given the same function that was added. Without a label the text reads as empty and a write to
  // it is dropped.
  Lua(R"(
    heard = {}
    button.warningChanged:AddListener(function(on) heard[#heard + 1] = "warning " .. tostring(on) end)
    local listener = function(on) heard[#heard + 1] = "interactable " .. tostring(on) end
    button.interactableChanged:AddListener(listener)
    button.onClick:AddListener(function() heard[#heard + 1] = "click" end)
    assert(button.text == "")
    button.text = "ignored"
    assert(button.text == "")
    button.warning = false
    button.warning = true
    button.warning = true
    button.interactable = true
    button.interactable = false
    assert(table.concat(heard, ",") == "warning true,interactable false")
    button.interactable = true
    button.interactableChanged:RemoveListener(listener)
    button.interactable = false
    button.interactable = true
  )");
  // The script left the button interactable, so the tap clicks. The third entry was heard before
  // the listener's removal; the two changes after it left no trace.
  Tap(Screen({0, 0}));
  Lua(R"(assert(table.concat(heard, ",") == "warning true,interactable false,interactable true,click"))");
  // Once a label is assigned, the text property reads and writes through it.
  button->label = Add<TText>("Label", {0, 0}, {120, 60}, &button->transform());
  Lua(R"(button.text = "Hunt"; assert(button.text == "Hunt" and button.label.text == "Hunt"))");
  // Two Lua listeners are still attached here, so destruction has to cope with live script
  // callbacks.
  Destroy(button.get());
  Step();
  EXPECT_TRUE(button.isDestroyed());
}

TEST_F(KitControlsTest, AHoverButtonFollowsTheFingerInsideItsCanvasAndNeverClicksOnADrag) {
  const auto button = Control<THoverButton>("Hover", {0, 0}, {100, 100});
  SetGlobal("button", button.get());
  Lua(R"(
    clicks, restores, pressures = 0, 0, {}
    button.onClick:AddListener(function() clicks = clicks + 1 end)
    button.restoreEvent = function() restores = restores + 1 end
    button.pressureChange = function(p) pressures[#pressures + 1] = p end
  )");
  Step();
  // Pressure is told as a share of 0.8 of the strongest press: 0.4 / 0.8 = 0.5. The moves below
  // press at 1, which would give 1.25 but is told as 1.
  Input::PostTouch(0, TouchPhase::kBegan, Screen({0, 0}), 0.4f);
  Step();
  EXPECT_EQ(button->status, 1);
  Lua("assert(#pressures == 1 and math.abs(pressures[1] - 0.5) < 1e-6)");
  // Dragged far to the right, it stops at the canvas's edge: 540 / 2 - 100 / 2.
  for (int i = 1; i <= 8; ++i) {
    Input::PostTouch(0, TouchPhase::kMoved, Screen({i * 50.0f, 0}), 1);
    Step();
  }
  EXPECT_FLOAT_EQ(static_cast<RectTransform&>(button->transform()).anchoredPosition().x, 220);
  // The finger lifts at 400, well outside the button held at 220. The release must still reach the
  // button to reset its status, and it counts as the end of a drag, not as a click.
  Input::PostTouch(0, TouchPhase::kEnded, Screen({400, 0}));
  Step();
  EXPECT_EQ(button->status, 0);
  Lua("assert(clicks == 0 and restores >= 1 and pressures[2] == 1)");
  Tap(Screen({220, 0}));
  Lua("assert(clicks == 1)");

  // Dragged by a second finger while the first rests elsewhere, it follows the finger that drags it.
  Input::PostTouch(0, TouchPhase::kBegan, Screen({-200, 300}));
  // Finger 1 lands on the button's centre, so the button's position should equal the finger's:
  // after four moves, 220 - 4 x 40 = 60 and -4 x 20 = -80. Following finger 0 would pull it
  // towards (-200, 300) instead.
  Input::PostTouch(1, TouchPhase::kBegan, Screen({220, 0}));
  Step();
  for (int i = 1; i <= 4; ++i) {
    Input::PostTouch(1, TouchPhase::kMoved, Screen({220 - i * 40.0f, -i * 20.0f}));
    Step();
  }
  EXPECT_THAT(static_cast<RectTransform&>(button->transform()).anchoredPosition(),
              IsNear(Vector2(60, -80), 0.01f));
  Input::PostTouch(1, TouchPhase::kEnded, Screen({60, -80}));
  Input::PostTouch(0, TouchPhase::kEnded, Screen({-200, 300}));
  Step();
}

TEST_F(KitControlsTest, ATabGroupNumbersItsActiveChildrenAndSelectsByTap) {
  const auto group = SceneObject::Create("Tabs", &canvas->transform())->AddComponent<RectTransform>();
  std::vector<Ref<SceneObject>> pages;
  for (int i = 0; i < 3; ++i) {
    const auto tab =
        Control<TButton>("Tab" + std::to_string(i), {i * 150.0f - 150, 0}, {120, 60}, group.get());
    auto marks = tab->object().AddComponent<TabBtn>();
    marks->selectState = SceneObject::Create("On", &tab->transform());
    marks->unSelectState = SceneObject::Create("Off", &tab->transform());
    pages.push_back(SceneObject::Create("Page" + std::to_string(i), &canvas->transform()));
  }
  // Switched off before the group is added, the middle child gets no number: Tab0 becomes tab 1
  // and Tab2 becomes tab 2. The pages are listed by those numbers, so the middle page is left out.
  group->GetChild(1).object().SetActive(false);
  const auto tabs = group->object().AddComponent<TabGroup>();
  tabs->ctrlPage = true;
  tabs->pages = {pages[0], pages[2]};
  SetGlobal("tabs", tabs.get());
  Step();
  // Nothing is selected at first, which reads as 0. The check refuses tab 1 while allowFirst is
  // unset, since the expression then yields nil.
  Lua(R"(
    chosen = {}
    tabs.onTabBtn = function(i) chosen[#chosen + 1] = i end
    tabs.preCheckEvent = function(i) return i ~= 1 or allowFirst end
    assert(tabs.curIdx == 0 and tabs:GetTabBtn(2).sceneObject.name == "Tab2")
  )");
  Tap(Screen({150, 0}));  // The third child is tab 2.
  Lua(R"(assert(tabs.curIdx == 2 and chosen[1] == 2))");
  EXPECT_TRUE(pages[2]->activeSelf());
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_FALSE(
      tabs->GetTabBtn(2)->object().GetComponent<TButton>()->enabled());  // A selected tab does not click.
  EXPECT_TRUE(SceneObject::Find("Tab2/On")->activeSelf());
  Tap(Screen({-150, 0}));  // Refused by the check.
  // With two tabs, 0 and 4 are out of range and leave the selection alone. ShowItem selects
  // without calling onTabBtn, so chosen does not grow, whereas the tap that follows does add to
  // it.
  Lua(R"(
    assert(tabs.curIdx == 2 and #chosen == 1)
    allowFirst = true
    tabs.curIdx = 0
    tabs.curIdx = 4
    assert(tabs.curIdx == 2 and #chosen == 1)
    tabs:ShowItem(1)
    assert(tabs.curIdx == 1 and #chosen == 1)
  )");
  Tap(Screen({150, 0}));
  Lua("assert(tabs.curIdx == 2 and chosen[2] == 2)");
  EXPECT_THAT(LuaError("tabs:GetTabBtn(3)"), testing::HasSubstr("no tab 3"));
}

TEST_F(KitControlsTest, AToggleShowsOneOfItsTwoChildren) {
  const auto toggle = Control<TToggle>("Toggle", {0, 0});
  // The children are created after the toggle was added, so it cannot depend on finding them at
  // that moment.
  for (const char* name : {"ctrl", "unselect", "select"}) SceneObject::Create(name, &toggle->transform());
  Step();
  const auto shown = [&] { return toggle->transform().Find("select")->object().activeSelf(); };
  EXPECT_TRUE(shown());
  Tap(Screen({0, 0}));
  EXPECT_FALSE(shown());
  EXPECT_TRUE(toggle->transform().Find("unselect")->object().activeSelf());
  // Without its children it is a plain toggle.
  const auto plain = Control<TToggle>("Plain", {0, 200});
  Step();
  // A toggle starts switched on, so a single tap turns this one off.
  Tap(Screen({0, 200}));
  EXPECT_FALSE(plain->isOn());
}

TEST_F(KitControlsTest, SlidersMoveTheirFollowerAndMask) {
  const auto slider = Control<TSlider>("Slider", {0, 0}, {200, 20});
  slider->follow = &Add<Image>("Knob", {0, 0}, {20, 20}, &slider->transform())->rectTransform();
  slider->mask = slider->follow;
  slider->SetMaxValue(10);
  // The follower sits at the value's share of the width: 2.5 / 10 x 200 = 50.
  slider->SetValue(2.5f);
  Step();
  EXPECT_FLOAT_EQ(slider->follow->anchoredPosition().x, 50);
  // With minimum and maximum both 0 the share would be 0 / 0; the follower must go to 0 rather
  // than to NaN.
  slider->SetMaxValue(0);  // Bounds that meet.
  Step();
  EXPECT_FLOAT_EQ(slider->follow->anchoredPosition().x, 0);

  const auto masked = Control<TSliderMask>("Masked", {0, 200}, {200, 20});
  masked->mask = &Add<Image>("Mask", {0, 0}, {200, 20}, &masked->transform())->rectTransform();
  masked->follow = &Add<Image>("Inner", {0, 0}, {200, 20}, &masked->mask->transform())->rectTransform();
  masked->SetMaxValue(4);
  // At a quarter full, the mask slides left by the empty three quarters, 0.75 x 200 = 150. Its
  // child moves right by as much, so the picture stays in place while the mask uncovers part of
  // it.
  masked->SetValue(1);
  EXPECT_FLOAT_EQ(masked->mask->anchoredPosition().x, -150);
  EXPECT_FLOAT_EQ(masked->follow->anchoredPosition().x, 150);
  EXPECT_FLOAT_EQ(masked->value(), 1);
}

TEST_F(KitControlsTest, AProgressBarRunsItsLevelUpsThenStops) {
  const auto bar = Control<TSlider>("Bar", {0, 0}, {200, 20});
  const auto progress =
      SceneObject::Create("Progress", &canvas->transform())->AddComponent<SliderComponent>();
  progress->slider = bar;
  progress->progressText = Add<Text>("Label", {0, 50}, {200, 40});
  bar->SetMaxValue(100);
  bar->SetValue(50);
  SetGlobal("progress", progress.get());
  Step();
  // The run goes from 50 to 100, then from 0 to 100, then from 0 to 30. It passes the top twice,
  // and each pass calls the function once.
  Lua(R"(
    wraps = 0
    progress:LevelUpAnim(30, 0, 100, 2, function() wraps = wraps + 1 end)
  )");
  EXPECT_FLOAT_EQ(progress->speed, 360);  // (2 x 100 + 30 - 50) / 0.5
  std::vector<float> values;
  // A targetValue below 0 means that no run is under way. The limit of 60 frames ends the loop
  // even if the bar never arrives.
  for (int i = 0; i < 60 && progress->targetValue >= 0; ++i) {
    Step();
    values.push_back(bar->value());
  }
  Lua("assert(wraps == 2)");
  EXPECT_FLOAT_EQ(bar->value(), 30);
  EXPECT_FLOAT_EQ(progress->targetValue, -1);
  EXPECT_NEAR(static_cast<float>(values.size()) / 60, 0.5f, 0.05f);  // 180 units at 360 a second.
  EXPECT_EQ(progress->progressText->text(), "30%");
  // Direct: at once, with the callback; the same while the object is inactive, even tweening.
  Lua(R"(
    direct = 0
    progress:LevelUpDir(45.6, 0, 100, function() direct = direct + 1 end)
    assert(direct == 1 and math.abs(progress.value - 45.6) < 1e-4)
  )");
  EXPECT_EQ(progress->progressText->text(), "46%");
  progress->progressType = ProgressType::kProgress;
  progress->isTween = true;
  progress->object().SetActive(false);
  // The slider clamps the value to 100, but the label shows the number that was asked for,
  // shortened. An inactive object gets no frames to tween in, so the value has to be set at once.
  progress->SetValue(12345);
  EXPECT_FLOAT_EQ(bar->value(), 100);  // Within the slider's bounds.
  EXPECT_EQ(progress->progressText->text(), "12.3k/100");
  // No time to run in, or no range: no NaN, and the bar ends at once.
  progress->object().SetActive(true);
  // The speed is a distance divided by this time, so 0 must skip the run.
  progress->timeGap = 0;
  progress->SetValue(20);
  EXPECT_FLOAT_EQ(bar->value(), 20);
  bar->SetMaxValue(0);
  // The percent label divides by the range, which is now 0, and must still print a number.
  progress->progressType = ProgressType::kPercent;
  progress->SetValue(0);
  EXPECT_EQ(progress->progressText->text(), "0%");
}

TEST_F(KitControlsTest, ShortNumbers) {
  // The size is judged without the sign, so -12345 shortens as 12345 does and -50 stays whole.
  // Shortened numbers keep one decimal: 12345 / 1000 gives 12.3k.
  const std::vector<std::pair<float, std::string>> cases{
      {9999, "9999"}, {12345, "12.3k"}, {2500000, "2.5m"}, {-12345, "-12.3k"}, {-50, "-50"}, {0, "0"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(SliderComponent::ShortNumber(n), text) << n;
}

TEST_F(KitControlsTest, ASwipeFiresPastItsThresholdAndACircleLayoutSpreadsItsChildren) {
  const auto swipe = Add<TSwipGraphic>("Swipe", {0, 0}, {540, 960});
  // A sensity of 0 is not usable as it stands; the control replaces it with 10, which makes the
  // threshold a tenth of the 540 pixel width.
  swipe->sensity = 0;
  SetGlobal("swipe", swipe.get());
  Lua("swipes = {}; swipe.swipAction = function(d) swipes[#swipes + 1] = d.x end");
  Step();
  Drag(Screen({0, 0}), Screen({-50, 0}), 5);  // 50 of 54 pixels: not a swipe.
  EXPECT_FLOAT_EQ(swipe->sensity, 10);
  // 120 pixels pass the threshold of 54. The script receives a direction, -1 for left, not the
  // distance.
  Drag(Screen({0, 0}), Screen({-120, 0}), 5);
  Lua("assert(#swipes == 1 and swipes[1] == -1)");

  const auto layout = SceneObject::Create("Arc", &canvas->transform());
  for (int i = 0; i < 3; ++i) SceneObject::Create("Child", &layout->transform());
  // Added after the children, the component must place them without waiting for a frame. The
  // middle one stays at the origin and the first goes to the right. A rise of 0.25 at 10 across
  // matches a circle of radius 200: 200 - sqrt(200² - 10²) is about 0.25.
  layout->AddComponent<TiledCircleLayOut>();
  EXPECT_THAT(layout->transform().GetChild(1).localPosition(), IsNear(Vector3(0, 0, 0)));
  EXPECT_THAT(layout->transform().GetChild(0).localPosition(), IsNear(Vector3(10, 0.25f, 0), 0.01f));
  EXPECT_THAT(layout->transform().GetChild(2).localPosition(), IsNear(Vector3(-10, 0.25f, 0), 0.01f));
}

TEST_F(KitControlsTest, ADropdownTakesItsOptionsFromAScript) {
  const auto dropdown = Control<TDropdown>("Dropdown", {0, 0});
  SetGlobal("dropdown", dropdown.get());
  // The Lua array becomes option entries in the same order, so Lua's second string is options[1]
  // here.
  Lua(R"(dropdown:AddOptions({ "Grey", "Arctic" }))");
  ASSERT_EQ(dropdown->options.size(), 2u);
  EXPECT_EQ(dropdown->options[1].text, "Arctic");
}

}  // namespace
}  // namespace wolf::test
