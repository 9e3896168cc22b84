/*
 * Spawns each widget from a short object description, drives it through script calls, taps and
 * stepped time, and compares the label text, values or pixels that result. The fixtures share one
 * pattern: build the canvas, find the widget, hand it to Lua as a global, and use callbacks that
 * count or record, so that one that is missing or comes twice is noticed. The typewriter tests
 * lean on exact times and the mask tests on a fixed window size, so a change to either shifts the
 * expected numbers. The version text is checked through a static function and needs no scene.
 */
#include "engine/host/application.h"
#include "engine/image/bitmap.h"
#include "engine/scene/time.h"
#include "engine/ui/slider.h"
#include "support/engine_test.h"
#include "ui_behaviours/widgets/screen_mask.h"
#include "ui_behaviours/widgets/show_version_text.h"
#include "ui_behaviours/widgets/typewriter_effect.h"
#include "ui_behaviours/widgets/ui_slider_input.h"
#include "ui_kit/animation/graphic_tweens.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

class TypewriterTest : public EngineTest {
 protected:
  TypewriterTest() {
    const auto canvas = Spawn(
        "Object { name = 'Canvas', Canvas {}, Object { name = 'Line', TText {}, TypewriterEffect {} } }");
    typer = SceneObject::Find("Line")->GetComponent<TypewriterEffect>();
    label = typer->object().GetComponent<TText>();
    SetGlobal("typer", typer.get());
    Lua("finished = 0; typer.onFinish = function() finished = finished + 1 end");
  }
  // The label after each frame until the reveal ends.
  std::vector<std::string> Reveal(const std::string& text) {
    typer->SetFullText(text);
    typer->Restart();
    // The first entry is the text right after Restart, before any frame. Later entries are added
    // only when the text differs from the last one, so frames without a new character do not show
    // up.
    std::vector<std::string> shown{label->text()};
    // The limit of 600 frames keeps a reveal that does not end from hanging the test.
    for (int frame = 0; frame < 600 && typer->isActive(); ++frame) {
      Step();
      if (label->text() != shown.back()) shown.push_back(label->text());
    }
    return shown;
  }

  Ref<TypewriterEffect> typer;
  Ref<TText> label;
};

TEST_F(TypewriterTest, CharactersComeAtTheRateInUnscaledTime) {
  Time::SetTimeScale(0.25f);
  Lua("typer:SetFullText('hello'); typer:Restart()");
  EXPECT_EQ(label->text(), "h") << "the first shows at once";
  // At 15 characters a second, 0.25 s brings 3.75, so three join the first: "hell". At 0.3 s it is
  // 4.5, and the fifth is there. If the time scale of 0.25 applied, none would have joined yet.
  StepSeconds(0.25f);
  EXPECT_EQ(label->text(), "hell");
  Lua("assert(typer.isActive and finished == 0)");
  StepSeconds(0.05f);
  EXPECT_EQ(label->text(), "hello");
  StepSeconds(0.5f);
  Lua("assert(not typer.isActive and finished == 1)");

  // The rate is the length over the time, 30 / 2 = 15, so a time of 0 is refused.
  Lua("typer:SetFullTextWithTime(string.rep('x', 30), 2); assert(typer.charsPerSecond == 15)");
  EXPECT_NE(LuaError("typer:SetFullTextWithTime('x', 0)").find("above 0"), std::string::npos);
}

TEST_F(TypewriterTest, FinishAndResetSpeedUpARevealUnderWay) {
  // Long enough to be unfinished at the higher rate: 0.1 s at 100 a second adds only about ten
  // characters to the first two or so.
  typer->SetFullText(std::string(40, 'a'));
  typer->Restart();
  StepSeconds(0.1f);
  // Finish does not show the rest at once; it raises the rate to 100 and lets the reveal run on.
  typer->Finish();
  EXPECT_EQ(typer->charsPerSecond, 100);
  const auto before = label->text().size();
  StepSeconds(0.1f);
  EXPECT_GT(label->text().size() - before, 4) << "15 a second would give one or two";

  typer->charsPerSecond = 15;
  // The text goes back to its first character, and the rate is raised here as well, from the 15
  // just set.
  typer->ResetToBeginning();
  EXPECT_EQ(label->text(), "a");
  EXPECT_EQ(typer->charsPerSecond, 100);
}

