#include "engine/base/unicode.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

class TextTest : public UiTest {
 protected:
  TextGenerationSettings Box(Vector2 size, TextAnchor anchor = TextAnchor::kUpperLeft) {
    TextGenerationSettings settings;
    settings.fontSize = 20;
    settings.generationExtents = size;
    settings.textAnchor = anchor;
    return settings;
  }
  // The quads of a laid-out text, without the end marker.
  static int Quads(const TextGenerator& generator) { return (generator.vertexCount() - 4) / 4; }
  static Rect QuadRect(const TextGenerator& generator, int quad) {
    const auto& v = generator.verts();
    return Rect::FromCorners(Vector2(v[quad * 4 + 3].position), Vector2(v[quad * 4 + 1].position));
  }
  TextGenerator generator;
};

TEST_F(TextTest, EveryUtf16UnitGetsOneQuadInCornerOrder) {
  // A blank, a tag, a Chinese character and one outside the basic plane, which takes two units.
  const std::string text = "a b<b>c</b>中\xF0\x9F\x90\xBA";
  generator.Populate(text, Box({400, 100}));
  EXPECT_EQ(Quads(generator), 14);
  EXPECT_EQ(generator.characterCountVisible(), 14);
  EXPECT_EQ(generator.characterCount(), 15);
  // Upper-left, upper-right, lower-right, lower-left.
  const auto& v = generator.verts();
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_GT(v[1].position.y, v[2].position.y);
  EXPECT_EQ(v[2].position.x, v[1].position.x);
  EXPECT_EQ(v[3].position.x, v[0].position.x);
  EXPECT_EQ(QuadRect(generator, 1).width, 0);   // The blank.
  EXPECT_EQ(QuadRect(generator, 3).width, 0);   // "<" of the tag.
  EXPECT_GT(QuadRect(generator, 11).width, 5);  // 中, from the fallback font.
  EXPECT_EQ(QuadRect(generator, 13).width, 0);  // The second unit of the wolf.
  EXPECT_TRUE(Font::Default().HasCharacter(U'中'));
  // The wolf is in neither font: a stand-in, and a warning once.
  EXPECT_EQ(TakeWarnings("U+1F43A"), 1);
  generator.Invalidate();
  generator.Populate(text, Box({400, 100}));
  EXPECT_EQ(TakeWarnings("U+1F43A"), 0);
}

TEST_F(TextTest, LinesWrapAtSpacesAndAlignInTheirBox) {
  auto settings = Box({60, 200});
  generator.Populate("one two three four", settings);
  ASSERT_GE(generator.lineCount(), 2);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 4);  // "two" goes down whole.
  for (int i = 0; i < Quads(generator); ++i) EXPECT_LE(QuadRect(generator, i).max().x, 30.01f);
  // Chinese breaks between any two characters.
  generator.Populate("中文中文中文中文中文中文", settings);
  EXPECT_GE(generator.lineCount(), 2);
  EXPECT_GT(generator.lines()[1].startCharIdx, 0);

  // The pivot is the origin: (0.5, 0.5) puts the box's centre there.
  const struct {
    TextAnchor anchor;
    float left, right;
  } columns[] = {{TextAnchor::kUpperLeft, -50, -20}, {TextAnchor::kUpperRight, 20, 50}};
  for (const auto& column : columns) {
    generator.Populate("x", Box({100, 100}, column.anchor));
    EXPECT_GE(QuadRect(generator, 0).x, column.left) << static_cast<int>(column.anchor);
    EXPECT_LE(QuadRect(generator, 0).max().x, column.right + 0.01f) << static_cast<int>(column.anchor);
    EXPECT_GT(QuadRect(generator, 0).y, 20);  // The upper row.
  }
  generator.Populate("x", Box({100, 100}, TextAnchor::kLowerCenter));
  EXPECT_LT(QuadRect(generator, 0).y, -30);
  EXPECT_NEAR(QuadRect(generator, 0).center().x, 0, 3);
}

TEST_F(TextTest, TruncationDropsWholeLinesAndOverflowKeepsThem) {
  auto settings = Box({100, 30});
  generator.Populate("first\nsecond\nthird", settings);
  EXPECT_EQ(generator.lineCount(), 1);
  EXPECT_EQ(Quads(generator), 6);  // "first" and its line break.
  EXPECT_EQ(generator.characterCountVisible(), 6);
  settings.verticalOverflow = VerticalWrapMode::kOverflow;
  generator.Populate("first\nsecond\nthird", settings);
  EXPECT_EQ(generator.lineCount(), 3);
  EXPECT_EQ(Quads(generator), 18);
  settings.horizontalOverflow = HorizontalWrapMode::kOverflow;
  generator.Populate("a rather long line that does not wrap", settings);
  EXPECT_EQ(generator.lineCount(), 1);
  EXPECT_GT(generator.rectExtents().width, 100);
  // An empty text has one empty line and only the end marker.
  generator.Populate("", settings);
  EXPECT_EQ(generator.vertexCount(), 4);
  EXPECT_EQ(generator.lineCount(), 1);
}

