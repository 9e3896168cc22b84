/*
 * Checks the two ways emoji are found in UTF-16 text: sorted tables of known sequences, and
 * IS_EMOJI, which returns how many units an emoji takes at a position, or 0. EncodeEmoji turns
 * known sequences into picture markers and other recognised ones into stars. FinalFormatEmoji and
 * ContainsEmoji follow the recogniser instead, so the two sides can disagree about a character.
 */
#include "ui_kit/rich_text/emoji_decoder.h"
#include "engine/base/unicode.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// Splits a code point from U+10000 upwards into its surrogates. For U+1F43A the offset is 0xF43A,
// giving 0xD83D and 0xDC3A; a smaller code would wrap the unsigned offset.
std::u16string Pair(char32_t code) {
  const char32_t offset = code - 0x10000;
  return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

class EmojiDecoderTest : public EngineTest {
 protected:
  static std::string Encode(std::string_view text) { return EmojiDecoder::instance().EncodeEmoji(text); }
};

TEST_F(EmojiDecoderTest, TheTablesHoldEveryKnownEmoji) {
  const EmojiDecoder& decoder = EmojiDecoder::instance();
  EXPECT_EQ(decoder.code1.size(), 117u);
  EXPECT_EQ(decoder.code2.size(), 718u);
  EXPECT_EQ(decoder.code4.size(), 10u);
  EXPECT_TRUE(std::ranges::is_sorted(decoder.code1));
  EXPECT_TRUE(std::ranges::is_sorted(decoder.code2));
  EXPECT_TRUE(std::ranges::is_sorted(decoder.code4));
  EXPECT_EQ(decoder.code2.back(), (std::array<char16_t, 2>{0xD83D, 0xDEC5}));  // U+1F6C5

  int recognised = 0;
  // Stops before the surrogates, which mean nothing alone. The sum adds returned lengths, so it
  // counts characters only while each single unit yields 1.
  for (char16_t unit = 1; unit < 0xD800; ++unit)
    recognised += EmojiDecoder::IS_EMOJI(std::u16string(1, unit), 0);
  EXPECT_EQ(recognised, 163);
}

TEST_F(EmojiDecoderTest, KnownEmojiBecomePicturesAndOthersStars) {
  // A picture's name is its units as four lowercase hex digits each, run together. A marker
  // already in the text passes through unescaped.
  const std::pair<const char*, const char*> cases[] = {
      {"a\u00A9b", "a≙00a9≙b"},
      {"\U0001F004", "≙d83cdc04≙"},
      {"#\u20E3", "≙002320e3≙"},
      {"7\u20E3", "≙003720e3≙"},
      {"x\u20E3", "*"},
      {"\U0001F1E8\U0001F1F3", "≙d83cdde8d83cddf3≙"},  // CN
      {"\U0001F1E8\U0001F1E6", "**"},                  // CA: recognised, no picture
      {"\u2764\uFE0F", "≙2764≙\uFE0F"},
      {"\u24C2", "≙24c2≙"},  // Known, though the recogniser does not know it.
      {"\u2328", "*"},       // Recognised, though in no table.
      {"\U0001F9C0!", "*!"},
      {"plain ≙ text", "plain ≙ text"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(Encode(text), encoded) << text;
}

TEST_F(EmojiDecoderTest, MaskingAndTestingUseTheRecogniser) {
  EXPECT_EQ(EmojiDecoder::FinalFormatEmoji("go\U0001F600\u2764now"), "go**now");
  // The circled letter stays because the tables are not consulted here, and the two-unit keycap
  // shrinks to one star.
  EXPECT_EQ(EmojiDecoder::FinalFormatEmoji("\u24C2 1\u20E3"), "\u24C2 *");
  EXPECT_EQ(EmojiDecoder::FinalFormatEmoji(""), "");
  EXPECT_TRUE(EmojiDecoder::ContainsEmoji("wolf \U0001F43A"));
  EXPECT_FALSE(EmojiDecoder::ContainsEmoji("wolf"));
  EXPECT_FALSE(EmojiDecoder::ContainsEmoji(""));

  // Lone halves of a pair, which UTF-8 cannot carry, are judged by the same arithmetic.
  const std::u16string loneHigh = u"a\xD83C";
  EXPECT_EQ(EmojiDecoder::IS_EMOJI(loneHigh, 1), 0);
  // With 0 in place of the low half, the pair formula gives 0x1AC00 + 0x10000 - 0xDC00 = 0x1D000,
  // the first code in range; 0xD83C gives only 0x11400. The result 2 exceeds the string's length,
  // so a caller must not step past the end.
  EXPECT_EQ(EmojiDecoder::IS_EMOJI(u"\xD86B", 0), 2);  // Its own bits fall in the range.
  EXPECT_EQ(EmojiDecoder::IS_EMOJI(u"\xD83Cx", 0), 0);
  EXPECT_EQ(EmojiDecoder::FinalFormatEmoji(std::u16string_view(u"a\xD86B")), u"a*");
  EXPECT_EQ(EmojiDecoder::instance().EncodeEmoji(std::u16string_view(u"\xD83D")), u"\xD83D");
  // A well-formed pair counts from U+1D000 to U+1F9FF.
  for (const auto& [code, units] :
       {std::pair{U'\U0001D000', 2}, {U'\U0001F9FF', 2}, {U'\U0001FA00', 0}, {U'\U0001CFFF', 0}})
    EXPECT_EQ(EmojiDecoder::IS_EMOJI(Pair(code), 0), units) << static_cast<int>(code);
}

TEST_F(EmojiDecoderTest, ScriptsEncodeThroughTheSharedInstance) {
  Lua(R"(
    assert(EmojiDecoder.instance:EncodeEmoji("hi ❤") == "hi ≙2764≙")
    assert(EmojiDecoder.ContainsEmoji("🐺") and not EmojiDecoder.ContainsEmoji("wolf"))
    assert(EmojiDecoder.FinalFormatEmoji("🐺🐺") == "**")
  )");
}

}  // namespace
}  // namespace wolf::test
