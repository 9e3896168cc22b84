/*
 * Loads the sprite-to-atlas table and looks sprites up by name, both across that table and within
 * a single atlas. AtlasRelative::Init loads the shared table and then builds its map, which
 * AtlasOf and GetAtlasName read. An Atlas needs no such call, since its first lookup builds the
 * map.
 */
#include "core/startup/atlas_relative.h"

#include "core/util/block_loads.h"
#include "core/util/exception_handler.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AtlasRelative, Atlas> kTypes;

struct Table {
  Ref<AtlasRelative> instance;
};

}  // namespace

void AtlasRelative::Describe(TypeBuilder<AtlasRelative, Asset>& type) {
  type.Field("sprites", &AtlasRelative::sprites, kAuthored)
      .Field("atlasName", &AtlasRelative::atlasName, kAuthored);
}

AtlasRelative* AtlasRelative::instance() { return Immortal<Table>().instance; }

void AtlasRelative::Init() {
  // A reference to the shared slot, so each assignment below changes what `instance` returns at
  // once.
  Ref<AtlasRelative>& table = Immortal<Table>().instance;
  try {
    table = BlockLoads::BlockLoadAsset<AtlasRelative>(std::string(kAssetName));
    if (!table) {
      ExceptionHandler::HandleWorseException("Can not read atlas_relative, app can not run any more!");
      return;
    }
    // The lookups read only `map`, so without this step a loaded table would answer nothing for
    // every sprite.
    table->InitMap();
  } catch (const std::exception&) {
    // The start-up goes on without a table, as it does without a bundle.
    table = nullptr;
  }
}

std::optional<std::string> AtlasRelative::AtlasOf(std::string_view sprite) {
  const AtlasRelative* table = instance();
  return table ? table->GetAtlasName(sprite) : std::nullopt;
}

std::optional<std::string> AtlasRelative::GetAtlasName(std::string_view sprite) const {
  // The map's std::less<> compares a string_view with the keys directly, so no temporary string is
  // built.
  const auto found = map.find(sprite);
  return found == map.end() ? std::nullopt : std::optional(found->second);
}

void AtlasRelative::InitMap() {
  // Emptied first, so that a repeated call builds from the current lists instead of logging every
  // name as a duplicate.
  map.clear();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (!map.emplace(sprites[i], atlasName[i]).second) Log::Error("{} contains", sprites[i]);
  }
}

// InitMap walks `sprites` and indexes `atlasName` with the same position; equal lengths keep that
// index in range.
void AtlasRelative::OnLoaded() {
  if (sprites.size() != atlasName.size()) throw Error("the lists of the atlas table differ in length");
}

void Atlas::Describe(TypeBuilder<Atlas, Asset>& type) {
  type.Field("sprites", &Atlas::sprites, kAuthored)
      .Field("alphaTex", &Atlas::alphaTex, kAuthored)
      .Field("tmpOrder", &Atlas::tmpOrder, kAuthored)
      .Field("LayerName", &Atlas::LayerName, kAuthored)
      .Field("Mat", &Atlas::Mat, kAuthored);
}

void Atlas::Init() {
  // The flag is set by the first call and not cleared here, so sprites added to the list
  // afterwards are not found by name.
  if (std::exchange(isMapped_, true)) return;
  for (const Ref<Sprite>& sprite : sprites) {
    // Empty references are skipped because their name could not be read.
    if (sprite) map.emplace(sprite->name(), sprite);
  }
}

Sprite* Atlas::GetSpriteByName(std::string_view name) {
  Init();
  const auto found = map.find(name);
  return found == map.end() ? nullptr : found->second.get();
}

}  // namespace wolf