TEST_F(TypewriterTest, TagsStayClosedAndPairsWhole) {
  label->SetSupportRichText(true);
  // A step that stops inside the colour gets the closing tag added, so the label is not handed an
  // open colour. The tags themselves take no step of their own.
  EXPECT_THAT(Reveal("a<color=#ff0000>bc</color>d"),
              testing::ElementsAre("a", "a<color=#ff0000>b</color>", "a<color=#ff0000>bc</color>",
                                   "a<color=#ff0000>bc</color>d"));
  // U+1F43A is two UTF-16 units; the reveal never splits them.
  EXPECT_THAT(Reveal("a\xF0\x9F\x90\xBA"
                     "b"),
              testing::ElementsAre("a", "a\xF0\x9F\x90\xBA",
                                   "a\xF0\x9F\x90\xBA"
                                   "b"));
  TakeWarnings("no glyph");  // The label's font has no wolf face.
  // A text that ends with a tag finishes.
  Lua("finished = 0");
  // No character follows the last tag, so the end must not wait for one. The count was set to 0
  // just before, to cover this reveal alone.
  EXPECT_EQ(Reveal("x<b>y</b>").back(), "x<b>y</b>");
  Lua("assert(finished == 1 and not typer.isActive)");
  label->SetSupportRichText(false);
  EXPECT_EQ(Reveal("<b>").size(), 3) << "without rich text a tag is plain characters";
}

// Only the tags that the label takes as markup are skipped whole. Any other "<" is a character, so each
// step shows the start of the text as it stands, with the closing tag of an open colour appended.
TEST_F(TypewriterTest, OnlyTagsThatTheLabelKnowsAreSkipped) {
  label->SetSupportRichText(true);
  const std::string cases[] = {"a < b and c > d", "<x>1</x> <2", "if a<b then",
                               "<color=#ff0000>x</color> <size=3"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const auto shown = Reveal(text);
    EXPECT_EQ(shown.back(), text);
    for (const std::string& step : shown) {
      // A closing colour tag is 8 characters long and is cut only when the step is not itself a
      // start of the text. A tag that belongs to the text, as after the x in the last case, stays.
      const std::string_view bare = std::string_view(step).substr(
          0, step.ends_with("</color>") && !text.starts_with(step) ? step.size() - 8 : step.size());
      EXPECT_TRUE(text.starts_with(bare)) << step;
    }
  }
  EXPECT_EQ(Reveal("a < b and c > d").size(), 15u) << "one character a step";
  // The opening tag comes with the character after it, so three characters make three steps.
  EXPECT_THAT(Reveal("ab<i>c</i>"), testing::ElementsAre("a", "ab", "ab<i>c</i>"));
  // Tags side by side are skipped together: no step shows a piece of the second as text.
  EXPECT_THAT(Reveal("<b><i>x</i></b>y"), testing::ElementsAre("<b><i>x</b>", "<b><i>x</i></b>y"));
  EXPECT_THAT(Reveal("<color=#ff0000><b>go</b></color>"),
              testing::ElementsAre("<color=#ff0000><b>g</color>", "<color=#ff0000><b>go</color>",
                                   "<color=#ff0000><b>go</b></color>"));
}

