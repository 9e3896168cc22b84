/*
 * Recognises emoji in UTF-16 text and rewrites them, either as picture names or as asterisks. The
 * constructor expands compact range tables into the lists code1, code2 and code4, which the
 * FindCode methods search by bisection. EncodeEmoji tries those lists first and falls back to
 * IS_EMOJI, a coarser test that does not use them; ContainsEmoji and FinalFormatEmoji rest on
 * IS_EMOJI alone. The UTF-8 overloads convert the text and hand it to their UTF-16 counterparts.
 */
#include "ui_kit/rich_text/emoji_decoder.h"

#include <algorithm>
#include <span>

#include "engine/base/immortal.h"
#include "engine/base/unicode.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<EmojiDecoder> kTypes;

struct Span {
  char32_t first, last;
};

// Keep the ranges ascending and free of overlaps: the constructor appends them to code1 without
// sorting, and FindCode1 relies on the order.
constexpr Span kSingleUnits[] = {
    {0xA9, 0xA9},     {0xAE, 0xAE},     {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x23E9, 0x23EC},
    {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2601}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x261D, 0x261D}, {0x263A, 0x263A}, {0x2648, 0x2653}, {0x2660, 0x2660},
    {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B}, {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705}, {0x2708, 0x270C},
    {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716}, {0x2728, 0x2728},
    {0x2733, 0x2734}, {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2764, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297},
    {0x3299, 0x3299}};

// Ascending here as well. A larger code point gives a larger surrogate pair, high half first, so
// the expanded pairs come out in the order that binary_search needs.
constexpr Span kSupplementary[] = {
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A},
    {0x1F250, 0x1F251}, {0x1F300, 0x1F320}, {0x1F330, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F380, 0x1F393},
    {0x1F3A0, 0x1F3C4}, {0x1F3C6, 0x1F3CA}, {0x1F3E0, 0x1F3F0}, {0x1F400, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4F7}, {0x1F4F9, 0x1F4FC}, {0x1F500, 0x1F53D}, {0x1F550, 0x1F567}, {0x1F5FB, 0x1F640},
    {0x1F645, 0x1F64F}, {0x1F680, 0x1F6C5}};

// The flags that have pictures, as pairs of regional-indicator letters.
constexpr std::string_view kFlags[] = {"CN", "DE", "ES", "FR", "GB", "IT", "JP", "KR", "RU", "US"};

// The single units that the recogniser takes for emoji; not the same set as kSingleUnits.
constexpr Span kRecognised[] = {
    {0xA9, 0xA9},     {0xAE, 0xAE},     {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
    {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2604}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x2618, 0x2618}, {0x261D, 0x261D}, {0x2620, 0x2620}, {0x2622, 0x2623},
    {0x2626, 0x2626}, {0x262A, 0x262A}, {0x262E, 0x262F}, {0x2638, 0x263A}, {0x2648, 0x2653},
    {0x2660, 0x2660}, {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B},
    {0x267F, 0x267F}, {0x2692, 0x2694}, {0x2696, 0x2697}, {0x2699, 0x2699}, {0x269B, 0x269C},
    {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26B0, 0x26B1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26C8, 0x26C8}, {0x26CE, 0x26CF}, {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA},
    {0x26F0, 0x26F5}, {0x26F7, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705},
    {0x2708, 0x270D}, {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716},
    {0x271D, 0x271D}, {0x2721, 0x2721}, {0x2728, 0x2728}, {0x2733, 0x2734}, {0x2744, 0x2744},
    {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},
    {0x2763, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299}};

constexpr char16_t kKeycap = u'\u20E3';

// Splits a code point above U+FFFF into its high and low halves. U+1F004 leaves the offset 0xF004,
// whose upper bits 0x3C give 0xD83C and whose low ten bits 0x004 give 0xDC04. A code below 0x10000
// would wrap the subtraction.
std::array<char16_t, 2> Surrogates(char32_t code) {
  const char32_t offset = code - 0x10000;
  return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

// Reading outside the text gives 0, so callers can look at the unit after the last one without a
// check of their own.
char16_t Unit(std::u16string_view text, int index) {
  return index >= 0 && index < std::ssize(text) ? text[index] : char16_t{0};
}

template <std::size_t N>
bool Matches(const std::vector<std::array<char16_t, N>>& table, std::u16string_view text, int index) {
  // The signed size keeps the difference meaningful: an index past the end gives a negative
  // remainder and fails like a text that is too short. Without this test copy_n would read beyond
  // the view.
  if (index < 0 || std::ssize(text) - index < static_cast<int>(N)) return false;
  std::array<char16_t, N> units;
  std::copy_n(text.begin() + index, N, units.begin());
  return std::ranges::binary_search(table, units);
}

}  // namespace

void EmojiDecoder::Describe(TypeBuilder<EmojiDecoder, Object>& type) {
  type.StaticProperty("instance", [] { return &instance(); })
      .Method("EncodeEmoji", Pick<std::string_view>(&EmojiDecoder::EncodeEmoji))
      .Function("ContainsEmoji", Pick<std::string_view>(&EmojiDecoder::ContainsEmoji))
      .Function("FinalFormatEmoji", Pick<std::string_view>(&EmojiDecoder::FinalFormatEmoji));
}

EmojiDecoder& EmojiDecoder::instance() {
  // The assignment is part of the static's initialiser, so the decoder and its lists are built
  // once, on the first call.
  static Ref<EmojiDecoder>& decoder = Immortal<Ref<EmojiDecoder>>() = Make<EmojiDecoder>();
  return *decoder;
}

