#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/types/type_info.h"

namespace wolf {

// The repeating-key XOR of script files, the macro file and the table store: byte i of the data with
// byte i mod k of the key's UTF-8 bytes. It is its own inverse, and counts from the buffer's first
// byte, so a buffer deciphered in pieces must carry the offset (XorInPlace). An empty key throws.
//
// A script file is the gzip stream of the chunk's text, XORed with the script key; the macro file
// "macro.bytes" the same under the macro key.
class CustomCryptograph {
 public:
  static void Describe(TypeBuilder<CustomCryptograph>& type);

  static void Encrypt(Bytes& bytes, std::string_view key);  // In place.
  static void Decrypt(Bytes& bytes, std::string_view key);
  // UTF-8 of text, XORed, as Base64; and back. Decrypting text that is no Base64 throws.
  static std::string Encrypt(std::string_view text, std::string_view key);
  static std::string Decrypt(std::string_view base64, std::string_view key);
  static std::string EncryptLua(std::string_view text, std::string_view key) { return Encrypt(text, key); }
  static std::string DecryptLua(std::string_view base64, std::string_view key) {
    return Decrypt(base64, key);
  }
  // Five check digits, then the bytes XORed in place, as Base64. The first three digits are the byte
  // sum mod 1000, the last two a random 1..98.
  static std::string EncryptBytes(Bytes& bytes, std::string_view key);

  // XORs `bytes` as if it began at `offset` of the whole buffer.
  static void XorInPlace(std::span<std::uint8_t> bytes, std::string_view key, std::size_t offset = 0);
};

}  // namespace wolf