TEST_F(TextTest, RichTextColoursAndSizesAndLeavesUnknownTagsAlone) {
  auto settings = Box({400, 100});
  settings.color = kWhite;
  generator.Populate("<color=#ff0000>r</color><color=blue>b</color>w<size=40>B</size><u>", settings);
  const auto& v = generator.verts();
  const int red = 15, blue = red + 1 + 8 + 12, white = blue + 1 + 8;
  EXPECT_EQ(v[red * 4].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(v[blue * 4].color, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(v[white * 4].color, (Color32{255, 255, 255, 255}));
  const Rect small = QuadRect(generator, white), large = QuadRect(generator, white + 10);
  EXPECT_GT(large.height, small.height * 1.5f);
  EXPECT_GT(QuadRect(generator, white + 18).width, 0);  // "<u>" is drawn as it stands.
  settings.richText = false;
  generator.Populate("<b>x</b>", settings);
  EXPECT_GT(QuadRect(generator, 0).width, 0);
}

TEST_F(TextTest, TheComponentMeasuresItselfAndStaysSharpOnAScaledCanvas) {
  auto text = Add<Text>("Label", {0, 0}, {200, 100});
  text->SetFontSize(20);
  text->SetText("Howl");
  Step();
  // Six vertices per character in the triangle stream.
  EXPECT_EQ(text->mesh().indices.size(), 4u * 6);
  const float width = text->preferredWidth();
  EXPECT_GT(width, 30);
  EXPECT_LT(width, 80);
  EXPECT_NEAR(text->preferredHeight(), Font::Default().Metrics(20).lineHeight, 0.5f);
  const float glyphHeight = text->mesh().vertices[0].position.y - text->mesh().vertices[3].position.y;

  // At twice the scale the glyphs are rendered from twice the pixels, yet take the same room.
  canvas->SetScaleFactor(2);
  Step();
  EXPECT_FLOAT_EQ(text->pixelsPerUnit(), 2);
  EXPECT_NEAR(text->preferredWidth(), width, 1.5f);
  const float scaledHeight = text->mesh().vertices[0].position.y - text->mesh().vertices[3].position.y;
  EXPECT_NEAR(scaledHeight, glyphHeight, 1);
  const auto& glyph = *Font::Default().GetCharacterInfo(U'H', 40, FontStyle::kNormal);
  EXPECT_NEAR(static_cast<float>(glyph.maxY - glyph.minY), scaledHeight * 2, 1.01f);
}

TEST_F(TextTest, BestFitShrinksTheTextUntilItFits) {
  auto settings = Box({120, 30});
  settings.resizeTextForBestFit = true;
  settings.resizeTextMinSize = 8;
  settings.resizeTextMaxSize = 60;
  generator.Populate("fits in one line", settings);
  EXPECT_LT(generator.fontSizeUsedForBestFit(), 20);
  EXPECT_GE(generator.fontSizeUsedForBestFit(), 8);
  EXPECT_EQ(generator.lineCount(), 1);
  EXPECT_LE(generator.rectExtents().width, 120);
}

}  // namespace
}  // namespace wolf::test

namespace wolf::test {
namespace {

TEST_F(TextTest, AFullAtlasGrowsAndTextMadeBeforeIsMadeAgain) {
  auto first = Add<Text>("First", {0, 0}, {500, 100});
  first->SetText("A");
  first->SetFontSize(40);
  Step();
  Font& font = Font::Default();
  const int generation = font.atlasGeneration();
  const float firstU = first->mesh().vertices[1].uv0.x;
  // Enough large characters to overflow the first atlas.
  std::u16string many;
  for (char16_t code = 0x4E00; code < 0x4E00 + 300; ++code) many.push_back(code);
  auto second = Add<Text>("Second", {0, 0}, {2000, 2000});
  second->SetFontSize(60);
  second->SetText(ToUtf8(many));
  Step(2);
  EXPECT_GT(font.atlasGeneration(), generation);
  EXPECT_GT(font.texture().width(), 512);
  // The earlier text now reads the same pixels at their new place in the larger atlas.
  const float scale = 512.0f / static_cast<float>(font.texture().width());
  EXPECT_NEAR(first->mesh().vertices[1].uv0.x, firstU * scale, 1e-5f);
  for (const UIVertex& vertex : second->mesh().vertices) {
    EXPECT_LE(vertex.uv0.x, 1);
    EXPECT_LE(vertex.uv0.y, 1);
  }
}

// Found by fuzzing: giant glyphs that need more than the largest atlas cleared it for each other again
// and again within one layout, redrawing and regrowing it every time, and froze the game.
TEST_F(TextTest, AFullAtlasIsClearedAtMostOnceAFrame) {
  std::u16string many = u"<size=550>";
  for (char16_t code = 0x4E00; code < 0x4E00 + 120; ++code) many.push_back(code);
  TextGenerationSettings settings;
  settings.fontSize = 49;
  settings.scaleFactor = 1.87f;
  Font& font = Font::Default();
  const int generation = font.atlasGeneration();
  TextGenerator generator;
  generator.Populate(ToUtf8(many), settings);
  // One clear, and the grows before and after it from the first size to the largest.
  EXPECT_LE(font.atlasGeneration() - generation, 7);
  EXPECT_EQ(generator.characterCount(), static_cast<int>(many.size()) + 1);
  Step();
  generator.Populate(ToUtf8(many) + "!", settings);
  EXPECT_LE(font.atlasGeneration() - generation, 14);
}

}  // namespace
}  // namespace wolf::test
