#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/types/type_info.h"

namespace wolf {

// Digests, AES and Base64 for scripts and the manifest. Bad input throws.
class CryptographHelper {
 public:
  static void Describe(TypeBuilder<CryptographHelper>& type);

  static std::string Md5Bytes(const Bytes& bytes);  // 32 lowercase hex digits.
  static std::string Md5String(std::string_view text);
  static std::string Md5BytesTo32(const Bytes& bytes) { return Md5Bytes(bytes); }
  // AES-CBC with PKCS#7 padding; the key has 16, 24 or 32 bytes, the iv 16. A wrong key, iv or padding
  // makes Decrypt throw.
  static Bytes Encrypt(const Bytes& plainBytes, const Bytes& key, const Bytes& iv);
  static Bytes Decrypt(const Bytes& encryptedBytes, const Bytes& key, const Bytes& iv);
  // Only the Base64 text of `source`; `key` is not used.
  static std::string CrypfString(std::string_view source, std::string_view key);
  static std::string Base64ToString(const Bytes& bytes);
  static Bytes Base64ToBinary(std::string_view text);
  // True when both files exist and hold the same bytes.
  static bool CompareFile(const std::string& pathA, const std::string& pathB);
  static bool CompareFile(const Bytes& bytes, const std::string& path);
};

// A 31-bit text hash and an MD5 of ASCII text.
class GUtility {
 public:
  static void Describe(TypeBuilder<GUtility>& type);

  // FNV-1a over the UTF-16 units, its top bit cleared: 0..2147483647.
  static std::int32_t HashString(std::string_view text);
  // MD5 of the text as ASCII, each other character as "?".
  static std::string Md5Sum(std::string_view text);
};

}  // namespace wolf
