#include "ui_kit/text/ttext.h"

#include "engine/ui/ui_fixture.h"
#include "ui_kit/animation/sprite_frames.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/graphics/pixel_mask.h"
#include "ui_kit/sdf/bitmap_text.h"
#include "ui_kit/text/text_styles.h"

namespace wolf::test {
namespace {

class TTextTest : public UiTest {
 protected:
  Ref<TText> MakeText(std::string value, Vector2 size = {300, 60}) {
    auto text = Add<TText>("text", {0, 0}, size);
    text->SetFontSize(20);
    text->SetText(std::move(value));
    return text;
  }
  static std::size_t Drawn(Graphic& graphic) {
    Canvas::ForceUpdateCanvases();
    return graphic.mesh().vertices.size();
  }
  static Ref<SDFFont> Font(std::u16string_view more = u"") {
    auto font = Make<SDFFont>();
    font->pointSize = 10;
    font->lineHeight = 10;
    font->texture = Make<Texture>(4, 4);
    for (const char16_t c : u"abc?" + std::u16string(more))
      font->charInfos.push_back({c, {0, 0, 1, 1}, {0, -10, 10, 10}, 12});
    return font;
  }
};

TEST_F(TTextTest, TakesTheDistanceFieldPathWhileTheFontHasEveryCharacter) {
  auto mask = Add<TPixelMask>("mask", {0, 0}, {400, 200});
  auto text = Add<TText>("text", {0, 0}, {300, 60}, &mask->transform());
  text->SetFontSize(20);
  text->SetText("abc");
  EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic");
  text->SetSdfFont(Font().get());
  text->SetText("cab");
  ASSERT_TRUE(text->sdfActive());
  EXPECT_TRUE(text->materialForRendering()->IsKeywordEnabled("_MASK"));
  EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic_Font");
  EXPECT_EQ(text->mainTexture(), text->sdfFont()->texture.get());
  EXPECT_EQ(Drawn(*text), 3u * 4);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 24 * 2 + 20 + 5);

  text->SetText("abz");  // "z" is not in the font.
  EXPECT_FALSE(text->sdfActive());
  EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic");
  EXPECT_TRUE(text->materialForRendering()->IsKeywordEnabled("_MASK"));
  text->isOutLine = true;  // On the toolkit path the chain's outline draws.
  text->SetVerticesDirty();
  Drawn(*text);
  EXPECT_EQ(text->mesh().indices.size(), 3u * 6 * 9);  // Each glyph, and eight copies round it.
  text->SetText("");
  EXPECT_TRUE(text->sdfActive());
}

TEST_F(TTextTest, PassesRunInTheirOrderOnTheToolkitPath) {
  auto text = MakeText("ab");
  text->isShadow = true;
  text->isUnderLine = true;
  text->colorType = TTextColorType::Gradient;
  text->gradientTopColor = Color(1, 0, 0, 1);
  text->gradientBottomColor = Color(0, 0, 1, 1);
  text->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  // Two glyphs and one underline, then all of it again as the shadow.
  EXPECT_EQ(text->mesh().vertices.size(), 2u * (2 * 6 + 6));
  text->SetColor(kClear);  // A clear colour draws no gradient.
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->mesh().vertices.back().color.a, 0);
}

TEST_F(TTextTest, TailCutEndsATooLongLineWithDotsAndLeavesAFittingOne) {
  auto text = MakeText("abcdefghijklmnopqrstuvwxyz", {120, 40});
  text->SetHorizontalOverflow(HorizontalWrapMode::kOverflow);
  text->isTailCut = true;
  text->isUnderLine = true;
  text->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  const auto& verts = text->mesh().vertices;
  ASSERT_FALSE(verts.empty());
  float right = -1e9f;
  for (const UIVertex& vertex : verts) right = std::max(right, vertex.position.x);
  EXPECT_LE(right, 60.5f);  // Within the right edge.
  EXPECT_LT(verts.size(), (26u + 3) * 4);

  auto fits = MakeText("abc", {120, 40});
  fits->isTailCut = true;
  fits->SetVerticesDirty();
  EXPECT_EQ(Drawn(*fits), 3u * 6);

  auto wrapped = MakeText("aaaa bbbb cccc dddd eeee ffff", {60, 30});
  wrapped->isWrapTailCut = true;
  wrapped->isUnderLine = true;  // Reads the text's own lines, not the dots'.
  wrapped->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  EXPECT_GT(wrapped->mesh().vertices.size(), 0u);
  EXPECT_LT(wrapped->mesh().vertices.size(), 29u * 6);
  // The dots have a generator of their own: the text's still holds the text.
  EXPECT_GT(wrapped->cachedTextGenerator().characterCountVisible(), 3);
}

