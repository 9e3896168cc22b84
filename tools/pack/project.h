#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

namespace wolf::pack {

// A content folder, imported and checked. Every error names its file.
class Project {
 public:
  explicit Project(const std::filesystem::path& contentFolder);

  // Everything below `subfolder` of the content folder and its includes, by relative path. The content
  // folder's own file hides an included one.
  std::map<std::string, std::filesystem::path> Files(std::string_view subfolder) const;

  Data settings;  // What project.lua returns.
  std::vector<std::filesystem::path> folders;
  BundleContent resources;
  std::map<std::string, BundleContent> bundles;

 private:
  friend class Checker;
  void Import();

  std::map<const Data*, std::filesystem::path> origins_;
};

// Builds every asset and scene once, as the game would, and fills in the bundles' dependencies.
void Check(Project& project);

}  // namespace wolf::pack
