/*
 * Packs small content trees and reads the results back through the game's own loaders. The first
 * test follows a pack from source to disk: bundles and scripts under hex names, a manifest whose
 * parallel lists give their checksums, sizes and needs, and the enciphered scripts and macro file.
 * The second feeds the packer one mistake at a time and expects an error that says which file or
 * name is wrong.
 */
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/block_loads.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/resources.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "pack/pack.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

using FrameworkFilesTest = EngineTest;

std::string Hex(std::string_view name) { return TamrelALG::EncodeHexString(name); }

// Undoes the packing in reverse order: the bytes are deciphered in place, then unzipped. Taking
// them by value leaves the caller's copy as it was shipped, so its checksum can still be compared
// afterwards.
std::string Decipher(Bytes bytes, std::string_view key) {
  CustomCryptograph::Decrypt(bytes, key);
  return std::string(AsText(codec::Gunzip(bytes)));
}

TEST_F(FrameworkFilesTest, PacksHexNamedBundlesWithAManifestOfTheirMd5sSizesAndNeeds) {
  UseContent({
      {"project.lua", "return { scenes = { 'boot' }, channel = 'test', mediators = { 'den' } }"},
      {"bundles/cave.lua", "return Atlas { Mat = 'den' }"},
      {"bundles/den.lua", "return Atlas { Mat = 'fur' }"},
      {"bundles/hide/fur.lua", "return Texture {}"},
      {"bundles/icons/paw.lua", "return Sprite { texture = Texture {} }"},
      {"scripts/launcher.lua", "print('hunt')"},
      {"scripts/ui/main.lua", "return {}"},
      {"macro.lua", "GAME = 1"},
  });
  const fs::path shipped = temp / "data" / Hex("android");
  ASSERT_EQ(AssetBundlePathDefine::projectExportPath(), shipped.string());
  const auto manifest = BlockLoads::BlockLoadAssetWithPath<AppConfig>(
      (shipped / AppConfig::BundleFileName()).string(), "appconfig");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->version, build_settings::kVersion);
  EXPECT_EQ(manifest->allMediators, std::vector<std::string>{"den"});

  const AppConfigABDepends& lists = manifest->depends;
  // The manifest lists bundles in this order, and the indexes below rest on it: 0 is
  // atlas_relative, 1 cave, 2 den, 3 hide, 4 icons. A folder such as bundles/hide makes one bundle
  // named after the folder.
  const std::vector<std::string> bundles{"atlas_relative", "cave", "den", "hide", "icons"};
  ASSERT_EQ(lists.abs.size(), bundles.size());
  for (std::size_t i = 0; i < bundles.size(); ++i) {
    const Bytes file = ReadFile(shipped / lists.abs[i]);
    EXPECT_EQ(lists.abs[i], Hex(bundles[i]) + ".ab");
    EXPECT_EQ(lists.md5ForCheck[i], codec::Md5Hex(file));
    EXPECT_EQ(lists.md5[i], lists.md5ForCheck[i]);
    EXPECT_EQ(lists.sizes[i], static_cast<int>(file.size()));
  }
  // A bundle's needs are indexes into the same list, include the bundle itself and are followed
  // all the way: cave (1) names den (2), whose material 'fur' lies in hide (3).
  EXPECT_EQ(lists.info[1].depend, (std::vector<int>{1, 2, 3}))
      << "the cave needs the den, which needs the hide";
  EXPECT_EQ(lists.info[3].depend, std::vector<int>{3});

  EXPECT_EQ(lists.luas, (std::vector<std::string>{Hex("launcher") + ".bytes", Hex("ui.main") + ".bytes"}));
  // A script's name is its path with dots for slashes, so scripts/ui/main.lua is loaded as the hex
  // of 'ui.main'.
  const auto script = Resources::Load<TextAsset>(Hex("ui.main"));
  ASSERT_TRUE(script);
  EXPECT_EQ(Decipher(script->bytes, build_settings::kScriptKey), "return {}");
  EXPECT_EQ(lists.luaMd5s[1], codec::Md5Hex(script->bytes));
  EXPECT_EQ(lists.luaSizes[1], static_cast<int>(script->bytes.size()));
  EXPECT_TRUE(AppConfig::VerifyAssets(shipped.string()));

  EXPECT_EQ(Decipher(ReadFile(temp / "data/macro.bytes"), build_settings::kMacroKey), "GAME = 1");
  EXPECT_EQ(ReadTextFile(temp / "data/ver.txt"), "{\"channel\":\"test\"}\n");

  AtlasRelative::Init();
  EXPECT_EQ(AtlasRelative::AtlasOf("paw"), "icons");
  // Only the sprite is found by name; 'fur' is a plain texture and has no entry.
  EXPECT_EQ(AtlasRelative::AtlasOf("fur"), std::nullopt);
}

TEST_F(FrameworkFilesTest, MistakesInScriptsAndNamesFailThePack) {
  const std::pair<FileTree, const char*> cases[] = {
      {{{"scripts/broken.lua", "print("}}, "broken.lua: "},
      {{{"scripts/notes.txt", "hello"}}, "a script must end in .lua"},
      {{{"macro.lua", "x ="}}, "macro.lua: "},
      {{{"bundles/appconfig.lua", "return Texture {}"}}, "the bundle name 'appconfig' is the pack's own"},
      {{{"resources/6c6169722e6d6170.lua", "return Texture {}"}, {"scripts/lair/map.lua", ""}},
       "has the name of the script 'lair.map'"},
  };
  for (const auto& [files, message] : cases) {
    EXPECT_THAT([&] { UseContent(files); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)))
        << message;
    // Clears the tree so that one case's mistake is not still there to fail the next.
    fs::remove_all(temp / "content");
  }
}

}  // namespace
}  // namespace wolf::test
