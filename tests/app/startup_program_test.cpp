#include <gmock/gmock.h>

#include "core/startup/app_config.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/bundle.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "pack/pack.h"
#include "support/process.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

// The game, packed afresh, run for a few frames without drawing. The update folder lies in `save`.
class StartupProgramTest : public testing::Test {
 protected:
  StartupProgramTest() {
    pack::Pack({.contentFolder = SourceFolder() / "content", .dataFolder = temp / "data"});
  }

  ProcessResult Run() const {
    return RunProcess({BuildFolder() / "wolfpack", "--no-draw", "--frames", "8", "--data", temp / "data",
                       "--save", temp / "save"});
  }
  fs::path UpdateFolder() const { return temp / "save" / TamrelALG::EncodeHexString("android"); }

  TempFolder temp;
};

// The gameplay's "startGame" reaches the analytics before the SDKs have started, so it is dropped.
constexpr std::string_view kDroppedStartGame =
    "error: GameAnalytics is not initialised (HasInitializeBeenCalled: False): the event is dropped\n";

constexpr const char* kBoot =
    "SetResoulution:(540.0, 960.0)\n"
    "[SDK Init]adjust (OrvikSDK_AdjustAutoInit)\n"
    "install attribution is not available on the desktop: nothing is sent\n"
    "[SDK Init]game_analytics (OrvikSDK_GameAnalyticsAutoInit)\n"
    "[SDK Init]facebook (OrvikSDK_FaceBookAutoInit)\n"
    "OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'\n"
    "launcher: Wolfpack 1.0.0 on channel desktop\n";

TEST_F(StartupProgramTest, BootsThroughTheSdksToTheLauncher) {
  const ProcessResult result = Run();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, kDroppedStartGame);
  EXPECT_EQ(result.out, kBoot);
}

TEST_F(StartupProgramTest, AScriptInTheUpdateFolderReplacesTheShippedOne) {
  // Made as a build machine would: gzip, then the repeating-key XOR.
  WriteTree(temp.path(), {{"launcher.lua", "print('launcher: updated, RELEASE ' .. tostring(RELEASE))"}});
  ASSERT_EQ(RunProcess({"gzip", "-n", temp / "launcher.lua"}).exitCode, 0);
  Bytes script = ReadFile(temp / "launcher.lua.gz");
  const std::string_view key = build_settings::kScriptKey;
  for (std::size_t i = 0; i < script.size(); ++i) script[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
  WriteFileAtomically(UpdateFolder() / (TamrelALG::EncodeHexString("launcher") + ".bytes"), script);

  const ProcessResult result = Run();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, testing::EndsWith("\nlauncher: updated, RELEASE true\n"));
}

TEST_F(StartupProgramTest, AStaleDownloadIsWipedWithOneRestart) {
  BundleContent manifest{.name = "appconfig"};
  manifest.assets["appconfig"] = Data::Table({{"$type", "AppConfig"}, {"version", "0.9.37"}});
  WriteFileAtomically(UpdateFolder() / AppConfig::BundleFileName(), manifest.Encode());
  WriteTree(UpdateFolder(), {{"lua/old.bytes", "stale"}, {"old.ab", "stale"}});

  const ProcessResult result = Run();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, kDroppedStartGame);
  EXPECT_EQ(result.out, kBoot) << "the first start-up stopped at the version check";
  EXPECT_TRUE(ReadTree(UpdateFolder()).empty());
  EXPECT_TRUE(fs::is_directory(UpdateFolder() / "lua"));
}

// A manifest in the update folder that cannot be read or used is as stale as an older one: the folder
// is emptied, the game restarts once and plays the shipped content to the launcher.
TEST_F(StartupProgramTest, AnUnusableManifestInTheUpdateFolderIsWipedWithOneRestart) {
  for (const char* version : {"1.0.x", "1.0.", "nodots", "depends on 999999"}) {
    SCOPED_TRACE(version);
    Data lists = Data::Table({});
    if (std::string_view(version) == "depends on 999999") {
      lists = Data::Table({{"abs", Data::List({"a.ab"})},
                           {"md5", Data::List({"x"})},
                           {"md5ForCheck", Data::List({"x"})},
                           {"sizes", Data::List({1})},
                           {"info", Data::List({Data::Table({{"depend", Data::List({999999})}})})}});
    }
    BundleContent manifest{.name = "appconfig"};
    manifest.assets["appconfig"] =
        Data::Table({{"$type", "AppConfig"}, {"version", version}, {"depends", lists}});
    WriteFileAtomically(UpdateFolder() / AppConfig::BundleFileName(), manifest.Encode());
    WriteTree(UpdateFolder(), {{"old.ab", "stale"}});

    const ProcessResult result = Run();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kBoot);
    EXPECT_TRUE(ReadTree(UpdateFolder()).empty());
  }
}

// The Lua host's own failure to start is reported as its own, with its cause. Each case adds its damage
// to the last's.
TEST_F(StartupProgramTest, ALuaHostThatCannotStartSaysWhy) {
  const fs::path launcher = UpdateFolder() / (TamrelALG::EncodeHexString("launcher") + ".bytes");
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* says;
  } cases[] = {
      {"a damaged launcher", [&] { WriteFileAtomically(launcher, AsBytes("no script at all")); },
       "error: the Lua host failed to start: "},
      // A megabyte or two that unpacks to 300 MiB, enciphered as a script file is.
      {"a launcher that unpacks without end",
       [&] {
         const fs::path bomb = temp / "bomb.gz";
         ASSERT_EQ(RunProcess({"sh", "-c", "head -c 300M /dev/zero | gzip -1 > " + bomb.string()}).exitCode,
                   0);
         Bytes script = ReadFile(bomb);
         const std::string_view key = build_settings::kScriptKey;
         for (std::size_t i = 0; i < script.size(); ++i)
           script[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
         WriteFileAtomically(launcher, script);
       },
       "error: the Lua host failed to start: cannot load module 'launcher': the gzip stream unpacks to more "
       "than 134217728 bytes"},
      {"no macro file", [&] { fs::remove(temp / "data" / "macro.bytes"); },
       "error: the Lua host failed to start: there is no macro file "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const ProcessResult result = Run();
    EXPECT_THAT(result.err, testing::HasSubstr(c.says));
    EXPECT_THAT(result.err, testing::Not(testing::HasSubstr("failed to start: the Lua host")));
    EXPECT_THAT(result.err, testing::Not(testing::HasSubstr("facebook")));
  }
}

}  // namespace
}  // namespace wolf::test
