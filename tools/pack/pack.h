#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace wolf::pack {

struct PackOptions {
  std::filesystem::path contentFolder;
  std::filesystem::path dataFolder;
  // The manifest's content version, "major.minor.build"; empty keeps project.lua's or the application's.
  std::string contentVersion;
  // Globals that the macro file sets after its own lines, as texts: NAME=VALUE on the command line.
  std::vector<std::pair<std::string, std::string>> macroSettings;
};

// Turns a content folder into a data folder, replacing an earlier one. Throws on the first mistake.
void Pack(const PackOptions& options);

}  // namespace wolf::pack
