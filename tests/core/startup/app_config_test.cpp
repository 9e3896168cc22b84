/*
 * Tests how a content manifest is compared with another one and with the application's version,
 * when it fails to load or a download folder fails to verify, and how the channel file and atlas
 * lookups answer. Where loading is tested, a bundle with one asset is written to a temporary
 * folder and read back through BlockLoads, so the checks run on encoded data. The comparison test
 * fills an AppConfig in memory and never meets those checks.
 */
#include "core/startup/app_config.h"

#include "core/startup/atlas_relative.h"
#include "core/util/block_loads.h"
#include "engine/assets/bundle.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "engine/host/application.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

using AppConfigTest = EngineTest;

// A manifest asset as the pack writes it.
Data ManifestData(Data depends, std::string version = "1.0.0") {
  return Data::Table(
      {{"$type", "AppConfig"}, {"version", std::move(version)}, {"depends", std::move(depends)}});
}

Data Strings(std::vector<Data> items) { return Data::List(std::move(items)); }

// The bundle and its one asset share a name, which must be the one that the later load asks for,
// such as "appconfig" in LoadManifest. Writing to the same path again replaces the earlier bundle.
void WriteBundle(const fs::path& file, std::string_view asset, Data data) {
  BundleContent bundle{.name = std::string(asset)};
  bundle.assets[std::string(asset)] = std::move(data);
  WriteFileAtomically(file, bundle.Encode());
}

Ref<AppConfig> LoadManifest(const fs::path& file) {
  return BlockLoads::BlockLoadAssetWithPath<AppConfig>(file.string(), "appconfig");
}

// The lists run in parallel: entry i of abs, md5 and sizes describes one bundle, entry i of the
// lua lists one script. Lengths are not checked here.
Ref<AppConfig> Manifest(std::vector<std::string> abs, std::vector<std::string> md5, std::vector<int> sizes,
                        std::vector<std::string> luas = {}, std::vector<std::string> luaMd5s = {},
                        std::vector<int> luaSizes = {}) {
  const auto config = Make<AppConfig>();
  config->depends.abs = std::move(abs);
  config->depends.md5 = std::move(md5);
  config->depends.sizes = std::move(sizes);
  config->depends.luas = std::move(luas);
  config->depends.luaMd5s = std::move(luaMd5s);
  config->depends.luaSizes = std::move(luaSizes);
  return config;
}

TEST_F(AppConfigTest, CompareListsWhatTheOtherHasNewThenTheManifestItself) {
  const auto mine = Manifest({"a.ab", "b.ab"}, {"1", "2"}, {100, 200}, {"m.bytes"}, {"7"}, {30});
  // Compared with itself, a manifest still lists its own bundle file, counted as 10000 although no
  // list holds a size for it.
  const auto same = mine->Compare(*mine);
  EXPECT_EQ(same.files, std::vector<std::string>{AppConfig::BundleFileName()});
  EXPECT_EQ(same.sizes, std::vector<int>{10000});
  EXPECT_EQ(same.total, 10000);

  // The bundles stand in another order with their digests moved along, so a.ab and b.ab count as
  // unchanged only when matched by name, not by position.
  const auto theirs =
      Manifest({"b.ab", "c.ab", "a.ab"}, {"2", "3", "1"}, {200, 2048, 100}, {"m.bytes"}, {"8"}, {512});
  const auto changed = mine->Compare(*theirs);
  EXPECT_EQ(changed.files, (std::vector<std::string>{"c.ab", "m.bytes", AppConfig::BundleFileName()}));
  EXPECT_EQ(changed.sizes, (std::vector<int>{2048, 512, 10000}));
  // 2048 for the new c.ab, 512 for m.bytes at its new size and 10000 for the manifest.
  EXPECT_EQ(changed.total, 12560);
  // Seen from the other side, m.bytes still differs and the manifest follows, which makes two;
  // c.ab adds nothing.
  EXPECT_EQ(theirs->Compare(*mine).files.size(), 2u) << "what only the first has is not reported";
}

