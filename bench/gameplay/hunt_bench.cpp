#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/host/preferences.h"
#include "engine/scene/frame.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/levels/battle_ctrl.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

// A frame of the desert hunt, without drawing, with the largest pack running after the herd.
void MeasureDesert() {
  AppConfig::Init();
  AtlasRelative::Init();
  Preferences::SetInt("wolfcount", 15);
  bool loaded = false;
  Loader::LoadScene("desert_scene", [&] { loaded = true; });
  for (int frame = 0; frame < 120 && !loaded; ++frame) Frame::Step(1.0f / 60);
  for (int frame = 0; frame < 5; ++frame) Frame::Step(1.0f / 60);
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

const Group kDesertGroup{"gameplay.desert", &MeasureDesert};

}  // namespace
}  // namespace wolf::bench
