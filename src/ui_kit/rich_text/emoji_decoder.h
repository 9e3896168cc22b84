#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/object.h"

namespace wolf {

// Finds emoji in text. EncodeEmoji turns each emoji that it knows into a rich-text picture,
// "≙" + name + "≙", named after its UTF-16 units as four lowercase hexadecimal digits each (U+00A9 is
// "00a9", U+1F004 "d83cdc04"), and every other emoji that it recognises into "*". Texts cross as UTF-8;
// positions count UTF-16 units. Main thread only.
class EmojiDecoder : public Object {
 public:
  static void Describe(TypeBuilder<EmojiDecoder, Object>& type);
  static EmojiDecoder& instance();  // Made on first use.

  static constexpr char16_t CHAR = u'\u2259';  // Opens and closes a picture's name.

  std::string EncodeEmoji(std::string_view text) const;
  std::u16string EncodeEmoji(std::u16string_view text) const;
  static bool ContainsEmoji(std::string_view text);
  static bool ContainsEmoji(std::u16string_view text);
  // Every recognised emoji becomes "*".
  static std::string FinalFormatEmoji(std::string_view text);
  static std::u16string FinalFormatEmoji(std::u16string_view text);
  // How many units from `index` form an emoji: 0, 1 or 2. The second unit may lie beyond the text.
  static int IS_EMOJI(std::u16string_view text, int index);
  // The picture name of `length` units from `start`.
  static std::string EncodeName(std::u16string_view text, int start, int length);

  // The known emoji, each list in ascending order: single units, two units (keycaps, then surrogate
  // pairs), and the flags of four units.
  std::vector<char16_t> code1;
  std::vector<std::array<char16_t, 2>> code2;
  std::vector<std::array<char16_t, 4>> code4;

  EmojiDecoder();

 private:
  bool FindCode1(std::u16string_view text, int index) const;
  bool FindCode2(std::u16string_view text, int index) const;
  bool FindCode4(std::u16string_view text, int index) const;
};

}  // namespace wolf
