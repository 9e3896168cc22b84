/*
 * Keeps the registry of importers and picks one for a file by its name's ending; Emit gathers what
 * an importer makes from one file.
 */
#include "pack/source.h"

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace wolf::pack {

using Importers = std::vector<const Importer*>;

void Source::Emit(const std::string& asset, Data data) {
  if (!data["$type"].isString()) throw Error("'{}' is no asset: write it as SomeClass {{ ... }}", asset);
  if (!emitted.emplace(asset, std::move(data)).second) throw Error("the asset '{}' is made twice", asset);
}

// Only the address is stored, so an Importer has to outlive the lookups.
Importer::Importer(std::string_view suffix, void (*import)(Source&)) : suffix(suffix), import(import) {
  Immortal<Importers>().push_back(this);
}

const Importer* Importer::For(const std::filesystem::path& file) {
  const Importer* best = nullptr;
  for (const Importer* importer : Immortal<Importers>()) {
    // With ".lua" and ".video.lua" registered, the longer wins for "a.video.lua", whichever came
    // first.
    if (file.native().ends_with(importer->suffix) && (!best || importer->suffix.size() > best->suffix.size()))
      best = importer;
  }
  return best;
}

}  // namespace wolf::pack