TEST(ManifestVersionTest, AnOlderBuildOrAnotherLineIsStaleAndSaysWhich) {
  // What follows the last dot is compared as a number, and the text before it must be equal.
  // 1.0.10 passes against 1.0.9 because 10 is above 9, though as text it would sort first; 2.7
  // fails against 1.0.7 because "2" is not "1.0". The application's version is parsed by the same
  // rule, as the last row shows.
  const std::tuple<const char*, const char*, std::string> cases[] = {
      {"1.0.5", "1.0.7", "the content 1.0.5 is older than the application 1.0.7"},
      {"1.0.9", "1.0.7", ""},
      {"1.1.7", "1.0.7", "the content 1.1.7 is of another line than the application 1.0.7"},
      {"1.0.7", "1.0.7", ""},
      {"1.0.10", "1.0.9", ""},
      {"2.7", "1.0.7", "the content 2.7 is of another line than the application 1.0.7"},
      {"107", "1.0.7", "the version '107' has no '.'"},
      {"1.0.x", "1.0.7", "the version '1.0.x' ends in no whole number"},
      {"1.0.", "1.0.7", "the version '1.0.' ends in no whole number"},
      {"1.0.7", "1.0.7a", "the version '1.0.7a' ends in no whole number"},
  };
  for (const auto& [manifest, app, says] : cases)
    EXPECT_EQ(ManifestMismatch(manifest, app).value_or(""), says) << manifest << " " << app;
}

TEST_F(AppConfigTest, AManifestWithListsThatDoNotMatchDoesNotLoad) {
  // Two bundles and one script, with three lists open to change, so that each broken row below has
  // a single fault.
  const auto lists = [](std::vector<Data> abs, std::vector<Data> depend, std::vector<Data> luaMd5s) {
    return Data::Table({{"abs", Strings(abs)},
                        {"md5", Strings({"x", "y"})},
                        {"md5ForCheck", Strings({"x", "y"})},
                        {"sizes", Strings({1, 2})},
                        {"info", Strings({Data::Table({{"depend", Strings(depend)}}),
                                          Data::Table({{"depend", Strings({1})}})})},
                        {"luas", Strings({"m.bytes"})},
                        {"luaMd5s", Strings(luaMd5s)},
                        {"luaSizes", Strings({3})}});
  };
  const fs::path file = temp / "appconfig.ab";
  // The sound case shows that the later refusals come from the changed list. Bundle 0 may even
  // name itself.
  WriteBundle(file, "appconfig", ManifestData(lists({"a.ab", "b.ab"}, {0, 1}, {"z"})));
  const auto sound = LoadManifest(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->depends.info[0].depend, (std::vector<int>{0, 1}));

  // In turn: one name against two digests, no digest for one script, index 2 where 1 is the last,
  // and an index below zero.
  const std::pair<Data, const char*> broken[] = {
      {lists({"a.ab"}, {0}, {"z"}), "bundle lists"},
      {lists({"a.ab", "b.ab"}, {0}, {}), "script lists"},
      {lists({"a.ab", "b.ab"}, {0, 2}, {"z"}), "the bundle 2 of 2"},
      {lists({"a.ab", "b.ab"}, {-1}, {"z"}), "the bundle -1 of 2"},
  };
  for (const auto& [depends, reason] : broken) {
    WriteBundle(file, "appconfig", ManifestData(depends));
    EXPECT_FALSE(LoadManifest(file)) << reason;
    EXPECT_EQ(TakeErrors(reason), 1) << reason;
  }
}

TEST_F(AppConfigTest, VerifyAssetsChecksTheListedFilesAgainstTheOneManifest) {
  const fs::path folder = temp / "download";
  const Bytes den = ToBytes("den bytes");
  const Bytes script = ToBytes("script bytes");
  // The digest goes into md5ForCheck while md5 holds only a dash, so a pass shows which of the two
  // lists is read. The manifest lies in a subfolder and has to be searched for.
  const auto write = [&](const Bytes& listedDen) {
    WriteBundle(folder / "nested" / AppConfig::BundleFileName(), "appconfig",
                ManifestData(Data::Table({{"abs", Strings({"64656e.ab"})},
                                          {"md5", Strings({"-"})},
                                          {"md5ForCheck", Strings({codec::Md5Hex(listedDen)})},
                                          {"sizes", Strings({9})},
                                          {"info", Strings({Data::Table()})},
                                          {"luas", Strings({"6d.bytes"})},
                                          {"luaMd5s", Strings({codec::Md5Hex(script)})},
                                          {"luaSizes", Strings({12})}})));
  };
  write(den);
  WriteFileAtomically(folder / "64656e.ab", den);
  WriteFileAtomically(folder / "lua/6d.bytes", script);
  WriteFileAtomically(folder / "unlisted.ab", ToBytes("anything"));
  EXPECT_TRUE(AppConfig::VerifyAssets(folder.string()));

  // As long as the listed bytes, so the digest and not the size gives the change away.
  const Bytes changed = ToBytes("den bytez");
  WriteFileAtomically(folder / "64656e.ab", changed);
  EXPECT_FALSE(AppConfig::VerifyAssets(folder.string()));
  EXPECT_EQ(TakeErrors(fmt::format("File:64656e.ab md5 verify failed, the md5 is {},and needed md5 is {}",
                                   codec::Md5Hex(changed), codec::Md5Hex(den))),
            1);

  fs::remove(folder / "64656e.ab");
  EXPECT_TRUE(AppConfig::VerifyAssets(folder.string())) << "an update may be partial";
  WriteFileAtomically(folder / "lua/6d.bytes", ToBytes("tampered"));
  EXPECT_FALSE(AppConfig::VerifyAssets(folder.string()));
  EXPECT_EQ(TakeErrors("File:6d.bytes md5 verify failed"), 1);

  fs::copy_file(folder / "nested" / AppConfig::BundleFileName(), folder / AppConfig::BundleFileName());
  EXPECT_FALSE(AppConfig::VerifyAssets(folder.string())) << "two manifests";
  EXPECT_FALSE(AppConfig::VerifyAssets((temp / "nowhere").string()));
}

