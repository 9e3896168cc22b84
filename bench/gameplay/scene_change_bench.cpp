#include <chrono>

#include "core/assets/loader.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/error.h"
#include "engine/host/preferences.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "gameplay/flow/game_manager.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Frames, drawn at 540 x 960, until `arrived`, and then until the new scene has run its starts (where
// the levels spawn their herd and pack) and drawn once more: what a player waits for after a tap.
void TimeChange(Window& window, const std::string& name, const std::function<void()>& request,
                const std::string& target) {
  const auto start = Clock::now();
  double longestFrame = 0;
  int frames = 0;
  const auto step = [&] {
    const auto frameStart = Clock::now();
    Frame::Step(1.0f / 60);
    window.Present();
    longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
    ++frames;
  };
  request();
  while (SceneManager::activeScene().name != target) {
    if (frames == 600) throw Error("the scene {} did not come within 600 frames", target);
    step();
  }
  step();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  Report("scene_change." + name, seconds * 1e3, "ms");
  Report("scene_change." + name + ".frames", frames, "frames");
  Report("scene_change." + name + ".longest_frame", longestFrame * 1e3, "ms");
}

// Every change of scene that the game makes, in the order a player meets them, each the first of its
// kind in the process (a scene's bundle stays loaded after its first visit), with the largest pack.
void MeasureSceneChanges() {
  Window window(540, 960, true);
  Preferences::SetInt("wolfcount", GameManager::wolfMaxCount);
  LoadTimeHook::RunAll();
  TimeChange(
      window, "boot_to_title", [] { SceneManager::LoadScene(0); }, "first_loading");
  for (int frame = 0; frame < 60 && !SceneObject::Find("Play"); ++frame) {
    Frame::Step(1.0f / 60);
    window.Present();
  }
  const auto play = SceneObject::Find("Play");
  if (!play) throw Error("the title has no Play button");
  TimeChange(
      window, "title_to_den", [&] { play->GetComponent<Button>()->onClick(); }, "start_scene");
  const auto den = [] { GameManager::SetNextSceneId(1); };
  for (int level = 2; level < static_cast<int>(GameManager::scenes.size()); ++level) {
    const std::string& scene = GameManager::scenes[level];
    TimeChange(
        window, "den_to_" + scene, [level] { GameManager::SetNextSceneId(level); }, scene);
    TimeChange(window, scene + "_to_den", den, "start_scene");
  }
  // The stealth hunt is opened by a script, straight, without the loading scene.
  TimeChange(
      window, "den_to_forest_stealth", [] { Loader::LoadScene("forest_stealth", [] {}); }, "forest_scene");
  TimeChange(window, "forest_stealth_to_den", den, "start_scene");
}

const Group kSceneChanges{"gameplay.scene_change", &MeasureSceneChanges};

}  // namespace
}  // namespace wolf::bench
