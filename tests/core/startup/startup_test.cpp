#include <malloc.h>

#include "core/assets/loader.h"
#include "core/lua_host/lua_entry.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/startup/begin.h"
#include "core/startup/soft_restart.h"
#include "core/startup/startup_seams.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

// The real game's data: scene 0 starts up into the "launcher" module.
class StartupTest : public EngineTest {
 protected:
  void Boot() {
    SceneManager::LoadScene(0);
    Step(2);
  }
  static int Launches() { return TakeInfos("launcher: Wolfpack"); }
  // A manifest bundle of that version in the update folder, with the files that a download left.
  static void LeaveStaleDownload(const std::string& version) {
    BundleContent manifest{.name = "appconfig"};
    manifest.assets["appconfig"] = Data::Table({{"$type", "AppConfig"}, {"version", version}});
    const fs::path update = AssetBundlePathDefine::deCompressPath();
    WriteFileAtomically(update / AppConfig::BundleFileName(), manifest.Encode());
    WriteTree(update, {{"bundles/old.ab", "stale"}, {"old.bytes", "stale"}});
  }
  static std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
  }
};

TEST_F(StartupTest, BootsThroughTheStartUpToTheLauncher) {
  Boot();
  EXPECT_EQ(TakeInfos("SetResoulution:(540.0, 960.0)"), 1);
  EXPECT_EQ(Launches(), 1);
  ASSERT_TRUE(AppConfig::instance());
  EXPECT_EQ(AppConfig::instance()->version, Application::version());
  EXPECT_TRUE(AtlasRelative::instance());
}

TEST_F(StartupTest, AStaleDownloadIsWipedWithOneRestart) {
  LeaveStaleDownload("0.9.9");
  Boot();
  Step(3);
  EXPECT_EQ(Launches(), 1);
  EXPECT_EQ(TakeInfos("SetResoulution:"), 1) << "the first start-up stopped at the version check";
  EXPECT_TRUE(FilesIn(AssetBundlePathDefine::deCompressPath()).empty());
  EXPECT_TRUE(fs::is_directory(fs::path(AssetBundlePathDefine::deCompressPath()) / "bundles"));
  EXPECT_EQ(AppConfig::instance()->version, Application::version()) << "the shipped manifest";
}

// The shipped content itself does not fit: said as it is, once, and the game starts with it.
TEST_F(StartupTest, ContentStillStaleAfterTheWipeStartsAnyway) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.9.4",
       "the content 0.9.4 is of another line than the application 1.0.0, with the update folder empty"},
      {"1.1.0",
       "the content 1.1.0 is of another line than the application 1.0.0, with the update folder empty"},
  };
  for (const auto& [version, says] : cases) {
    SCOPED_TRACE(version);
    UseContent({
        {"project.lua", fmt::format("return {{ scenes = {{ 'boot' }}, version = '{}' }}", version)},
        {"resources/boot.lua", "return Scene { Object { name = 'Main Camera' }, Object { Begin {} } }"},
        {"macro.lua", ""},
        {"scripts/launcher.lua", "print('launcher: Wolfpack, old content')"},
    });
    SingtonMng::Destroy();
    Boot();
    Step(3);
    EXPECT_EQ(TakeErrors(says), 1);
    EXPECT_EQ(TakeInfos("SetResoulution:"), 1);
    EXPECT_EQ(Launches(), 1);
    Step(10);
    EXPECT_EQ(Launches(), 0) << "no further restart";
  }
}

