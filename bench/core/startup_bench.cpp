#include "core/assets/asset_bundle_manager.h"
#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/soft_restart.h"
#include "engine/assets/scene_manager.h"
#include "engine/scene/frame.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// A request that needs no file work, which is what most requests are once a scene is up.
void MeasureBundleRequests() {
  AppConfig::Init();
  AssetBundleManager& manager = AssetBundleManager::instance();
  bool loaded = false;
  manager.LoadAB(
      "atlas_relative.ab", [&](ABCache&) { loaded = true; }, nullptr);
  while (!loaded) Frame::Step(kFrame);
  const std::string hexName = AssetBundleManager::GetHexABName("atlas_relative.ab");
  const double request = Measure([&] {
    manager.LoadAB("atlas_relative.ab", nullptr, nullptr);
    manager.UnLoadAB(hexName);
    manager.LateUpdate();
  });
  Report("bundles.request_loaded", request * 1e6, "us");
  bool arrived = false;  // Held throughout, so that every request below finds it finished.
  Loader::LoadAsset(
      "atlas_relative", [&](Object*) { arrived = true; }, nullptr);
  while (!arrived) Frame::Step(kFrame);
  const double asset = Measure([] {
    Loader::LoadAsset("atlas_relative", nullptr, nullptr);
    Loader::UnLoadAssetWithName("atlas_relative");
  });
  Report("loader.asset_finished", asset * 1e6, "us");
}

// From the restart to the launcher's first line: the registry torn down, the Lua host bound again.
void MeasureSoftRestart() {
  SceneManager::LoadScene(0);
  for (int i = 0; i < 3; ++i) Frame::Step(kFrame);
  const double seconds = Measure([] {
    SoftRestart();
    for (int i = 0; i < 3; ++i) Frame::Step(kFrame);
  });
  Report("startup.soft_restart", seconds * 1e3, "ms");
}

const Group kBundles{"bundles", &MeasureBundleRequests};
const Group kRestart{"startup", &MeasureSoftRestart};

}  // namespace
}  // namespace wolf::bench
