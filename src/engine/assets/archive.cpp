/*
 * Reads and writes zip archives that end in a CRC-32, in hexadecimal, of all the bytes before it.
 * It is the archive comment, which the zip format puts at the very end, so it can be checked
 * without parsing and filled in last. Both constructors compare it before libzip opens the data,
 * and Write builds the archive in memory and puts the checksum in as its final step.
 */
#include "engine/assets/archive.h"

#include <zip.h>
#include <zlib.h>
#include <algorithm>

#include <fstream>

#include "engine/base/error.h"

namespace wolf {
namespace {

constexpr std::size_t kChecksumSize = 8;
constexpr std::size_t kChunkSize = 1 << 16;
constexpr std::size_t kMaxEntrySize = 128 << 20;
// The low five bits are the day, the next four the month and the rest the years since 1980, so
// 0x21 is 1 * 32 + 1.
constexpr zip_uint16_t kFixedDate = 0x21;  // 1 January 1980.

// Padded with zeros to kChecksumSize digits, so that 0xab gives 000000ab and the comment keeps its
// length.
std::string FormatChecksum(uLong crc) { return fmt::format("{:08x}", crc); }

// The archive must hold at least kChecksumSize bytes, or the subtraction wraps around.
std::string ChecksumOf(ByteView archive) {
  return FormatChecksum(crc32_z(0, archive.data(), archive.size() - kChecksumSize));
}

bool IsIntact(const std::filesystem::path& file) {
  const std::uintmax_t size = std::filesystem::file_size(file);
  if (size <= kChecksumSize) return false;
  std::ifstream in(file, std::ios::binary);
  std::string chunk(kChunkSize, 0);
  uLong crc = 0;
  // Reads in pieces to keep a large file out of memory: of 100008 bytes, 65536 and then 34464 are
  // summed, and the last 8 compared. A read that fails ends the loop, and the read after it then
  // fails too.
  for (std::uintmax_t left = size - kChecksumSize; left > 0 && in; left -= in.gcount()) {
    in.read(chunk.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(left, kChunkSize)));
    crc = crc32_z(crc, AsBytes(chunk).data(), in.gcount());
  }
  return in.read(chunk.data(), kChecksumSize) && chunk.starts_with(FormatChecksum(crc));
}

// Deflating what is already compressed would only slow down loading.
bool IsWorthDeflating(const Bytes& content) {
  uLongf size = compressBound(content.size());
  Bytes scratch(size);
  // Tried at the quickest level, and it must save more than half: 1000 bytes have to shrink to 499
  // or fewer. Empty content is stored.
  return compress2(scratch.data(), &size, content.data(), content.size(), 1) == Z_OK &&
         size < content.size() / 2;
}

}  // namespace

Archive::Archive(const std::filesystem::path& file) {
  if (IsIntact(file)) zip_ = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
  if (!zip_) throw Error("{} is damaged or no bundle", file.string());
}

Archive::Archive(Bytes content) : content_(std::move(content)) {
  if (content_.size() > kChecksumSize && AsText(content_).ends_with(ChecksumOf(content_))) {
    // The zip reads straight from content_ without owning it, so content_ must stay unchanged
    // until the destructor has discarded the zip.
    zip_source_t* source = zip_source_buffer_create(content_.data(), content_.size(), 0, nullptr);
    zip_ = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    // The zip takes over the source only when it opens.
    if (!zip_) zip_source_free(source);
  }
  if (!zip_) throw Error("the bytes are damaged or no bundle");
}

Archive::~Archive() { zip_discard(zip_); }

Bytes Archive::Read(const std::string& entry) const {
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(zip_, entry.c_str(), 0), zip_fclose);
  if (!file) throw Error("cannot read '{}': {}", entry, zip_strerror(zip_));
  // The stated size is not trusted: memory grows only with what really arrives.
  Bytes content;
  // An entry of exactly the limit still gets the read that returns 0 and ends it; a larger one
  // leaves the loop and throws.
  for (std::array<std::uint8_t, kChunkSize> chunk; content.size() <= kMaxEntrySize;) {
    const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
    if (count == 0) return content;
    if (count < 0) throw Error("cannot read '{}': {}", entry, zip_file_strerror(file.get()));
    content.insert(content.end(), chunk.begin(), chunk.begin() + count);
  }
  throw Error("'{}' is too large", entry);
}

// The bytes come out the same because the map orders entries by name and the date is fixed. The
// contents are not copied, so they must stay alive until zip_close has read them.
Bytes Archive::Write(const std::map<std::string, Bytes>& entries) {
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> output(
      zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
  zip_t* zip = zip_open_from_source(output.get(), ZIP_TRUNCATE, nullptr);
  if (!zip) throw Error("cannot start an archive");
  // Closing the zip gives up one reference to the buffer; this extra one keeps it alive to be read
  // back below.
  zip_source_keep(output.get());

  // Eight zeros hold the place of the checksum, so the archive already has its final length and
  // layout.
  bool written = zip_set_archive_comment(zip, FormatChecksum(0).c_str(), kChecksumSize) == 0;
  for (const auto& [name, content] : entries) {
    const zip_int64_t index = zip_file_add(
        zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), ZIP_FL_ENC_UTF_8);
    written = written && index >= 0 && zip_file_set_dostime(zip, index, 0, kFixedDate, 0) == 0 &&
              zip_set_file_compression(zip, index, IsWorthDeflating(content) ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                       6) == 0;
  }
  if (!written || zip_close(zip) != 0) {
    // Copied first, since the text belongs to the zip that is discarded next.
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    throw Error("cannot write an archive: {}", reason);
  }

  zip_stat_t status;
  zip_source_stat(output.get(), &status);
  Bytes archive(status.size);
  zip_source_open(output.get());
  zip_source_read(output.get(), archive.data(), archive.size());
  zip_source_close(output.get());
  std::ranges::copy(ChecksumOf(archive), archive.end() - kChecksumSize);
  return archive;
}

}  // namespace wolf
