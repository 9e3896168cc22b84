/*
 * Turns names into hexadecimal digits and back, working on UTF-16 units between the UTF-8 strings
 * at either end.
 */
#include "core/util/tamrel_alg.h"

#include "engine/base/unicode.h"
#include "engine/codec/codec.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TamrelALG> kTypes;

}  // namespace

void TamrelALG::Describe(TypeBuilder<TamrelALG>& type) {
  type.Function("EncodeHexString", &TamrelALG::EncodeHexString)
      .Function("DecodeHexString", &TamrelALG::DecodeHexString);
}

std::string TamrelALG::EncodeHexString(std::string_view text) {
  std::string hex;
  for (const char16_t unit : ToUtf16(text)) hex += fmt::format("{:02x}", static_cast<unsigned>(unit));
  return hex;
}

std::string TamrelALG::DecodeHexString(std::string_view hex) {
  if (hex.size() % 2 != 0) throw Error("a hex name has an even number of digits, not {}", hex.size());
  std::u16string units;
  // Each pair becomes one unit of at most 0xFF: "61" gives 6 * 16 + 1 = 97, the letter a. Text
  // therefore returns unchanged only when its units fit two digits; "4e2d" decodes to the two
  // characters "N-".
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const int high = codec::HexDigit(hex[at]), low = codec::HexDigit(hex[at + 1]);
    if (high < 0 || low < 0) throw Error("'{}' is no pair of hexadecimal digits", hex.substr(at, 2));
    units += static_cast<char16_t>(high * 16 + low);
  }
  return ToUtf8(units);
}

}  // namespace wolf
