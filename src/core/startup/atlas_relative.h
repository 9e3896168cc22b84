#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/texture.h"

namespace wolf {

// The sprite-to-atlas table "atlas_relative": sprite i lies in the atlas bundle `atlasName`[i], a plain
// bundle name without ".ab". The pack writes it; the start-up reads it. A table whose two lists differ
// in length does not load.
class AtlasRelative : public Asset {
 public:
  static void Describe(TypeBuilder<AtlasRelative, Asset>& type);
  static constexpr std::string_view kAssetName = "atlas_relative";

  // The table of this run; null when it could not be read.
  static AtlasRelative* instance();
  // Loads `instance` from the bundle search order and builds its map; logs when that fails.
  static void Init();
  // The atlas of a sprite name through `instance`; nothing without a table or for an unlisted name.
  static std::optional<std::string> AtlasOf(std::string_view sprite);

  std::optional<std::string> GetAtlasName(std::string_view sprite) const;
  // A name listed twice is logged and keeps its first atlas.
  void InitMap();
  void OnLoaded() override;

  std::vector<std::string> sprites;
  std::vector<std::string> atlasName;
  std::map<std::string, std::string, std::less<>> map;
};

// A list of sprites with a lookup by name, built on first use; the first of equal names wins.
class Atlas : public Asset {
 public:
  static void Describe(TypeBuilder<Atlas, Asset>& type);

  void Init();
  Sprite* GetSpriteByName(std::string_view name);

  std::vector<Ref<Sprite>> sprites;
  Ref<Texture> alphaTex;
  int tmpOrder = 0;
  std::string LayerName;
  Ref<Asset> Mat;  // The atlas material.
  std::map<std::string, Ref<Sprite>, std::less<>> map;

 private:
  bool isMapped_ = false;
};

}  // namespace wolf
