#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/data.h"

namespace wolf::pack {

// Runs a content file and gives what it returns. `require` searches lib/ of each of `folders`.
Data EvaluateLua(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders);

// One file on its way to becoming assets.
struct Source {
  Data Evaluate() const { return EvaluateLua(file, folders); }
  // Adds an asset to the file's bundle. `data` has a "$type" and that class's authored fields.
  void Emit(const std::string& asset, Data data);

  std::filesystem::path file;
  std::string name;                            // The asset name that its path gives it.
  std::vector<std::filesystem::path> folders;  // The content folder, then those it includes.
  std::map<std::string, Data> emitted;
};

// Turns the files that end in `suffix` into assets; the longest matching suffix wins. Importers run on
// several threads at once, so they make Data, never Objects. A folder whose name ends in a suffix is
// handed over whole.
//   const Importer kImporter{".sound.lua", &ImportSound};
struct Importer {
  Importer(std::string_view suffix, void (*import)(Source&));
  static const Importer* For(const std::filesystem::path& file);

  std::string_view suffix;
  void (*import)(Source&);
};

}  // namespace wolf::pack
