/*
 * Opens a level by stepping frames of 1/60 s until the loader calls back, then plays a hunt by
 * handing the level's controller a direction that circles with the frame number. The pack
 * controller is steered where there is one, otherwise the first stealth controller found.
 */
#include "gameplay/hunt_support.h"

#include <cmath>

#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/base/error.h"
#include "engine/host/preferences.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "gameplay/levels/battle_ctrl.h"
#include "gameplay/levels/sneak_ctrl.h"
#include "support/bench.h"

namespace wolf::bench {

void PrepareLevels() {
  AppConfig::Init();
  AtlasRelative::Init();
}

void OpenLevel(const std::string& level, int followers) {
  Preferences::SetInt("wolfcount", followers);
  bool loaded = false;
  Loader::LoadScene(level, [&] { loaded = true; });
  for (int frame = 0; frame < 120 && !loaded; ++frame) Frame::Step(1.0f / 60);
  // A load that has not called back within 120 frames, 2 s of game time, ends the group here
  // rather than timing an empty scene.
  if (!loaded) throw Error("the level {} did not load", level);
  for (int frame = 0; frame < 2; ++frame) Frame::Step(1.0f / 60);
}

void SteerAndStep(int frame, Window* window) {
  // A full turn takes 600 frames: frame 150 gives 1.5708, a direction of about (0, 1).
  const float turn = static_cast<float>(frame % 600) / 600 * 6.2832f;
  const Vector2 direction(std::cos(turn), std::sin(turn));
  if (CBattleCtrl* pack = CBattleCtrl::Instance()) {
    if (frame == 0) pack->DragStartCallBack(direction);
    pack->DragCallBack(direction);
  } else if (const auto sneak = SceneObject::FindAll<CSneakCtrl>(); !sneak.empty()) {
    if (frame == 0) sneak.front()->DragStartCallBack(direction);
    sneak.front()->DragCallBack(direction);
  }
  Frame::Step(1.0f / 60);
  if (!window) return;
  window->Present();
  FinishDrawing();
}

}  // namespace wolf::bench
