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

// Frames, drawn at 540 x 960 to their end, until the scene `target` is active, and then until it has run its
// starts (where the levels spawn their herd and pack) and been drawn once more: what a player waits for after
// a tap. Seconds and frames.
std::pair<double, int> TimeChange(Window& window, const std::function<void()>& request,
                                  const std::string& target) {
  request();
  FinishDrawing();  // What came before is not the change's.
  const auto start = Clock::now();
  int frames = 0;
  const auto step = [&] {
    Frame::Step(1.0f / 60);
    window.Present();
    FinishDrawing();
    ++frames;
  };
  while (SceneManager::activeScene().name != target) {
    if (frames == 600) throw Error("the scene {} did not come within 600 frames", target);
    step();
  }
  step();
  return {std::chrono::duration<double>(Clock::now() - start).count(), frames};
}

struct Change {
  std::string name;
  std::function<void()> request;
  std::string target;
};

// Every change of scene that the game makes, in the order a player meets them, with the largest pack.
// The round is played three times: the first meets every first time (a bundle opened, a shader
// compiled), and each change's best of the three is its cost on a shared machine.
void MeasureSceneChanges() {
  Window window(540, 960, true);
  Preferences::SetInt("wolfcount", GameManager::wolfMaxCount);
  LoadTimeHook::RunAll();
  SceneManager::LoadScene(0);
  for (int frame = 0; frame < 60 && !SceneObject::Find("Play"); ++frame) {
    Frame::Step(1.0f / 60);
    window.Present();
  }
  const auto play = SceneObject::Find("Play");
  if (!play) throw Error("the title has no Play button");
  const auto den = [] { GameManager::SetNextSceneId(1); };
  // The title's button first closes the title, a designed animation, and then asks for the loading
  // scene: the change is timed from that request on.
  const auto leaveTitle = [&] {
    play->GetComponent<Button>()->onClick();
    for (int frame = 0; frame < 600 && SceneObject::Find("Play"); ++frame) {
      Frame::Step(1.0f / 60);
      window.Present();
    }
  };
  std::vector<Change> changes = {{"title_to_den", leaveTitle, "start_scene"}};
  for (int level = 2; level < static_cast<int>(GameManager::scenes.size()); ++level) {
    const std::string& scene = GameManager::scenes[level];
    changes.push_back({"den_to_" + scene, [level] { GameManager::SetNextSceneId(level); }, scene});
    changes.push_back({scene + "_to_den", den, "start_scene"});
  }
  // The stealth hunt is opened by a script, straight, without the loading scene.
  changes.push_back(
      {"den_to_forest_stealth", [] { Loader::LoadScene("forest_stealth", [] {}); }, "forest_scene"});
  changes.push_back({"forest_stealth_to_den", den, "start_scene"});

  std::vector<std::pair<double, int>> first, best;
  for (const Change& change : changes)
    first.push_back(best.emplace_back(TimeChange(window, change.request, change.target)));
  for (int round = 1; round < 3; ++round) {  // From the den, where the last change left it: no title.
    for (std::size_t i = 1; i < changes.size(); ++i)
      best[i] = std::min(best[i], TimeChange(window, changes[i].request, changes[i].target));
  }
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::string name = "scene_change." + changes[i].name;
    Report(name, best[i].first * 1e3, "ms");
    Report(name + ".frames", best[i].second, "frames");
    if (i > 0) Report(name + ".first_round", first[i].first * 1e3, "ms");
  }
}

const Group kSceneChanges{"gameplay.scene_change", &MeasureSceneChanges};

}  // namespace
}  // namespace wolf::bench
