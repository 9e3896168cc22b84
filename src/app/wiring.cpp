/*
 * Fills the hooks through which startup and path code reach the SDK bridge, the interface and the
 * kept scene objects. WireSubsystems only assigns callbacks; StartGame calls it and then sets the
 * game going.
 */
#include "app/wiring.h"

#include "core/startup/startup_seams.h"
#include "core/util/asset_bundle_path_define.h"
#include "engine/assets/scene_manager.h"
#include "platform/native_bridge/native_extension.h"
#include "platform/native_bridge/orvik_sdk.h"
#include "ui_behaviours/adapters/notch_adjust.h"
#include "ui_behaviours/scene/kept_objects.h"
#include "ui_kit/text/ttext.h"

namespace wolf {

void WireSubsystems() {
  // Held by reference, so the assignments change the shared seams and not a copy.
  StartupSeams& startup = Seams();
  startup.requestFullScreen = [] { OrvikSDK::instance().FullScreenRequest(); };
  startup.initSdks = [](std::function<void()> done) {
    NativeExtension::instance().InitSDKS(std::move(done));
  };
  startup.markNotch = [] { NotchAdjust::isNotch = true; };
  startup.addDevelopmentTips = [](SceneObject& object) { object.AddComponent<DevelopmentTips>(); };
  startup.clearKeptObjects = &StaticSceneGameObject::ClearAllStaticGameObject;
  startup.clearLocalisationHook = [] { TText::getValueFunc = nullptr; };
  AssetBundlePathDefine::nativeCachePath = &NativeCachePath;
}

void StartGame() {
  // Wiring comes first so that load-time hooks and the scene find the callbacks in place.
  WireSubsystems();
  LoadTimeHook::RunAll();
  SceneManager::LoadScene(0);
}

}  // namespace wolf
