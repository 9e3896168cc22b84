#include "core/util/tamrel_alg.h"

#include "engine/base/unicode.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TamrelALG> kTypes;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw Error("'{}' is no hexadecimal digit", c);
}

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
  for (std::size_t at = 0; at < hex.size(); at += 2)
    units += static_cast<char16_t>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1]));
  return ToUtf8(units);
}

}  // namespace wolf
