#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/bytes.h"

struct zip;

namespace wolf {

// A zip archive whose comment is a checksum of all that comes before it; see docs/formats.md.
class Archive {
 public:
  // Both throw unless the whole archive is intact.
  explicit Archive(const std::filesystem::path& file);
  explicit Archive(Bytes content);
  Archive(const Archive&) = delete;
  ~Archive();

  Bytes Read(const std::string& entry) const;

  // The same entries always give the same bytes.
  static Bytes Write(const std::map<std::string, Bytes>& entries);

 private:
  Bytes content_;  // Only for an archive in memory.
  zip* zip_ = nullptr;
};

}  // namespace wolf
