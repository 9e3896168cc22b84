/*
 * Checks what a publisher can set from outside the content: the version and extra macro settings.
 * The fixture writes a small project with version 1.0.3, and Pack packs it into the data folder
 * with the given overrides. The tests then open the shipped manifest and macro file as the game
 * would, or expect the pack to fail on a bad value.
 */
#include "core/startup/app_config.h"
#include "core/util/block_loads.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "pack/pack.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

class PublishSettingsTest : public EngineTest {
 protected:
  PublishSettingsTest() {
    WriteTree(temp / "content", {{"project.lua", "return { scenes = { 'boot' }, version = '1.0.3' }"},
                                 {"resources/boot.lua", "return Scene {}"},
                                 {"scripts/launcher.lua", "print('hunt')"},
                                 {"macro.lua", "GAME = 1"}});
  }
  // An empty version means none is given, and the project's own then counts.
  void Pack(std::string version, std::vector<std::pair<std::string, std::string>> settings = {}) {
    pack::Pack({.contentFolder = temp / "content",
                .dataFolder = temp / "data",
                .contentVersion = std::move(version),
                .macroSettings = std::move(settings)});
  }
  fs::path Shipped(std::string_view file) const {
    return temp / "data" / TamrelALG::EncodeHexString("android") / file;
  }
};

TEST_F(PublishSettingsTest, TheVersionAndTheMacroSettingsGoIntoTheFilesThatArePublished) {
  // The value holds quotes, a backslash and a newline, each of which would end or alter a Lua
  // string if written out unescaped. The second setting is empty and must still be defined.
  Pack("2.4.17", {{"UPDATE_HOSTS", "http://a.test/x, \"quoted\"\\\n"}, {"MODE", ""}});
  const auto manifest =
      BlockLoads::BlockLoadAssetWithPath<AppConfig>(Shipped(AppConfig::BundleFileName()), "appconfig");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->version, "2.4.17");

  Bytes macro = ReadFile(temp / "data/macro.bytes");
  CustomCryptograph::Decrypt(macro, build_settings::kMacroKey);
  const std::string source(AsText(codec::Gunzip(macro)));
  // Running the macro file is the real test of the escaping: the global must equal the text that
  // was passed in. The newline keeps the added return apart from the file's last line.
  EXPECT_EQ(*Lua(source + "\nreturn UPDATE_HOSTS").As<std::string>(), "http://a.test/x, \"quoted\"\\\n");
  // Reads globals that the run above left behind: GAME from the project's macro.lua, then the
  // slash, then the empty MODE.
  EXPECT_EQ(*Lua("return GAME .. '/' .. MODE").As<std::string>(), "1/");

  // Every file that the manifest names lies beside it, so the folder can be served as it is.
  for (const auto& list : {manifest->depends.abs, manifest->depends.luas}) {
    for (const std::string& file : list) EXPECT_TRUE(fs::exists(Shipped(file))) << file;
  }
  EXPECT_EQ(codec::Md5Hex(ReadFile(Shipped(manifest->depends.luas[0]))), manifest->depends.luaMd5s[0]);

  // Packs again over the first result, this time with no version, and the manifest falls back to
  // 1.0.3.
  Pack("");
  EXPECT_EQ(BlockLoads::BlockLoadAssetWithPath<AppConfig>(Shipped(AppConfig::BundleFileName()), "appconfig")
                ->version,
            "1.0.3");
}

TEST_F(PublishSettingsTest, ABadVersionOrSettingNameFailsThePack) {
  // A version needs three numbers: '1.0' has two, '1.0.x' ends in a letter and '1..2' has an empty
  // middle. A setting's name becomes a Lua global, so neither the reserved word 'end' nor a name
  // with a space will do.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { Pack("1.0"); }, "the content version '1.0' is not major.minor.build"},
      {[&] { Pack("1.0.x"); }, "the content version '1.0.x'"},
      {[&] { Pack("1..2"); }, "the content version '1..2'"},
      {[&] {
         Pack("1.0.0", {{"end", "x"}});
       },
       "the macro setting 'end' is no Lua name"},
      {[&] {
         Pack("1.0.0", {{"A B", "x"}});
       },
       "the macro setting 'A B' is no Lua name"},
  };
  for (const auto& [pack, message] : cases) {
    EXPECT_THAT(pack, testing::ThrowsMessage<std::exception>(testing::HasSubstr(message))) << message;
  }
}

}  // namespace
}  // namespace wolf::test
