#include "core/startup/begin.h"

#include "core/lua_host/lua_entry.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/startup/soft_restart.h"
#include "core/startup/startup_seams.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/quick_acess_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Begin> kTypes;

struct StartupState {
  // The last start-up emptied the update folder; a manifest that is still stale then is the shipped
  // one, and wiping again would restart for ever.
  bool justWiped = false;
  std::function<void()> startLua;  // Made once per run.
};

StartupState& State() { return Immortal<StartupState>(); }

}  // namespace

void Begin::Describe(TypeBuilder<Begin, Component>&) {}

void Begin::Start() {
  StartupSeams& seams = Seams();
  if (seams.requestFullScreen) seams.requestFullScreen();
  if (seams.addDevelopmentTips) seams.addDevelopmentTips(object());
  AtlasRelative::Init();
  AppConfig::Init();
  if (AppConfig::instance() && !PassVersionCheck()) return;

  const int width = Screen::width();
  const int height = Screen::height();
  Log::Info("SetResoulution:{}", ToString(ReferenceResolution(width, height)));
  if (static_cast<float>(height) / static_cast<float>(width) > kNotchAspect && seams.markNotch)
    seams.markNotch();
  Init();
}

bool Begin::PassVersionCheck() {
  const std::string& version = AppConfig::instance()->version;
  if (!IsManifestStale(version, Application::version())) {
    State().justWiped = false;
    return true;
  }
  if (std::exchange(State().justWiped, false)) {
    Log::Error(
        "the content {} is still older than the application {} with the update folder empty; "
        "starting with it",
        version, Application::version());
    return true;
  }
  QuickAcessUtils::CheckDirectory(AssetBundlePathDefine::deCompressPath(), true);
  State().justWiped = true;
  SoftRestart();
  return false;
}

void Begin::Init() {
  StartupSeams& seams = Seams();
  if (seams.clearLocalisationHook) seams.clearLocalisationHook();
  std::function<void()>& startLua = State().startLua;
  if (!startLua) startLua = [] { LuaEntry::instance().BeginLua(); };
  if (seams.initSdks) {
    seams.initSdks(startLua);
  } else {
    startLua();
  }
}

Vector2 Begin::ReferenceResolution(int width, int height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const float scale = std::max(1.0f, std::min(w / 900.0f, h / 1600.0f));
  return {w / scale, h / scale};
}

}  // namespace wolf
