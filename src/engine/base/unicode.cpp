/*
 * Converts between UTF-8 and UTF-16, putting U+FFFD where the input is malformed, so that both
 * directions give well-formed text.
 */
#include "engine/base/unicode.h"

#include <utf8.h>

#include <iterator>

namespace wolf {
namespace {
constexpr char16_t kReplacement = 0xFFFD;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  for (auto at = utf8.begin(); at != utf8.end();) {
    const auto invalid = utf8::find_invalid(at, utf8.end());
    utf8::unchecked::utf8to16(at, invalid, std::back_inserter(out));
    if (invalid == utf8.end()) break;
    out.push_back(kReplacement);
    // Resumes one byte on, so a sequence cut short gives one mark per byte: E2 82 becomes two.
    at = invalid + 1;
  }
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  ToUtf16(utf8, out);
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t point = utf16[i];
    if (IsHighSurrogate(point) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      // Takes both units at once: D83D DE00 becomes 1F600.
      point = CombineSurrogates(point, utf16[++i]);
    } else if (IsHighSurrogate(point) || IsLowSurrogate(point)) {
      point = kReplacement;
    }
    utf8::unchecked::append(point, std::back_inserter(out));
  }
  return out;
}

}  // namespace wolf
