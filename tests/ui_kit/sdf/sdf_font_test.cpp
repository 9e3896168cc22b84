#include "ui_kit/sdf/sdf_font.h"

#include "engine/base/unicode.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

class SDFFontTest : public EngineTest {
 protected:
  // Glyphs of 10 x 10 font units at point size 10, advancing 12; "1" advances 6.
  static Ref<SDFFont> MakeFont(std::u16string_view characters = u"abcdx12?<>/=") {
    auto font = Make<SDFFont>();
    font->pointSize = 10;
    font->lineHeight = 10;
    for (const char16_t c : characters) {
      font->charInfos.push_back({c, {0.1f, 0.1f, 0.1f, 0.1f}, {0, -10, 10, 10}, c == u'1' ? 6.0f : 12.0f});
    }
    return font;
  }
  static SDFGenerateInfo Info(int fontSize = 10) {
    SDFGenerateInfo info;
    info.rect = {0, -100, 200, 100};
    info.fontSize = fontSize;
    return info;
  }
  static std::string Parse(std::string text, std::vector<RichTextInfo>& spans) {
    std::u16string units = ToUtf16(text);
    SDFFont::ParseRich(units, spans);
    return ToUtf8(units);
  }
  static std::vector<UIVertex> Laid(SDFFont& font, std::string_view text, const SDFGenerateInfo& info) {
    VertexHelper vh;
    font.Generate(vh, text, info);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    return stream;
  }
};

TEST_F(SDFFontTest, ColourTagsNestAndUnknownTagsStay) {
  std::vector<RichTextInfo> spans;
  EXPECT_EQ(Parse("<color=red>a<color=blue>b</color>c</color>", spans), "abc");
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].start, 0);
  EXPECT_EQ(spans[0].length, 3);
  EXPECT_EQ(spans[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(spans[1].start, 1);
  EXPECT_EQ(spans[1].length, 1);
  EXPECT_EQ(spans[1].color, Color(0, 0, 1, 1));

  // Each of these ends, and leaves what is no colour tag as written.
  for (const std::string text : {"<b>a</b>", "<b><i>a</i></b>", "a<", "<color=red>a</color=red>", "<<<",
                                 "</>", "<color", "<b><color=red>a</color></b>"}) {
    spans.clear();
    EXPECT_EQ(Parse(text, spans), text);
  }
  spans.clear();
  EXPECT_EQ(Parse("<color=>a</color>", spans), "a");
  EXPECT_EQ(spans.at(0).color, Color(0, 0, 0, 1));
}

TEST_F(SDFFontTest, ColourValuesAreNamesOrHexadecimal) {
  const auto decode = [](std::u16string_view tag) {
    const auto close = static_cast<int>(tag.find(u"</"));
    return SDFFont::DecodeColor(tag, 0, static_cast<int>(tag.find(u'>')), close,
                                static_cast<int>(tag.size()) - 1);
  };
  EXPECT_EQ(decode(u"<color=yellow>a</color>"), Color(1, 0.92156863f, 0.015686275f, 1));
  EXPECT_EQ(decode(u"<color='#ff8000'>a</color>"), Color32(255, 128, 0, 255).ToColor());
  EXPECT_EQ(decode(u"<color=Red>a</color>"), Color32(0, 0, 237, 255).ToColor());
  EXPECT_EQ(decode(u"<color=#zz>a</color>"), Color(0, 0, 0, 1));
  EXPECT_EQ(decode(u"<b>a</b>"), kClear);
}

TEST_F(SDFFontTest, CheckingSkipsBlanksAndNeedsEveryOtherGlyph) {
  auto font = MakeFont();
  EXPECT_TRUE(font->CheckCouldSDF(""));
  EXPECT_TRUE(font->CheckCouldSDF("ab c\n\td\u3000"));
  EXPECT_FALSE(font->CheckCouldSDF("abz"));
  font->charInfos.push_back({'z', {-1, 0, 0.1f, 0.1f}, {0, -10, 10, 10}, 12});
  auto fresh = Make<SDFFont>();
  fresh->charInfos = font->charInfos;
  EXPECT_FALSE(fresh->CheckCouldSDF("z"));
  // A script asking about no text at all is told no, and about the empty text yes.
  SetGlobal("font", font.get());
  Lua("assert(font:CheckCouldSDF(nil) == false and font:CheckCouldSDF('') == true and "
      "font:CheckCouldSDF('ab'))");
}

TEST_F(SDFFontTest, LayoutPlacesLinesAlignsAndCopiesForOutlineAndShadow) {
  auto font = MakeFont();
  SDFGenerateInfo info = Info(20);
  auto stream = Laid(*font, "ab\r\nc", info);
  ASSERT_EQ(stream.size(), 5u * 6);
  // Upper-left alignment: "b" starts one advance (12 x 2) right of "a" at the top; "c" two lines down.
  EXPECT_THAT(stream[0].position, IsNear(Vector3(0, 0, 0)));
  EXPECT_THAT(stream[6].position, IsNear(Vector3(24, 0, 0)));
  EXPECT_THAT(stream[24].position, IsNear(Vector3(0, -40, 0)));
  EXPECT_FLOAT_EQ(stream[0].normal.z, 0.2f);

  info.anchor = TextAnchor::kMiddleRight;
  stream = Laid(*font, "a", info);
  EXPECT_THAT(stream[1].position, IsNear(Vector3(200, -40, 0)));  // Top-right corner of the glyph.

  info = Info();
  info.isOutLine = info.isShadow = true;
  info.outLineSize = 3;
  info.outColor = Color(0, 1, 0, 1);
  info.shadowColor = Color(0.5f, 0, 0, 1);
  stream = Laid(*font, "abc", info);
  ASSERT_EQ(stream.size(), 3u * 4 * 6);
  EXPECT_EQ(stream[0].color, Color32::From(info.shadowColor));  // Shadows first, then outlines, then glyphs.
  EXPECT_EQ(stream[18 * 2].normal.x, 1);
  EXPECT_FLOAT_EQ(stream[18 * 2].normal.y, 0.3f);
  EXPECT_EQ(stream[18 * 2].tangent, Vector4(0, 1, 0, 1));
  EXPECT_EQ(stream[18 * 3].normal.x, 0);
}

TEST_F(SDFFontTest, MissingGlyphsFallBackOrTakeNoRoom) {
  auto font = MakeFont();
  auto stream = Laid(*font, "aZb", Info());
  EXPECT_THAT(stream[12].position, IsNear(Vector3(24, 0, 0)));  // "Z" drew as "?".
  auto bare = MakeFont(u"ab");
  stream = Laid(*bare, "aZb", Info());
  ASSERT_EQ(stream.size(), 18u);
  EXPECT_THAT(stream[12].position, IsNear(Vector3(12, 0, 0)));
}

TEST_F(SDFFontTest, MeasuresWrapsAndTheWidthOfOne) {
  auto font = MakeFont();
  SDFGenerateInfo info = Info();
  EXPECT_EQ(font->GetPreferredSize("", info), Vector2(5, 10));
  EXPECT_EQ(font->GetPreferredSize("1a", info), Vector2(12 + 10 + 5, 10));  // "1" as wide as "2".
  EXPECT_EQ(font->GetPreferredSize("11", info), Vector2(6 + 10 + 5, 10));
  info.hWrap = true;
  info.rect.width = 30;
  EXPECT_EQ(font->GetPreferredSize("abcd", info).y, 20);
  auto stream = Laid(*font, "abc d", info);
  EXPECT_THAT(stream[12].position, IsNear(Vector3(0, -10, 0)));  // "c" begins the second line.
}

// Re-reading a nested pair moves the spans that follow it; only a span round the pair gets shorter.
TEST_F(SDFFontTest, SpansAfterANestedPairMoveAndKeepTheirLength) {
  std::vector<RichTextInfo> spans;
  EXPECT_EQ(
      Parse("<color=red>a<color=blue>b</color>c</color> <color=blue>x</color> <color=green>g</color>", spans),
      "abc x g");
  // Start, length and colour of each span, in any order.
  std::vector<std::tuple<int, int, Color>> found, expected{{0, 3, Color(1, 0, 0, 1)},
                                                           {1, 1, Color(0, 0, 1, 1)},
                                                           {4, 1, Color(0, 0, 1, 1)},
                                                           {6, 1, Color(0, 1, 0, 1)}};
  for (const RichTextInfo& span : spans) found.emplace_back(span.start, span.length, span.color);
  EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));

  auto font = MakeFont(u"abcgx?");
  const auto stream =
      Laid(*font, "<color=red>a<color=blue>b</color>c</color> <color=blue>x</color> <color=green>g</color>",
           Info());
  ASSERT_EQ(stream.size(), 7u * 6);
  EXPECT_EQ(stream[4 * 6].color, Color32(0, 0, 255, 255));
  EXPECT_EQ(stream[6 * 6].color, Color32(0, 255, 0, 255));
  EXPECT_EQ(stream[2 * 6].color, Color32(255, 0, 0, 255));
}

