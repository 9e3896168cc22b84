#pragma once

#include <filesystem>

namespace wolf::pack {

struct PackOptions {
  std::filesystem::path contentFolder;
  std::filesystem::path dataFolder;
};

// Turns a content folder into a data folder, replacing an earlier one. Throws on the first mistake.
void Pack(const PackOptions& options);

}  // namespace wolf::pack