// A manifest in the update folder that cannot be read or used is stale: the folder is emptied, the game
// restarts once and plays the shipped content.
TEST_F(StartupTest, AnUnusableManifestInTheUpdateFolderIsWipedWithOneRestart) {
  BundleContent impossible{.name = "appconfig"};
  impossible.assets["appconfig"] = Data::Table(
      {{"$type", "AppConfig"},
       {"version", "1.0.0"},
       {"depends", Data::Table({{"abs", Data::List({"a.ab"})},
                                {"md5", Data::List({"x"})},
                                {"md5ForCheck", Data::List({"x"})},
                                {"sizes", Data::List({1})},
                                {"info", Data::List({Data::Table({{"depend", Data::List({999999})}})})}})}});
  // And so is an atlas table there whose lists differ in length.
  BundleContent atlas{.name = "atlas_relative"};
  atlas.assets["atlas_relative"] = Data::Table(
      {{"$type", "AtlasRelative"}, {"sprites", Data::List({"a", "b"})}, {"atlasName", Data::List({"x"})}});
  const std::string cases[] = {"1.0.x", "1.0.", "nodots", "depends on 999999", "not a bundle", "bad atlas"};
  for (const std::string& version : cases) {
    SCOPED_TRACE(version);
    LeaveStaleDownload(version == "bad atlas" ? "1.0.0" : version);
    const fs::path manifest = fs::path(AssetBundlePathDefine::deCompressPath()) / AppConfig::BundleFileName();
    if (version == "depends on 999999") WriteFileAtomically(manifest, impossible.Encode());
    if (version == "not a bundle") WriteFileAtomically(manifest, AsBytes("damaged"));
    if (version == "bad atlas")
      WriteFileAtomically(fs::path(AssetBundlePathDefine::deCompressPath()) /
                              (TamrelALG::EncodeHexString("atlas_relative") + ".ab"),
                          atlas.Encode());
    SingtonMng::Destroy();
    Boot();
    Step(3);
    TakeErrors("Can not read app config");
    TakeErrors("the manifest names the bundle 999999");
    TakeErrors("the lists of the atlas table differ in length");
    TakeErrors("Can not read atlas_relative");
    EXPECT_EQ(Launches(), 1);
    EXPECT_TRUE(FilesIn(AssetBundlePathDefine::deCompressPath()).empty());
    ASSERT_TRUE(AppConfig::instance());
    EXPECT_EQ(AppConfig::instance()->version, Application::version()) << "the shipped manifest";
    // The shipped manifest finds the shipped bundles.
    bool loaded = false;
    Loader::LoadAsset(
        "title_panel", [&](Object*) { loaded = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 30));
    Loader::UnLoadAssetWithName("title_panel");
  }
}

TEST_F(StartupTest, WithoutAManifestOrAtlasTableTheScriptsStillStart) {
  UseContent({
      {"resources/boot.lua", "return Scene { Object { name = 'Main Camera' }, Object { Begin {} } }"},
      {"macro.lua", ""},
      {"scripts/launcher.lua", "print('launcher: Wolfpack without ' .. tostring(AppConfig.instance))"},
  });
  for (const char* table : {"appconfig", "atlas_relative"})
    fs::remove(fs::path(AssetBundlePathDefine::projectExportPath()) /
               (TamrelALG::EncodeHexString(table) + ".ab"));
  Boot();
  EXPECT_EQ(TakeErrors("Can not read app config, app can not run any more!"), 1);
  EXPECT_EQ(TakeErrors("Can not read atlas_relative, app can not run any more!"), 1);
  EXPECT_EQ(TakeInfos("launcher: Wolfpack without nil"), 1);
}

TEST_F(StartupTest, AManifestNewerOnTheSameLinePasses) {
  for (const char* version : {"1.0.0", "1.0.9"}) {
    LeaveStaleDownload(version);
    SingtonMng::Destroy();
    Boot();
    EXPECT_EQ(Launches(), 1) << version;
    EXPECT_EQ(FilesIn(AssetBundlePathDefine::deCompressPath()).size(), 3u) << version;
    EXPECT_EQ(AppConfig::instance()->version, version);
    // The stand-in manifest lists no bundles, so the title finds no panel to show.
    EXPECT_EQ(TakeErrors("title_panel"), 2) << version;
  }
}

