#pragma once

#include <thread>

#include "core/assets/asset_bundle_manager.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/util/tamrel_alg.h"
#include "support/engine_test.h"

namespace wolf::test {

// Bundles for the bundle manager and the loader, packed and opened with their manifest and atlas table:
//   den: an atlas that needs a material of "hide" and a texture of "bone"
//   hide, bone: one asset each; icons: the sprites paw and claw; wolf: a template; meadow: a scene
//   d00 .. d19: a texture each
class BundleTest : public EngineTest {
 protected:
  BundleTest() {
    FileTree files{
        {"bundles/den.lua", "return Atlas { Mat = 'fur', alphaTex = 'marrow' }"},
        {"bundles/hide/fur.lua", "return Texture {}"},
        {"bundles/bone/marrow.lua", "return Texture {}"},
        {"bundles/icons/paw.lua", "return Sprite { texture = Texture {} }"},
        {"bundles/icons/claw.lua", "return Sprite { texture = Texture {} }"},
        {"bundles/wolf.lua", "return Object { name = 'Wolf', Object { name = 'Tail' } }"},
        {"bundles/meadow.lua", "return Scene { Object { name = 'Grass' } }"},
    };
    for (int i = 0; i < 20; ++i) files[fmt::format("bundles/d{:02}.lua", i)] = "return Texture {}";
    UseContent(files);
    AppConfig::Init();
    AtlasRelative::Init();
  }

  // Steps frames while a request runs on a thread of its own, for at most five seconds by default.
  bool WaitFor(const std::function<bool()>& condition, int tenthsOfASecond = 50) {
    for (int i = 0; i < tenthsOfASecond * 10 && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Step();
    }
    return condition();
  }

  static AssetBundleManager& manager() { return AssetBundleManager::instance(); }
  static std::string Hex(std::string_view bundle) { return TamrelALG::EncodeHexString(bundle) + ".ab"; }
  // The reference count of a bundle, or -99 when it is not in the table.
  static int Count(std::string_view bundle) {
    const ABCache* entry = manager().Find(Hex(bundle));
    return entry ? entry->refCount : -99;
  }
  static bool IsLoaded(std::string_view bundle) {
    const ABCache* entry = manager().Find(Hex(bundle));
    return entry && entry->ab;
  }
};

}  // namespace wolf::test