TEST_F(TTextTest, ColumnsFoldWhenTheLinesPassTheRectangle) {
  // The x of a quad's first corner in the mesh read as a triangle stream.
  const auto firstX = [](const Graphic& graphic, std::size_t quad) {
    const UIMesh& mesh = graphic.mesh();
    return mesh.vertices.at(mesh.indices.at(quad * 6)).position.x;
  };
  auto tall = MakeText("a\nb\nc", {40, 300});
  tall->SetVerticalOverflow(VerticalWrapMode::kOverflow);
  Canvas::ForceUpdateCanvases();
  const float plainX = firstX(*tall, 4);  // "c", after "a", a line break, "b" and a line break.
  tall->isRevert = true;
  tall->xGap = 30;
  tall->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(firstX(*tall, 4), plainX);  // One column: nothing moves.

  auto shortText = MakeText("a\nb\nc", {40, 30});
  shortText->SetVerticalOverflow(VerticalWrapMode::kOverflow);
  shortText->isRevert = true;
  shortText->xGap = 30;
  shortText->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  EXPECT_LT(firstX(*shortText, 4), firstX(*shortText, 0) - 29);  // "c" stands a column or more to the left.
}

TEST_F(TTextTest, TheLanguageHookFillsTextsWhenTheyStart) {
  TText::getValueFunc = [](std::string key) -> std::optional<std::string> {
    if (key == "hunt") return "Chasse";
    return std::nullopt;
  };
  auto holder = SceneObject::Create("label", &canvas->transform());
  holder->SetActive(false);
  holder->AddComponent<RectTransform>();
  auto text = holder->AddComponent<TText>();
  text->isUseMultiLanguage = true;
  text->languageKey = "hunt";
  holder->SetActive(true);
  Step();
  EXPECT_EQ(text->text(), "Chasse");
  text->languageKey = "missing";
  text->SetLocalLanguage();
  EXPECT_EQ(text->text(), "");
  TText::getValueFunc = nullptr;
}

TEST_F(TTextTest, NumberTweensCountAndStopWhenTheTextIsSet) {
  auto text = MakeText("0");
  text->TweenIntWithFormat("x{0}", 0, 10, 1);
  StepSeconds(0.5f);
  const std::string middle = text->text();
  EXPECT_NE(middle, "x0");
  StepSeconds(1);
  EXPECT_EQ(text->text(), "x10");
  text->TweenInt(0, 100, 1);
  text->SetText("stop");
  StepSeconds(0.5f);
  EXPECT_EQ(text->text(), "stop");
  text->TweenInt(3, 7, 0);
  EXPECT_EQ(text->text(), "7");

  // Its texts take the path that they can: these digits are in the font, the "x" is not.
  text->SetSdfFont(Font(u"0123456789").get());
  text->TweenIntWithFormat("{0}", 0, 10, 1);
  EXPECT_TRUE(text->sdfActive());
  text->TweenIntWithFormat("x{0}", 0, 10, 1);
  StepSeconds(0.5f);
  EXPECT_FALSE(text->sdfActive());
  EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic");
}

// A script's count of 0 to 250 in 2 s ends on 250 whatever happens meanwhile to the activity of its text:
// switched off half a second in and on again after the count's time or during it, or off from before the
// count began. It goes on by the clock while hidden, and shows the number that the clock has reached.
TEST_F(TTextTest, NumberTweensEndOnTheirEndValueWhateverHappensToTheirActivity) {
  struct Case {
    const char* name;
    const char* off;
    const char* on;
    float hidden;       // Seconds, from 0.5 s into the count.
    bool offFromStart;  // Switched off before the count begins.
  };
  const Case cases[] = {
      {"the text itself", "label.sceneObject:SetActive(false)", "label.sceneObject:SetActive(true)", 2,
       false},
      {"a parent", "card:SetActive(false)", "card:SetActive(true)", 2, false},
      {"a parent, briefly", "card:SetActive(false)", "card:SetActive(true)", 0.5f, false},
      {"the component", "label.enabled = false", "label.enabled = true", 2, false},
      {"a parent, before the count", "card:SetActive(false)", "card:SetActive(true)", 2, true},
  };
  const auto shown = [](TText& text) {  // What the screen has of the text: one quad for each character.
    EXPECT_EQ(Drawn(text), 4 * text.text().size()) << text.text();
    return text.text();
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    auto card = SceneObject::Create("card", &canvas->transform());
    card->AddComponent<RectTransform>();
    auto text = Add<TText>("label", {0, 0}, {300, 60}, &card->transform());
    text->SetFontSize(20);
    SetGlobal("label", text.get());
    SetGlobal("card", card.get());
    if (each.offFromStart) Lua(each.off);
    Lua("label:TweenIntWithFormat('{0} deer', 0, 250, 2)");
    StepSeconds(0.5f);
    if (!each.offFromStart) {
      EXPECT_NEAR(std::stoi(shown(*text)), 62, 1);
      Lua(each.off);
    }
    StepSeconds(each.hidden);
    if (each.hidden >= 1.5f) {
      EXPECT_EQ(text->text(), "250 deer");  // What a script reads meanwhile.
    }
    Lua(each.on);
    Step();
    if (each.hidden < 1.5f) {
      const int value = std::stoi(shown(*text));
      EXPECT_GT(value, 125);  // The clock's: half way at the least, not where it stood when hidden.
      EXPECT_LT(value, 250);
      StepSeconds(1);
    }
    EXPECT_EQ(shown(*text), "250 deer");
    Destroy(card.get());
    Step();
  }

  // Hidden and then set by the script, or destroyed, it counts no further and nothing complains.
  auto text = MakeText("");
  SetGlobal("label", text.get());
  Lua("label:TweenInt(0, 100, 1)");
  StepSeconds(0.5f);
  Lua("label.sceneObject:SetActive(false); label.text = 'gone'");
  StepSeconds(1);
  Lua("label.sceneObject:SetActive(true)");
  Step();
  EXPECT_EQ(text->text(), "gone");
  Lua("label:TweenInt(0, 100, 1)");
  Step();
  Destroy(&text->object());
  StepSeconds(1);
}

