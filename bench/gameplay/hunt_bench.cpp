#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/host/preferences.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/levels/battle_ctrl.h"
#include "platform/sdk/sdk_services.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

// A level as the game opens it, with its panels.
void Open(const std::string& level, int wolves) {
  Sdks::analytics().Initialize();
  GameManager::Init();
  Preferences::SetInt("wolfcount", wolves);
  bool loaded = false;
  Loader::LoadScene(level, [&] { loaded = true; });
  for (int frame = 0; frame < 120 && !loaded; ++frame) Frame::Step(1.0f / 60);
  for (int frame = 0; frame < 5; ++frame) Frame::Step(1.0f / 60);
}

// A frame of the desert hunt, without drawing, with the largest pack running after the herd.
void MeasureDesert() {
  AppConfig::Init();
  AtlasRelative::Init();
  Open("desert_scene", 15);
  CBattleCtrl& controller = *CBattleCtrl::Instance();
  controller.DragStartCallBack({0, 1});
  int frames = 0;
  const auto frame = [&] {
    // Round and round the middle of the desert, so that deer keep fleeing and the pack keeps up.
    const float turn = static_cast<float>(++frames % 600) / 600 * 6.2832f;
    controller.DragCallBack({std::cos(turn), std::sin(turn)});
    Frame::Step(1.0f / 60);
  };
  for (int warm = 0; warm < 120; ++warm) frame();
  Report("gameplay.desert_15_followers_frame", Measure(frame) * 1e3, "ms");
}

// Whole drawn frames of each level at the smallest portrait size, in software where there is no GPU.
void MeasureDrawn() {
  AppConfig::Init();
  AtlasRelative::Init();
  Window window(540, 960, true);
  for (const std::string level : {"forest_scene", "desert_scene", "snow_scene", "forest_stealth"}) {
    Open(level, 6);
    const double seconds = Measure([] { Frame::Step(1.0f / 60); });
    Report("gameplay.drawn_frame." + level, seconds * 1e3, "ms");
    Report("gameplay.drawn_fps." + level, 1 / seconds, "fps");
  }
}

const Group kDesertGroup{"gameplay.desert", &MeasureDesert};
const Group kDrawnGroup{"gameplay.drawn", &MeasureDrawn};

}  // namespace
}  // namespace wolf::bench