// An empty text is shown whole at once: however the reveal starts, it ends at its first step, the label
// holds the empty text and onFinish is told once, so a script waiting on it goes on.
TEST_F(TypewriterTest, AnEmptyTextFinishesAtItsFirstStep) {
  // The routine starts while a longer text is still being typed and waits on into the cases below.
  // The flag waited turns true only if the routine gets to see the count leave 0.
  Lua(R"(
    typer:SetFullText('hello'); typer:Restart()
    waited = false
    Engine.StartRoutine(function()
      while finished == 0 do Engine.Wait(0) end
      waited = true
    end)
  )");
  // The two methods finish within the call, so they need no frame. Switching the component off and
  // on is given one frame to finish.
  const struct {
    const char* start;
    int steps;  // Frames before it must have finished.
  } cases[] = {{"typer:Restart()", 0},
               {"typer:ResetToBeginning()", 0},
               {"typer.enabled = false; typer.enabled = true", 1}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.start);
    Lua("finished = 0; typer:SetFullText('')");
    Lua(each.start);
    Step(each.steps);
    EXPECT_EQ(label->text(), "");
    Lua("assert(finished == 1, finished); assert(not typer.isActive)");
    // These frames would show a second onFinish, and they let the waiting routine see the count
    // before the next case sets it to 0 again.
    Step(3);
    Lua("assert(finished == 1, 'once')");
  }
  Lua("assert(waited)");
  EXPECT_EQ(Reveal("ab"), (std::vector<std::string>{"a", "ab"})) << "a text after it types as before";
}

class SliderInputTest : public EngineTest {
 protected:
  SliderInputTest() {
    // Taps go through the event system, and the raycaster on the canvas, to reach the two buttons.
    Spawn("Object { name = 'Events', EventSystem {} }");
    Spawn(R"(Object { name = 'Canvas', Canvas {}, GraphicRaycaster {},
      Object { name = 'Slider', Slider {} },
      Object { name = 'More', RectTransform { anchoredPosition = { 100, 0 } }, Image {}, Button {} },
      Object { name = 'Less', RectTransform { anchoredPosition = { -100, 0 } }, Image {}, Button {} },
      Object { name = 'Input', UISliderInput { slider = '../Slider', moreButton = '../More', lessButton = '../Less',
                                               addValue = 5, subValue = 2 } },
    })");
    input = SceneObject::Find("Input")->GetComponent<UISliderInput>();
    SetGlobal("input", input.get());
    Lua("heard = {}; input.funcValueChanged = function(v) table.insert(heard, v) end");
    Step();
  }
  Ref<UISliderInput> input;
};

