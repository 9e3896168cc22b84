#include "core/util/cryptograph_helper.h"

#include <filesystem>
#include <fstream>

#include "engine/base/unicode.h"
#include "engine/codec/codec.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<CryptographHelper, GUtility> kTypes;

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, missing);
  if (missing) return std::nullopt;
  return size;
}

}  // namespace

void CryptographHelper::Describe(TypeBuilder<CryptographHelper>& type) {
  type.Function("Md5Bytes", &Md5Bytes)
      .Function("Md5String", &Md5String)
      .Function("Md5BytesTo32", &Md5BytesTo32)
      .Function("Encrypt", &Encrypt)
      .Function("Decrypt", &Decrypt)
      .Function("CrypfString", &CrypfString)
      .Function("Base64ToString", &Base64ToString)
      .Function("Base64ToBinary", &Base64ToBinary)
      .Function("CompareFile", Pick<const std::string&, const std::string&>(&CompareFile))
      .Function("CompareFile", Pick<const Bytes&, const std::string&>(&CompareFile));
}

std::string CryptographHelper::Md5Bytes(const Bytes& bytes) { return codec::Md5Hex(bytes); }

std::string CryptographHelper::Md5String(std::string_view text) { return codec::Md5Hex(AsBytes(text)); }

Bytes CryptographHelper::Encrypt(const Bytes& plainBytes, const Bytes& key, const Bytes& iv) {
  return codec::AesCbcEncrypt(plainBytes, key, iv);
}

Bytes CryptographHelper::Decrypt(const Bytes& encryptedBytes, const Bytes& key, const Bytes& iv) {
  return codec::AesCbcDecrypt(encryptedBytes, key, iv);
}

std::string CryptographHelper::CrypfString(std::string_view source, std::string_view) {
  return codec::Base64Encode(AsBytes(source));
}

std::string CryptographHelper::Base64ToString(const Bytes& bytes) { return codec::Base64Encode(bytes); }

Bytes CryptographHelper::Base64ToBinary(std::string_view text) { return codec::Base64Decode(text); }

bool CryptographHelper::CompareFile(const std::string& pathA, const std::string& pathB) {
  const auto sizeA = SizeOf(pathA), sizeB = SizeOf(pathB);
  if (!sizeA || !sizeB || *sizeA != *sizeB) return false;
  std::ifstream a(pathA, std::ios::binary), b(pathB, std::ios::binary);
  char pieceA[4096], pieceB[4096];
  while (a && b) {
    a.read(pieceA, sizeof pieceA);
    b.read(pieceB, sizeof pieceB);
    if (a.gcount() != b.gcount() || !std::equal(pieceA, pieceA + a.gcount(), pieceB)) return false;
  }
  return a.eof() && b.eof();
}

bool CryptographHelper::CompareFile(const Bytes& bytes, const std::string& path) {
  const auto size = SizeOf(path);
  if (!size || *size != bytes.size()) return false;
  std::ifstream file(path, std::ios::binary);
  Bytes content(bytes.size());
  file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
  return file.gcount() == static_cast<std::streamsize>(bytes.size()) && content == bytes;
}

void GUtility::Describe(TypeBuilder<GUtility>& type) {
  type.Function("HashString", &HashString).Function("Md5Sum", &Md5Sum);
}

std::int32_t GUtility::HashString(std::string_view text) {
  std::uint32_t hash = kFnvOffset;
  for (const char16_t unit : ToUtf16(text)) hash = (hash ^ unit) * kFnvPrime;
  return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

std::string GUtility::Md5Sum(std::string_view text) {
  std::string ascii;
  const std::u16string units = ToUtf16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    // A character beyond U+FFFF is one "?", not two.
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) ++i;
  }
  return codec::Md5Hex(AsBytes(ascii));
}

}  // namespace wolf