TEST_F(AppConfigTest, TheChannelFileNamesTheChannel) {
  UseContent({});
  const fs::path file = fs::path(Application::dataFolder()) / "ver.txt";
  // The order of the rows matters, as the calls share a kept answer. A number gives no channel and
  // is not kept; an object without the key gives "default", which then hides the "store" of the
  // third row.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"channel": 5})", std::nullopt},  // Read again at the next call.
      {"{}", "default"},
      {R"({"channel": "store"})", "default"},  // A text is kept.
  };
  for (const auto& [text, channel] : cases) {
    WriteFileAtomically(file, AsBytes(text));
    EXPECT_EQ(AppConfig::GetChannel(), channel) << text;
  }
}

TEST_F(AppConfigTest, AChannelFileThatIsMissingOrNoObjectIsAnError) {
  UseContent({});
  const fs::path file = fs::path(Application::dataFolder()) / "ver.txt";
  // A list is valid JSON but is refused too. The throw depends on no channel text being kept yet,
  // since that would be returned instead.
  for (const char* text : {"[1]", "not json"}) {
    WriteFileAtomically(file, AsBytes(text));
    EXPECT_THROW(AppConfig::GetChannel(), Error) << text;
  }
  fs::remove(file);
  EXPECT_THROW(AppConfig::GetChannel(), Error);
}

TEST_F(AppConfigTest, TheAtlasTableKeepsTheFirstAtlasOfANameListedTwice) {
  EXPECT_EQ(AtlasRelative::AtlasOf("icon_a"), std::nullopt) << "no table, no atlas";
  const fs::path file = temp / "table.ab";
  WriteBundle(file, "atlas_relative",
              Data::Table({{"$type", "AtlasRelative"},
                           {"sprites", Strings({"icon_a", "icon_b", "icon_a"})},
                           {"atlasName", Strings({"first", "second", "third"})}}));
  const auto table = BlockLoads::BlockLoadAssetWithPath<AtlasRelative>(file.string(), "atlas_relative");
  ASSERT_TRUE(table);
  // Fills the lookup by name from the two lists, so it comes before GetAtlasName. The second
  // icon_a is logged and skipped, and does not replace "first" with "third".
  table->InitMap();
  EXPECT_EQ(TakeErrors("icon_a contains"), 1);
  EXPECT_EQ(table->GetAtlasName("icon_a"), "first");
  EXPECT_EQ(table->GetAtlasName("icon_b"), "second");
  EXPECT_EQ(table->GetAtlasName("icon_c"), std::nullopt);

  WriteBundle(
      file, "atlas_relative",
      Data::Table(
          {{"$type", "AtlasRelative"}, {"sprites", Strings({"icon_a"})}, {"atlasName", Strings({})}}));
  EXPECT_FALSE(BlockLoads::BlockLoadAssetWithPath<AtlasRelative>(file.string(), "atlas_relative"));
  EXPECT_EQ(TakeErrors("the lists of the atlas table differ in length"), 1);
}

TEST_F(AppConfigTest, AnAtlasFindsItsSpritesByNameTheFirstOfEqualNamesWinning) {
  const auto texture = Make<Texture>(4, 4);
  const auto atlas = Make<Atlas>();
  for (const char* name : {"paw", "claw", "paw"}) {
    atlas->sprites.push_back(Make<Sprite>(*texture));
    atlas->sprites.back()->SetName(name);
  }
  // Sprites 0 and 2 are both called "paw", and the search gives the first. The atlas keeps
  // ownership of the sprite behind the pointer.
  EXPECT_EQ(atlas->GetSpriteByName("paw"), atlas->sprites[0].get());
  EXPECT_EQ(atlas->GetSpriteByName("claw"), atlas->sprites[1].get());
  EXPECT_EQ(atlas->GetSpriteByName("tail"), nullptr);
}

}  // namespace
}  // namespace wolf::test