TEST_F(SliderInputTest, TheValueStaysInRangeAndTheSliderFollows) {
  // The record is emptied last, so that it holds just what follows.
  Lua("input:SetRange(0, 10); input:SetValue(8); heard = {}");
  // The canvas centre is at (270, 480) and the More button 100 to its right. 8 + 5 = 13 is cut to
  // the maximum, so 10 is both stored and reported.
  Tap({270 + 100, 480});
  Lua("assert(input.value == 10 and #heard == 1 and heard[1] == 10)");
  const auto slider = SceneObject::Find("Slider")->GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 10);
  EXPECT_TRUE(slider->wholeNumbers());
  Tap({270 - 100, 480});
  // The tap gave 10 - 2 = 8 and was reported, but SetValue(3) is silent, so the record stays at
  // two. A new range that moves the value, here from 3 up to 5, is reported. Text that is not
  // wholly a number leaves the 17 in place, and lowering maxValue cuts it to 12 at once.
  Lua(R"(
    assert(input.value == 8)
    input:SetValue(3)
    assert(input.value == 3 and #heard == 2)
    input:SetRange(5, 20)
    assert(input.value == 5 and heard[#heard] == 5)
    input:OnEndEdit('17') assert(input.value == 17)
    input:OnEndEdit('') input:OnEndEdit('12x') input:OnEndEdit('abc')
    assert(input.value == 17)
    input.maxValue = 12
    assert(input.value == 12)
  )");
  // The link works the other way too: moving the slider sets the input, and whole numbers turn 9.6
  // into 10.
  slider->SetValue(9.6f);
  EXPECT_EQ(input->value(), 10);

  // Crossed bounds are defined: the lower one wins.
  Lua("input:SetRange(10, 0); assert(input.value == 10)");
}

TEST_F(SliderInputTest, WithoutASliderItSaysSo) {
  Spawn("Object { UISliderInput {} }");
  EXPECT_EQ(TakeErrors("You must set Slider refer object into script!"), 1);
}

// At 1080 x 1920 the mask scales by min(1080 / 750, 1920 / 1344).
class ScreenMaskTest : public EngineTest {
 protected:
  ScreenMaskTest() {
    // The window gets its size before the mask is spawned, because the mask's scale depends on it.
    // Height is the tighter side: 1920 / 1344 = 1.4286 against 1080 / 750 = 1.44.
    OpenWindow(1080, 1920);
    Spawn("Object { name = 'Events', EventSystem {} }");
    Spawn(R"(Object { name = 'Canvas', Canvas {}, GraphicRaycaster {},
      Object { name = 'Back', RectTransform { sizeDelta = { 1080, 1920 } }, Image {}, Button {} },
      Object { name = 'Mask', active = false, RectTransform { sizeDelta = { 1080, 1920 } },
               ScreenMask { maskBtn = './Spot', perfectWidth = 100 },
               ShaderAnimation { shaderName = 'width', duration = 0.3 },
        Object { name = 'Spot', RectTransform { sizeDelta = { 100, 100 } }, Image { color = { 1, 1, 1, 0 } }, TButton {} },
      } })");
    mask = SceneObject::Find("Canvas")->transform().Find("Mask")->object().GetComponent<ScreenMask>();
    SetGlobal("mask", mask.get());
    const auto back = SceneObject::Find("Back")->GetComponent<Button>();
    // Back lies behind the mask and fills the window, so its count tells whether a press got
    // through.
    back->onClick.AddListener([this] { ++backClicks; });
  }
  // clickClose reaches the script only if fiveArguments holds a value, and which value makes no
  // difference; otherwise Show runs with four arguments. The 0 asks for the mask's perfectWidth.
  // The callback counts in the global closes, which starts out as nil.
  void ShowAt(Vector2 screen, bool clickClose, std::optional<bool> fiveArguments = {}, bool clear = false) {
    SetGlobal("target", &mask->transform());
    Lua(fmt::format(
        "mask:Show(Engine.Vector3({}, {}, 0), 0, {}, function() closes = (closes or 0) + 1 end{})", screen.x,
        screen.y, clear, fiveArguments ? fmt::format(", {}", clickClose) : ""));
  }
  Ref<ScreenMask> mask;
  int backClicks = 0;
};

TEST_F(ScreenMaskTest, TheSpotIsClearAndTheRestDarkened) {
  // The mask is switched on once before its scale, width and material are read, since it was
  // spawned inactive.
  mask->object().SetActive(true);
  mask->object().SetActive(false);
  EXPECT_NEAR(mask->asp, 1920.0f / 1344, 1e-5f);
  // The template's 100 becomes 100 * 1.4286 = 142.857 once scaled.
  EXPECT_NEAR(mask->perfectWidth, 142.857f, 0.01f);
  Lua("assert(mask.material ~= nil) local m = mask.material; mask.material = nil; assert(mask.material == "
      "m)");

  ShowAt({700, 1200}, true);
  // Longer than the 0.3 s tween, so the spot has its final width.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(mask->mat->GetFloat("width"), mask->perfectWidth);
  const Bitmap image = Screenshot();
  const auto at = [&](int x, int y) { return image.Get(x, y); };
  EXPECT_GT(at(700, 1200).r, 250) << "the spot is clear";
  // Half the width is about 71, so 60 pixels from the centre is inside the spot and 90, tested
  // below, is outside.
  EXPECT_GT(at(700 + 60, 1200).r, 250);
  EXPECT_NEAR(at(100, 100).r, 255 * 0.53, 6) << "the rest is darkened";
  EXPECT_NEAR(at(700 + 90, 1200).r, 255 * 0.53, 6);

  // Presses off the spot reach nothing behind the mask.
  Tap({100, 100});
  EXPECT_EQ(backClicks, 0);
  // The press on the spot closes the mask and calls back once, and the next press gets through to
  // Back.
  Tap({700, 1200});
  Lua("assert(closes == 1)");
  EXPECT_FALSE(mask->object().activeSelf());
  Tap({100, 100});
  EXPECT_EQ(backClicks, 1);
}

// The spot closes in from three times its width through the mask's own ShaderAnimation, over the
// duration and on the property that the template gives it.
TEST_F(ScreenMaskTest, TheSpotClosesInThroughItsShaderAnimation) {
  const auto animation = mask->object().GetComponent<ShaderAnimation>();
  // A full second leaves time to look at the tween halfway; the template's 0.3 s would be over by
  // then.
  animation->duration = 1;
  ShowAt({700, 1200}, true);
  EXPECT_EQ(mask->shaderAnimation, animation);
  EXPECT_EQ(animation->mat, mask->mat);
  EXPECT_FLOAT_EQ(animation->fromF, mask->perfectWidth * 3);
  EXPECT_FLOAT_EQ(animation->toF, mask->perfectWidth);
  // Read before any frame: 3 * 142.857 = 428.57 is already in the material.
  EXPECT_NEAR(mask->mat->GetFloat("width"), mask->perfectWidth * 3, 1) << "it starts wide";
  StepSeconds(0.5f);
  EXPECT_TRUE(animation->isPlaying());
  // A straight run would be at twice the final width here, so the bound of 1.2 also admits a
  // curved one.
  EXPECT_GT(mask->mat->GetFloat("width"), mask->perfectWidth * 1.2f) << "halfway through its second";
  StepSeconds(0.6f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(mask->mat->GetFloat("width"), mask->perfectWidth);

  // A tween on another property leaves the spot at the width that Show asked for.
  animation->shaderName = "glow";
  Lua("mask:Show(Engine.Vector3(700, 1200, 0), 200, false, nil)");
  // A width that is passed in is scaled like the template's: 200 * 1.4286 = 285.71.
  EXPECT_FLOAT_EQ(mask->mat->GetFloat("width"), 200 * mask->asp);
}

// Shown with clearColor, the mask still takes every press off the spot, but darkens nothing.
TEST_F(ScreenMaskTest, AClearMaskDarkensNothing) {
  ShowAt({700, 1200}, true, {}, true);
  StepSeconds(0.5f);
  EXPECT_EQ(mask->color().a, 0);
  const Bitmap image = Screenshot();
  // Both points are darkened to about 135 under an ordinary mask; here they stay bright.
  EXPECT_GT(image.Get(100, 100).r, 250);
  EXPECT_GT(image.Get(700 + 90, 1200).r, 250);
  Tap({100, 100});
  EXPECT_EQ(backClicks, 0);
  EXPECT_TRUE(mask->object().activeSelf());
  // Shown again without it, the same mask darkens as before.
  ShowAt({700, 1200}, true);
  StepSeconds(0.5f);
  EXPECT_NEAR(Screenshot().Get(100, 100).r, 255 * 0.53, 6);
}

TEST_F(ScreenMaskTest, TheKeepOpenFlagHoldsOnlyOnAShownMask) {
  // The mask is inactive, so Show activates it, and activation sets the flag back: the tap closes
  // it although false was passed.
  ShowAt({540, 960}, false, true);
  Step();
  Tap({540, 960});
  EXPECT_FALSE(mask->object().activeSelf()) << "activation reset the flag";
  ShowAt({540, 960}, true);
  // The mask is already on from the call before, so no activation resets the flag and the false
  // holds.
  ShowAt({540, 960}, false, true);
  Step();
  Tap({540, 960});
  EXPECT_TRUE(mask->object().activeSelf());
}

TEST(ShowVersionTextTest, TheThirdPartOfTheManifestFollowsTheVersion) {
  const std::string build = "1.0.37", shortOne = "1.0", longer = "2.3.41.5", empty;
  EXPECT_EQ(ShowVersionText::Compose("1.2", &build), "v1.2(37)");
  EXPECT_EQ(ShowVersionText::Compose("1.2", &shortOne), "v1.2");
  EXPECT_EQ(ShowVersionText::Compose("1.2", &longer), "v1.2(41)");
  EXPECT_EQ(ShowVersionText::Compose("1.2", &empty), "v1.2");
  EXPECT_EQ(ShowVersionText::Compose("1.2", nullptr), "v1.2");
}

}  // namespace
}  // namespace wolf::test
