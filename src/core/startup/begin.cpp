#include "core/startup/begin.h"

#include "core/lua_host/lua_entry.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "core/startup/soft_restart.h"
#include "core/startup/startup_seams.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/block_loads.h"
#include "core/util/quick_acess_utils.h"
#include "core/util/tamrel_alg.h"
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
  if (!PassVersionCheck()) return;

  const int width = Screen::width();
  const int height = Screen::height();
  Log::Info("SetResoulution:{}", ToString(ReferenceResolution(width, height)));
  if (static_cast<float>(height) / static_cast<float>(width) > kNotchAspect && seams.markNotch)
    seams.markNotch();
  Init();
}

namespace {

// A table of that name in the update folder that does not load there.
template <class Table>
bool UnusableDownload(std::string_view name) {
  const std::string file =
      JoinPath(AssetBundlePathDefine::deCompressPath(), TamrelALG::EncodeHexString(name) + ".ab");
  return BlockLoads::IsFile(file) && !BlockLoads::BlockLoadAssetWithPath<Table>(file, std::string(name));
}

// What makes the content in use unfit to start with, or nothing. The tables of the update folder must
// themselves be readable and usable: one that is not would otherwise leave the game without it, or with
// the shipped one over downloaded bundles.
std::optional<std::string> WhyStale() {
  if (UnusableDownload<AppConfig>(AppConfig::configAssetName))
    return "the manifest of the update folder cannot be read or used";
  if (UnusableDownload<AtlasRelative>(AtlasRelative::kAssetName))
    return "the atlas table of the update folder cannot be read or used";
  if (!AppConfig::instance()) return std::nullopt;  // Reported; the start goes on without one.
  return ManifestMismatch(AppConfig::instance()->version, Application::version());
}

}  // namespace

bool Begin::PassVersionCheck() {
  const std::optional<std::string> stale = WhyStale();
  if (!stale) {
    State().justWiped = false;
    return true;
  }
  if (std::exchange(State().justWiped, false)) {
    Log::Error("{}, with the update folder empty; starting with it", *stale);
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
  // Its failure is the Lua host's own, reported here with its cause, and not the SDK's that happens to
  // call back.
  if (!startLua) {
    startLua = [] {
      try {
        LuaEntry::instance().BeginLua();
      } catch (const std::exception& error) {
        Log::Error("the Lua host failed to start: {}", error.what());
      }
    };
  }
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