// A blank stands where the pen is, on its line, so that its box lies between its neighbours.
TEST_F(SDFFontTest, BlanksStandAtThePen) {
  auto font = MakeFont();
  SDFGenerateInfo info = Info();
  info.anchor = TextAnchor::kMiddleCenter;
  const auto stream = Laid(*font, "ab c\nd\u3000a", info);
  ASSERT_EQ(stream.size(), 8u * 6);
  const auto xs = [&](int character) {
    Vector2 span(1e9f, -1e9f);
    for (int k = character * 6; k < character * 6 + 6; ++k) {
      span = {std::min(span.x, stream[k].position.x), std::max(span.y, stream[k].position.x)};
    }
    return span;
  };
  // The space: after "b" and before "c"; the line break: after "c"; the wide space: between "d" and "a".
  EXPECT_GE(xs(2).x, xs(1).x + 12 - 1e-3f);
  EXPECT_LE(xs(2).y, xs(3).x + 1e-3f);
  EXPECT_GE(xs(4).x, xs(3).x + 10 - 1e-3f);
  EXPECT_GE(xs(6).x, xs(5).x + 10 - 1e-3f);
  EXPECT_LE(xs(6).y, xs(7).x + 1e-3f);
  // On their lines: between the top and the bottom of the glyphs beside them.
  for (const auto& [blank, beside] : {std::pair{2, 1}, {4, 3}, {6, 5}}) {
    EXPECT_LE(stream[blank * 6].position.y, stream[beside * 6].position.y + 1e-3f);
    EXPECT_GE(stream[blank * 6].position.y, stream[beside * 6 + 2].position.y - 1e-3f);
  }
}

}  // namespace
}  // namespace wolf::test
