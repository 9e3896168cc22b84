#include "core/util/block_loads.h"

#include <filesystem>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/unicode.h"
#include "engine/fetch/fetch.h"

namespace wolf {
namespace {

bool IsWebAddress(const std::string& path) { return path.find("://") != std::string::npos; }

// Nothing when the request failed; `logFailure` writes its error text.
std::optional<Bytes> Fetch(const std::string& url, bool logFailure) {
  FetchResult result = FetchBlocking(url);
  if (result.error.empty()) return std::move(result.body);
  if (logFailure) Log::Error(result.error);
  return std::nullopt;
}

std::optional<Bytes> ReadIfPresent(const std::string& path) {
  if (!BlockLoads::IsFile(path)) return std::nullopt;
  return ReadFile(path);
}

std::u16string FromUtf16(ByteView bytes, bool bigEndian) {
  std::u16string units;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
    units +=
        static_cast<char16_t>(bigEndian ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at]);
  return units;
}

// UTF-8, or UTF-16 behind its byte-order mark. Malformed input turns into U+FFFD.
std::string DecodeText(ByteView bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return ToUtf8(FromUtf16(bytes.subspan(2), false));
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return ToUtf8(FromUtf16(bytes.subspan(2), true));
  std::string_view text = AsText(bytes);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return ToUtf8(ToUtf16(text));
}

}  // namespace

bool BlockLoads::IsFile(const std::string& path) {
  std::error_code unreadable;
  return std::filesystem::is_regular_file(path, unreadable);
}

std::optional<std::string> BlockLoads::BlockLoadText(const std::string& path) {
  const std::optional<Bytes> bytes = BlockLoadBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

std::optional<Bytes> BlockLoads::BlockLoadBytes(const std::string& path) {
  return IsWebAddress(path) ? Fetch(path, true) : ReadIfPresent(path);
}

Ref<Texture> BlockLoads::BlockLoadTexture(const std::string& path) {
  const std::optional<Bytes> bytes = IsWebAddress(path) ? Fetch(path, false) : ReadIfPresent(path);
  if (!bytes) return nullptr;
  auto texture = Make<Texture>();
  if (!texture->LoadImage(*bytes)) {
    Log::Error("{} is no PNG or JPEG image", path);
    return nullptr;
  }
  return texture;
}

}  // namespace wolf