EmojiDecoder::EmojiDecoder() {
  for (const Span& span : kSingleUnits) {
    for (char32_t code = span.first; code <= span.last; ++code) code1.push_back(static_cast<char16_t>(code));
  }
  // The keycaps go in before the surrogate pairs because '#' (0x23) and the digits (from 0x30)
  // sort below any high surrogate (from 0xD800). Appending them later would break the search in
  // code2.
  code2.push_back({u'#', kKeycap});
  for (char16_t digit = u'0'; digit <= u'9'; ++digit) code2.push_back({digit, kKeycap});
  for (const Span& span : kSupplementary) {
    for (char32_t code = span.first; code <= span.last; ++code) code2.push_back(Surrogates(code));
  }
  for (const std::string_view flag : kFlags) {
    // Each letter maps to its regional indicator, counted from U+1F1E6 for 'A'. "CN" becomes
    // U+1F1E8 and U+1F1F3, stored as D83C DDE8 D83C DDF3. The order of kFlags becomes the order of
    // code4, so a new flag belongs at its alphabetical place.
    const auto first = Surrogates(0x1F1E6 + (flag[0] - 'A'));
    const auto second = Surrogates(0x1F1E6 + (flag[1] - 'A'));
    code4.push_back({first[0], first[1], second[0], second[1]});
  }
}

int EmojiDecoder::IS_EMOJI(std::u16string_view text, int index) {
  const char16_t c = Unit(text, index);
  const char16_t b = Unit(text, index + 1);
  // 54 is 0xD800 >> 10, so this holds for the high surrogates, 0xD800 to 0xDBFF.
  if ((c >> 10) == 54) {
    // U+1D000 to U+1F9FF when b is the low half of a pair.
    const auto code = static_cast<std::uint32_t>(c * 1024 + b - 56732672);
    // The code counts from U+1D000 in blocks of 512, and blocks 0 to 20 are accepted. A pair below
    // U+1D000 has wrapped to a huge unsigned number and fails the same comparison.
    return (code >> 9) <= 20 ? 2 : 0;
  }
  // Whatever unit stands before the keycap mark counts, not just the '#' and digits of code2, so
  // EncodeEmoji turns 'a' with a keycap into "*".
  if (b == kKeycap) return 2;
  const bool recognised =
      std::ranges::any_of(kRecognised, [c](const Span& span) { return c >= span.first && c <= span.last; });
  return recognised ? 1 : 0;
}

std::string EmojiDecoder::EncodeName(std::u16string_view text, int start, int length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name;
  for (int i = start; i < start + length; ++i) {
    const char16_t unit = Unit(text, i);
    // Takes the highest four bits first and never skips a zero, so each unit fills four digits and
    // names of different lengths stay distinct.
    for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[(unit >> shift) & 0xF];
  }
  return name;
}

bool EmojiDecoder::FindCode1(std::u16string_view text, int index) const {
  return index >= 0 && index < std::ssize(text) && std::ranges::binary_search(code1, text[index]);
}

bool EmojiDecoder::FindCode2(std::u16string_view text, int index) const {
  return Matches(code2, text, index);
}

bool EmojiDecoder::FindCode4(std::u16string_view text, int index) const {
  return Matches(code4, text, index);
}

std::u16string EmojiDecoder::EncodeEmoji(std::u16string_view text) const {
  std::u16string encoded;
  // Writes the framed name and returns the index just past the emoji, which the branches below
  // assign to i.
  const auto picture = [&](int start, int length) {
    encoded += CHAR;
    for (const char digit : EncodeName(text, start, length)) encoded += static_cast<char16_t>(digit);
    encoded += CHAR;
    return start + length;
  };
  for (int i = 0; i < std::ssize(text);) {
    // The lists must be tried before IS_EMOJI, which accepts their emoji too and would turn them
    // into "*". U+2328 is in kRecognised but in no list, so it does become "*". A flag missing
    // from kFlags, such as "CA", is taken one indicator at a time and gives "**".
    if (FindCode1(text, i)) {
      i = picture(i, 1);
    } else if (FindCode2(text, i)) {
      i = picture(i, 2);
    } else if (FindCode4(text, i)) {
      i = picture(i, 4);
    } else if (const int units = IS_EMOJI(text, i); units > 0) {
      encoded += u'*';
      i += units;
    } else {
      // A CHAR already in the text passes through here unchanged, so a caller that wants it shown
      // literally has to double it beforehand.
      encoded += text[i++];
    }
  }
  return encoded;
}

std::string EmojiDecoder::EncodeEmoji(std::string_view text) const {
  // The converted temporary lives until the end of the full expression, so the view taken of it
  // stays valid during the call.
  return ToUtf8(EncodeEmoji(ToUtf16(text)));
}

bool EmojiDecoder::ContainsEmoji(std::u16string_view text) {
  // Stepping by single units is enough, as the first hit ends the search.
  for (int i = 0; i < std::ssize(text); ++i) {
    if (IS_EMOJI(text, i) > 0) return true;
  }
  return false;
}

bool EmojiDecoder::ContainsEmoji(std::string_view text) { return ContainsEmoji(ToUtf16(text)); }

std::u16string EmojiDecoder::FinalFormatEmoji(std::u16string_view text) {
  std::u16string masked;
  for (int i = 0; i < std::ssize(text);) {
    if (const int units = IS_EMOJI(text, i); units > 0) {
      // One asterisk replaces the whole match, so the result can be shorter: '1' with a keycap
      // gives a single "*". A flag is two matches and gives "**".
      masked += u'*';
      i += units;
    } else {
      masked += text[i++];
    }
  }
  return masked;
}

std::string EmojiDecoder::FinalFormatEmoji(std::string_view text) {
  return ToUtf8(FinalFormatEmoji(ToUtf16(text)));
}

}  // namespace wolf
