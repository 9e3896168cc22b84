#include "core/util/custom_cryptograph.h"

#include "engine/base/random.h"
#include "engine/base/unicode.h"
#include "engine/codec/codec.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<CustomCryptograph> kTypes;
}

void CustomCryptograph::Describe(TypeBuilder<CustomCryptograph>& type) {
  type.Function("Encrypt", Pick<Bytes&, std::string_view>(&CustomCryptograph::Encrypt))
      .Function("Encrypt", Pick<std::string_view, std::string_view>(&CustomCryptograph::Encrypt))
      .Function("Decrypt", Pick<Bytes&, std::string_view>(&CustomCryptograph::Decrypt))
      .Function("Decrypt", Pick<std::string_view, std::string_view>(&CustomCryptograph::Decrypt))
      .Function("EncryptLua", &CustomCryptograph::EncryptLua)
      .Function("DecryptLua", &CustomCryptograph::DecryptLua)
      .Function("EncryptBytes", &CustomCryptograph::EncryptBytes);
}

void CustomCryptograph::XorInPlace(std::span<std::uint8_t> bytes, std::string_view key, std::size_t offset) {
  if (key.empty()) throw Error("the key of the XOR cipher is empty");
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] ^= static_cast<std::uint8_t>(key[(offset + i) % key.size()]);
}

void CustomCryptograph::Encrypt(Bytes& bytes, std::string_view key) { XorInPlace(bytes, key); }

void CustomCryptograph::Decrypt(Bytes& bytes, std::string_view key) { XorInPlace(bytes, key); }

std::string CustomCryptograph::Encrypt(std::string_view text, std::string_view key) {
  Bytes bytes = ToBytes(text);
  XorInPlace(bytes, key);
  return codec::Base64Encode(bytes);
}

std::string CustomCryptograph::Decrypt(std::string_view base64, std::string_view key) {
  if (key.empty()) throw Error("the key of the XOR cipher is empty");
  Bytes bytes = codec::Base64Decode(base64);
  XorInPlace(bytes, key);
  return ToUtf8(ToUtf16(AsText(bytes)));  // Malformed UTF-8 turns into U+FFFD.
}

std::string CustomCryptograph::EncryptBytes(Bytes& bytes, std::string_view key) {
  if (key.empty()) throw Error("the key of the XOR cipher is empty");
  unsigned sum = 0;
  for (const std::uint8_t byte : bytes) sum = (sum + byte) % 1000;
  const int check = static_cast<int>(sum) * 100 + Random::Range(1, 99);
  XorInPlace(bytes, key);
  return fmt::format("{:05}", check) + codec::Base64Encode(bytes);
}

}  // namespace wolf