TEST_F(TTextTest, MeasuresWithinTheBoundsAsked) {
  auto text = MakeText("a long line of words to measure");
  const Vector2 size = text->GetTextSize(text->text(), 50, 500);
  EXPECT_LE(size.x, 50);
  EXPECT_GE(size.y, 500);
  EXPECT_GT(text->GetTextHeight("a\nb\nc"), text->GetTextHeight("a"));
}

// The distance-field measurement follows every setting that it reads, not only the text.
TEST_F(TTextTest, DistanceFieldMeasurementFollowsItsSettings) {
  auto text = MakeText("cab");
  text->SetSdfFont(Font().get());
  text->SetText("abc");
  ASSERT_TRUE(text->sdfActive());
  EXPECT_FLOAT_EQ(text->preferredWidth(), 24 * 2 + 20 + 5);  // Scale 2: two advances and a glyph.
  EXPECT_FLOAT_EQ(text->preferredHeight(), 20);
  // A change, and the size measured after it.
  const std::pair<std::function<void()>, Vector2> changes[] = {
      {[&] { text->SetFontSize(60); }, {72 * 2 + 60 + 5, 60}},
      {[&] { text->SetLineSpacing(2); }, {72 * 2 + 60 + 5, 120}},
      {[&] {
         text->rectTransform().SetSizeDelta({100, 60});
       },
       {72 * 2 + 60 + 5, 3 * 120}},
      {[&] { text->SetHorizontalOverflow(HorizontalWrapMode::kOverflow); }, {72 * 2 + 60 + 5, 120}},
  };
  for (const auto& [change, size] : changes) {
    change();
    EXPECT_FLOAT_EQ(text->preferredWidth(), size.x);
    EXPECT_FLOAT_EQ(text->preferredHeight(), size.y);
  }
  text->SetText("ab");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 72 + 60 + 5);
}

// The tail cuts and the lines belong to the toolkit path: on the distance-field path a text keeps its
// glyphs and gains no quad made from the toolkit's layout.
TEST_F(TTextTest, ToolkitPassesLeaveTheDistanceFieldPathAlone) {
  for (const bool wrapped : {false, true}) {
    auto link = Add<UrlText>("link", {0, 0}, {300, 60});
    link->SetFontSize(20);
    link->SetSdfFont(Font(u"<>/=colrdeu").get());
    (wrapped ? link->isWrapTailCut : link->isTailCut) = true;
    link->isUnderLine = link->isStrickLine = true;  // The lines too: they read the toolkit's layout.
    link->SetForceDynamic(true);                    // Laid out by the toolkit first.
    link->SetText("<color=red>ab</color><url=a>c</url>");
    EXPECT_GT(Drawn(*link), 0u);
    link->SetForceDynamic(false);
    ASSERT_TRUE(link->sdfActive());
    EXPECT_EQ(Drawn(*link), 3u * 4);
    Destroy(&link->object());
  }
}