TEST_F(StartupTest, ManyRestartsLeaveNothingBehind) {
  Boot();
  ASSERT_EQ(Launches(), 1);
  std::optional<int> objects;
  std::optional<int> references;
  std::size_t memory = 0;
  for (int restart = 1; restart <= 400; ++restart) {
    // What a running game holds when it restarts from a script: a bundle, an asset, a routine and a
    // timer.
    LuaEntry::instance().lua->interpreter().Run(R"(
      Loader.LoadAssetBundle("atlas_relative.ab", function(record) held = record end, nil)
      Loader.LoadAsset("atlas_relative", function(table) kept = table end, nil)
      Engine.Timer.Every(1, function() end)
      Engine.StartRoutine(function()
        Engine.Wait()
        LuaHelper.ReStart()
        while true do Engine.Wait() end
      end)
    )");
    Step(4);
    ASSERT_EQ(Launches(), 1) << "restart " << restart;
    TakeLog(LogLevel::kInfo);  // The test's own record of the log would grow.
    // The allocator's caches of freed chunks, which it counts as in use, take a hundred restarts or more
    // to fill, depending on what the launcher allocates; only then is the figure steady. With those
    // caches off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0) the figure does not grow at all.
    if (restart == 200) {
      objects = Object::liveCount();
      references = LuaEntry::instance().lua->interpreter().referenceCount();
      memory = mallinfo2().uordblks;
    } else if (objects) {
      ASSERT_EQ(Object::liveCount(), *objects) << "restart " << restart;
      ASSERT_EQ(LuaEntry::instance().lua->interpreter().referenceCount(), *references)
          << "restart " << restart;
    }
  }
  // The allocator counts the chunks that it caches for reuse as in use, which wanders by some kilobytes;
  // a leak of a few hundred bytes a restart shows above that.
  EXPECT_LT(mallinfo2().uordblks, memory + 64 * 1024);
  EXPECT_EQ(SceneObject::FindAll<LuaSvrGameObject>().size(), 1u);
}

TEST_F(StartupTest, TheRestartNeedsAMainCamera) {
  Boot();
  Launches();
  const Ref<Camera> camera = SceneObject::Find("Main Camera")->GetComponent<Camera>();
  ASSERT_TRUE(camera);
  SoftRestart();
  EXPECT_EQ(camera->depth, 1000) << "in front while the scene is rebuilt";
  Step(3);
  ASSERT_EQ(Launches(), 1);
  DestroyImmediate(SceneObject::Find("Main Camera"));
  EXPECT_THROW(SoftRestart(), Error);
  Step();
  EXPECT_TRUE(SingtonMng::Contains<LuaEntry>());
}

// Levels that the old game asked for until the frame of the restart ended are not loaded after it:
// their bundles have closed with the registry.
TEST_F(StartupTest, ARestartDropsTheSceneLoadsThatTheOldGameAskedFor) {
  Boot();
  Launches();
  LuaEntry::instance().lua->interpreter().Run(R"(
    Engine.StartRoutine(function()
      Engine.Wait()
      Engine.SceneManager.LoadScene("level/in the last frame")
    end)
  )");
  SceneManager::LoadScene("level/before");
  SoftRestart();
  Step(3);
  EXPECT_EQ(Launches(), 1);
}

TEST_F(StartupTest, TallScreensAreMarkedForTheNotch) {
  int marks = 0;
  Seams().markNotch = [&] { ++marks; };
  const std::tuple<int, int, Vector2, int> cases[] = {
      {1080, 2400, {900, 2000}, 1},
      {1080, 1920, {900, 1600}, 0},
      {720, 1280, {720, 1280}, 0},
  };
  for (const auto& [width, height, reference, marked] : cases) {
    EXPECT_THAT(Begin::ReferenceResolution(width, height), IsNear(reference)) << width << "x" << height;
    marks = 0;
    Screen::Resize(width, height);
    SingtonMng::Destroy();
    Boot();
    EXPECT_EQ(TakeInfos(fmt::format("SetResoulution:({:.1f}, {:.1f})", reference.x, reference.y)), 1);
    EXPECT_EQ(marks, marked) << width << "x" << height;
    Launches();
  }
}

TEST_F(StartupTest, TheSeamsRunInOrderAndTheScriptsWaitForTheSdks) {
  std::vector<std::string> steps;
  std::function<void()> sdksDone;
  StartupSeams& seams = Seams();
  seams.requestFullScreen = [&] { steps.push_back("full screen"); };
  seams.addDevelopmentTips = [&](SceneObject& object) { steps.push_back("tips on " + object.name()); };
  seams.clearLocalisationHook = [&] { steps.push_back("localisation"); };
  seams.initSdks = [&](std::function<void()> done) {
    steps.push_back("sdks");
    sdksDone = std::move(done);
  };
  Boot();
  EXPECT_EQ(steps, (std::vector<std::string>{"full screen", "tips on Start-up", "localisation", "sdks"}));
  EXPECT_EQ(Launches(), 0);
  sdksDone();
  EXPECT_EQ(Launches(), 1);
}

}  // namespace
}  // namespace wolf::test
