/*
 * Drives the toggle, slider, dropdown and input field as a player, a script or authored content
 * would, and checks what they report and show. A test builds its controls under the fixture's
 * canvas, hooks a listener that writes to a local, and runs frames with Step so that layout and
 * hit testing see the new objects. Input then goes in as taps, drags, keys or text at screen
 * points, where Screen turns an offset from the canvas centre into pixels. Checks look at both the
 * control's value and the graphics it drives, since either could go stale alone.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
  auto group = SceneObject::Create("Group", &canvas->transform())->AddComponent<ToggleGroup>();
  // Toggles stand 100 apart and are 80 wide, so a tap at x = 200 can hit only the third.
  std::vector<Ref<Toggle>> toggles;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    auto toggle = Add<Image>("Toggle", {i * 100.0f, 0}, {80, 80})->object().AddComponent<Toggle>();
    // Sets the starting state silently and before the group is joined, so exactly one toggle is on
    // when the group begins to watch them.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener(
        [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(toggle);
  }
  // The mark is a child lying over the toggle's centre, so taps there also rely on events bubbling
  // up to the toggle.
  auto check = Add<Image>("Check", {0, 0}, {20, 20}, &toggles[2]->transform());
  toggles[2]->graphic = check;
  Step();
  Tap(Screen({200, 0}));
  // The order matters: the toggle that gives way reports off before the new one reports on.
  EXPECT_THAT(heard, ElementsAre("0-", "2+"));
  Tap(Screen({200, 0}));  // The last one on stays on.
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(heard.size(), 2u);
  // The mark fades rather than switching, so its alpha is read after the fade has had time to end.
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(check->tint().a, 1);
  // With this set, the same tap that was refused above turns the last toggle off.
  group->allowSwitchOff = true;
  Tap(Screen({200, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(check->tint().a, 0);  // The check mark faded out.
}

TEST_F(ControlsTest, ASliderFollowsTheFingerAndClampsItsValue) {
  auto slider = Add<Image>("Slider", {0, 0}, {200, 20})->object().AddComponent<Slider>();
  // Fill and handle are placed by their anchors, which the slider moves as fractions of its own
  // rectangle.
  auto fill = Add<Image>("Fill", {0, 0}, {0, 0}, &slider->transform());
  auto handle = Add<Image>("Handle", {0, 0}, {20, 20}, &slider->transform());
  slider->SetFillRect(&fill->rectTransform());
  slider->SetHandleRect(&handle->rectTransform());
  slider->SetMaxValue(10);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });
  Step();
  // A press sets the value at once, without the drag threshold; the drag goes on past the end.
  Drag(Screen({-50, 0}), Screen({300, 0}), 4);
  // The slider spans -50 - 50 to 100, so x = -50 lies a quarter along: 0.25 * 10 = 2.5.
  EXPECT_FLOAT_EQ(heard.front(), 2.5f);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->rectTransform().anchorMax().x, 1);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // 3.4 is rounded to 3 before the handle moves, hence 3 / 10 and not 0.34.
  EXPECT_FLOAT_EQ(handle->rectTransform().anchorMin().x, 0.3f);
  slider->SetDirection(SliderDirection::kRightToLeft);
  // Turning the direction mirrors the handle, 1 - 0.3, while the value stays 3.
  EXPECT_FLOAT_EQ(handle->rectTransform().anchorMin().x, 0.7f);
  // Bounds that meet or cross are no fault.
  slider->SetMaxValue(-5);
  EXPECT_FLOAT_EQ(slider->value(), 0);  // Kept between them.
  // With 0 and -5 as bounds the fraction still has to be a plain number, and it is 0.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(ControlsTest, ADropdownOpensItsListAndTakesAChoice) {
  auto dropdown = Add<Image>("Dropdown", {0, 200}, {200, 40})->object().AddComponent<Dropdown>();
  auto caption = Add<Text>("Caption", {0, 0}, {200, 40}, &dropdown->transform());
  auto list = Add<Image>("Template", {0, -100}, {200, 150}, &dropdown->transform());
  auto item = Add<Image>("Item", {0, 50}, {200, 40}, &list->transform())->object().AddComponent<Toggle>();
  auto label = Add<Text>("Label", {0, 0}, {200, 40}, &item->transform());
  // The template stays hidden; opening the dropdown shows a separate object named "Dropdown List",
  // with one row for each option.
  list->object().SetActive(false);
  dropdown->templateRect = &list->rectTransform();
  dropdown->captionText = caption;
  dropdown->itemText = label;
  dropdown->AddOptions(std::vector<std::string>{"Grey", "Arctic", "Red"});
  // No option has index -1, so a later 2 proves that the listener ran.
  int chosen = -1;
  dropdown->onValueChanged.AddListener([&](int value) { chosen = value; });
  Step();
  EXPECT_EQ(caption->text(), "Grey");
  Tap(Screen({0, 200}));
  ASSERT_TRUE(dropdown->isExpanded());
  const auto rows = SceneObject::Find("Dropdown List")->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1]->object().GetComponentInChildren<Text>()->text(), "Arctic");
  // The row of the current value, 0 here, comes up already on.
  EXPECT_TRUE(rows[0]->isOn());
  // Set the rows apart, then choose the third.
  auto& third = static_cast<RectTransform&>(rows[2]->transform());
  third.SetAnchoredPosition({0, -300});
  // Runs a frame so that the moved row is where the tap will look for it.
  Step();
  // On this canvas world positions are screen pixels, so the row's position can be tapped as it
  // is.
  Tap(Vector2(third.position()));
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption->text(), "Red");
  EXPECT_FALSE(dropdown->isExpanded());
  // Pressing outside an open list only closes it.
  Tap(Screen({0, 200}));
  Step();
  Tap(Screen({0, -400}));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(chosen, 2);
  // Three options give indices 0 to 2, so 7 leaves the value at the last one.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2);
}

// A script clears a text with nil as with "": a label's, an input field's and an option's. Where nil is
// no value that anyone clears (a size, an object's name, a required object) it stays an error.
TEST_F(ControlsTest, ScriptsClearTextsWithNilAndNothingElse) {
  auto field = Add<Image>("Field", {0, 0}, {300, 50})->object().AddComponent<InputField>();
  field->textComponent = Add<Text>("Text", {0, 0}, {300, 50}, &field->transform());
  std::vector<std::string> changed;
  field->onValueChanged.AddListener([&](const std::string& text) { changed.push_back(text); });
  auto label = Add<Text>("Label", {0, 100}, {300, 50});
  SetGlobal("field", field.get());
  SetGlobal("label", label.get());
  Lua("label.text = 'the pack'");
  // Builds the meshes now, without running a frame.
  Canvas::ForceUpdateCanvases();
  // Eight characters at four vertices each; the space gets a quad as well.
  EXPECT_EQ(label->mesh().vertices.size(), 4u * 8);
  Lua(R"(
    label.text = nil
    assert(label.text == "")
    field.text = "den"
    field.text = nil
    assert(field.text == "" and field.textComponent.text == "")
    field:SetTextWithoutNotify("river")
    field:SetTextWithoutNotify(nil)
    assert(field.text == "")
    local option = Engine.OptionData("ridge")
    option.text = nil
    assert(option.text == "")
  )");
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(label->mesh().vertices.empty());
  // Clearing with nil reports an empty string like any other change, while both
  // SetTextWithoutNotify calls stay silent.
  EXPECT_THAT(changed, ElementsAre("den", ""));

  // Pairs a script with a part of the error it must raise.
  const std::pair<const char*, const char*> refused[] = {
      {"label.fontSize = nil", "Text.fontSize: expected number, got nil"},
      {"label.sceneObject.name = nil", "expected string, got nil"},
      {"Engine.RectTransformUtility.RectangleContainsScreenPoint(nil, Engine.Vector2(0, 0))",
       "expected RectTransform, got nil"},
  };
  for (const auto& [source, message] : refused) EXPECT_THAT(LuaError(source), HasSubstr(message)) << source;
  // The refused assignment left the old name in place.
  EXPECT_EQ(label->object().name(), "Label");
}

TEST_F(ControlsTest, AnInputFieldTakesTypedTextWhileFocused) {
  auto field = Add<Image>("Field", {0, 0}, {300, 50})->object().AddComponent<InputField>();
  field->textComponent = Add<Text>("Text", {0, 0}, {300, 50}, &field->transform());
  field->placeholder = Add<Text>("Hint", {0, 0}, {300, 50}, &field->transform());
  field->SetCharacterLimit(8);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
  Step();
  // Text typed while nothing has the focus is dropped, not kept for the field that gets it next.
  Input::PostText("ignored");
  Step();
  EXPECT_EQ(field->text(), "");
  Tap(Screen({0, 0}));
  EXPECT_TRUE(field->isFocused());
  Input::PostText("狼 pack");
  Step();
  EXPECT_EQ(field->text(), "狼 pack");
  EXPECT_FALSE(field->placeholder->enabled());
  // The caret stands after the last character, and blinks.
  ASSERT_TRUE(field->caret());
  const auto& glyphs = field->textComponent->mesh().vertices;
  // Counting back three from the end gives the second corner of the last glyph's quad. Mesh
  // positions are relative to the text's centre, which lies at x = 270 on the screen.
  EXPECT_NEAR(field->caret()->rectTransform().position().x, glyphs[glyphs.size() - 3].position.x + 270, 2);
  EXPECT_TRUE(field->caret()->object().activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(field->caret()->object().activeSelf());
  // From the end of "狼 pack", two steps left put the caret between "a" and "c". Backspace takes
  // the "a", Home goes to the front and Delete takes 狼, leaving " pck" with the caret before the
  // space.
  for (const Key key : {Key::kLeft, Key::kLeft, Key::kBackspace, Key::kHome, Key::kDelete}) {
    Input::PostKey(key, true);
    Input::PostKey(key, false);
  }
  // Five keys, each pressed and released, make ten strokes and so need ten frames.
  Step(10);  // The host hands on one stroke a frame.
  Input::PostText("wolves and more");
  Step();
  // Four characters remain and the limit is 8, so only "wolv" of the new text fits, put in at the
  // caret.
  EXPECT_EQ(field->text(), "wolv pck");  // "a" and 狼 deleted, then cut at the limit.
  EXPECT_EQ(field->textComponent->text(), "wolv pck");
  Input::PostKey(Key::kEnter, true);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(field->caret()->object().activeSelf());
  EXPECT_THAT(ended, ElementsAre("wolv pck"));
  field->contentType = ContentType::kIntegerNumber;
  // Letters are dropped, and a minus counts only at the front, so the last one goes too.
  field->SetText("-12ab3-");
  EXPECT_EQ(field->text(), "-123");
  field->contentType = ContentType::kPassword;
  field->SetText("den");
  // The label shows one star for each character.
  EXPECT_EQ(field->textComponent->text(), "***");
  // A press elsewhere ends the edit.
  Tap(Screen({0, 0}));
  Tap(Screen({0, 300}));
  EXPECT_FALSE(field->isFocused());
  // One end came from Enter and one from the press outside; the SetText calls between them added
  // none.
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace wolf::test

namespace wolf::test {
namespace {

// The unnamed namespace reopened above is the same one within this source, so the fixture declared
// earlier is still in reach.
TEST_F(ControlsTest, PanelsComeFromContentAndWorkAsAuthored) {
  const auto panel = Spawn(R"(Object { name = "Panel",
    Canvas { sortingOrder = 3 }, GraphicRaycaster {},
    CanvasScaler { uiScaleMode = "ScaleWithScreenSize", referenceResolution = { 750, 1334 } },
    Object { name = "Title", RectTransform { sizeDelta = { 300, 60 } },
      Text { text = "Howl", fontSize = 30, alignment = "MiddleCenter", color = "#ffcc00" } },
    Object { name = "Go", RectTransform { anchoredPosition = { 0, -200 }, sizeDelta = { 200, 80 } },
      Image { color = "#336699" }, Button { transition = "None" } },
    Object { name = "Volume", RectTransform { anchoredPosition = { 0, 200 }, sizeDelta = { 300, 30 } },
      Slider { minValue = 0, maxValue = 10, wholeNumbers = true, value = 7, fillRect = "./Fill" },
      Object { name = "Fill", RectTransform {}, Image {} } } })");
  Step();
  const auto title = SceneObject::Find("Panel/Title")->GetComponent<Text>();
  EXPECT_EQ(title->text(), "Howl");
  EXPECT_EQ(title->alignment(), TextAnchor::kMiddleCenter);
  // Four glyphs, each two triangles of three indices.
  EXPECT_EQ(title->mesh().indices.size(), 4u * 6);
  const auto slider = SceneObject::Find("Panel/Volume")->GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 7);
  // The path "./Fill" was resolved to the child, although the slider is written before it; 7 of 10
  // puts the anchor at 0.7.
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.7f);
  const auto go = SceneObject::Find("Panel/Go")->GetComponent<Button>();
  int clicks = 0;
  go->onClick.AddListener([&] { ++clicks; });
  // 200 units below the centre, at the scale of 540 / 750.
  Tap({270, 480 - 200 * 0.72f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel->GetComponent<Canvas>()->renderOrder(), 3);
}

}  // namespace
}  // namespace wolf::test