// Nil clears, as "" does, each text that a kit component shows or keeps for a script: its text, a bitmap
// text's, a button's label, a language key, the names that frame animations keep.
TEST_F(TTextTest, NilClearsATextAsTheEmptyTextDoes) {
  auto text = MakeText("full");
  auto bitmap = Add<BitmapText>("bitmap", {0, 100}, {300, 60});
  auto button = Add<Image>("button", {0, -100}, {300, 60})->object().AddComponent<TButton>();
  button->label = Add<TText>("caption", {0, 0}, {300, 60}, &button->transform());
  auto frames = SceneObject::Create("frames");
  SetGlobal("label", text.get());
  SetGlobal("bitmap", bitmap.get());
  SetGlobal("button", button.get());
  SetGlobal("sprites", frames->AddComponent<SpriteAnimation>().get());
  SetGlobal("images", frames->AddComponent<ImageAnimation>().get());
  Lua(R"(
    local fields = { { label, "text" }, { label, "languageKey" }, { bitmap, "text" }, { button, "text" },
      { sprites, "prevName" }, { images, "Path" } }
    for _, each in ipairs(fields) do
      local holder, field = each[1], each[2]
      holder[field] = "wolves"
      holder[field] = nil
      assert(holder[field] == "", field)
    end
  )");
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(bitmap->text(), "");
  EXPECT_EQ(button->label->text(), "");
  Lua("label.text = 'again'; label.languageKey = nil");
  EXPECT_EQ(text->text(), "again");
}

TEST_F(TTextTest, StylesApplyByNumberAndRefuseOthers) {
  auto manager = SceneObject::Create("styles")->AddComponent<TTextStyleManager>();
  auto style = Add<TTextStyle>("style", {0, 0}, {10, 10});
  style->isOutLine = true;
  style->SetFontSize(33);
  auto colour = style->object().AddComponent<TTextStyleColor>();
  colour->color = Color(1, 0, 0, 1);
  manager->styles = {nullptr, style};
  manager->colors = {nullptr, colour};
  auto text = MakeText("styled");
  TTextStyleManager::SetStyle(1, *text);
  EXPECT_TRUE(text->isOutLine);
  EXPECT_EQ(text->fontSize(), 33);
  EXPECT_EQ(text->fontStyleID, 1);
  TTextStyleManager::SetColor(1, *text);
  EXPECT_EQ(text->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(TTextStyleManager::GetColor(1), Color(1, 0, 0, 1));

  TTextStyleManager::SetStyle(0, *text);
  EXPECT_EQ(TakeInfos("没有这个Text Style 0了，请修改代码重新设置。"), 1);
  TTextStyleManager::SetColor(2, *text);
  EXPECT_EQ(TakeErrors("没有这个Color Style 2了，请修改代码重新设置。"), 1);
  EXPECT_EQ(TTextStyleManager::GetColor(5), kWhite);
  EXPECT_EQ(TakeInfos("没有这个Color Style 5了"), 1);
  Destroy(&manager->object());
  Step();
  EXPECT_EQ(TTextStyleManager::GetColor(5), kWhite);
}

TEST_F(TTextTest, LinksLoseTheirMarkupAndAnswerClicksOnTheirRows) {
  std::string text = "a<url=7>bc</url>d<url=x>e</url>";
  auto entries = UrlText::Modify(text);
  EXPECT_EQ(text, "abcde");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].ShowWord, "7");
  EXPECT_EQ(entries[0].StartIndex, 1);
  EXPECT_EQ(entries[0].EndIndex, 3);
  EXPECT_EQ(entries[1].StartIndex, 4);

  for (const std::string written : {"a</url>b", "<url=a</url>>b", "<url=1>x"}) {
    std::string same = written;
    EXPECT_TRUE(UrlText::Modify(same).empty());
    EXPECT_EQ(same, written);
  }

  auto link = Add<UrlText>("link", {0, 0}, {400, 60});
  link->SetFontSize(30);
  link->SetText("go <url=home>home</url> now");
  // Measured as it is shown, on both paths.
  auto plain = Add<TText>("plain", {0, 200}, {400, 60});
  plain->SetFontSize(30);
  plain->SetText("go home now");
  EXPECT_FLOAT_EQ(link->preferredWidth(), plain->preferredWidth());
  EXPECT_FLOAT_EQ(link->preferredHeight(), plain->preferredHeight());
  for (TText* text : {static_cast<TText*>(link.get()), plain.get()})
    text->SetSdfFont(Font(u"<>/=ghlmnoruwe ").get());
  ASSERT_TRUE(link->sdfActive());
  EXPECT_FLOAT_EQ(link->preferredWidth(), plain->preferredWidth());
  link->SetForceDynamic(true);
  std::string clicked;
  link->OnClick = [&](std::string value) { clicked = value; };
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(link->entries.size(), 1u);
  ASSERT_EQ(link->entries[0].Rects.size(), 1u);
  Tap(Screen(link->entries[0].Rects[0].center()));
  EXPECT_EQ(clicked, "home");
  EXPECT_EQ(TakeInfos("home"), 1);
}

}  // namespace
}  // namespace wolf::test
