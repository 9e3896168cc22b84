#include "pack/pack.h"

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "pack/project.h"

namespace wolf::pack {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, ByteView content) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!(out << AsText(content)).flush()) throw Error("cannot write {}", file.string());
}

// Only an earlier pack's output is ever deleted.
void Clear(const fs::path& folder) {
  if (!fs::exists(folder) || fs::is_empty(folder)) return;
  if (!fs::exists(folder / Resources::kFileName))
    throw Error("{} holds other files; name a new or empty folder", folder.string());
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
}

}  // namespace

void Pack(const PackOptions& options) {
  const Project project(options.contentFolder);
  Clear(options.dataFolder);
  Write(options.dataFolder / Resources::kFileName, project.resources.Encode());
  for (const auto& [name, bundle] : project.bundles)
    Write(options.dataFolder / (name + ".ab"), bundle.Encode());
}

}  // namespace wolf::pack
