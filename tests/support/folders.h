#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace wolf::test {

std::filesystem::path SourceFolder();  // The repository.
std::filesystem::path BuildFolder();   // The programs and the packed data folders.

// File contents by relative path.
using FileTree = std::map<std::string, std::string>;
void WriteTree(const std::filesystem::path& folder, const FileTree& files);
FileTree ReadTree(const std::filesystem::path& folder);

// A new folder, deleted with this object.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace wolf::test
