#include "engine/assets/scene_manager.h"
#include "engine/host/window.h"
#include "gameplay/animals/monster.h"
#include "gameplay/hunt_support.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

// A frame of the desert hunt with 10, 100 and 1,000 deer, the largest pack steering through them:
// first without drawing, then drawn at 540 x 960. The spawner's count is set as the level wakes, before
// its starts spawn the herd.
void MeasureHerds(Window* window) {
  int deer = 0;
  const int listener = SceneManager::activeSceneChanged().AddListener([&](const Scene&, const Scene&) {
    if (MonsterSpawn::instance) MonsterSpawn::instance->count = deer;
  });
  for (const int count : {10, 100, 1'000}) {
    deer = count;
    OpenLevel("desert_scene", 15);
    int frame = 0;
    for (; frame < 120; ++frame) SteerAndStep(frame, window);  // The herd is up and running.
    const std::string name = fmt::format("hunt_deer.{}{}", window ? "drawn_" : "", count);
    Report(name, Measure([&] { SteerAndStep(frame++, window); }) * 1e3, "ms/frame");
    Report(name + ".deer", static_cast<double>(MonsterSpawn::instance->cms.size()), "deer");
  }
  SceneManager::activeSceneChanged().RemoveListener(listener);
}

void MeasureDeerCounts() {
  PrepareLevels();
  MeasureHerds(nullptr);
  Window window(540, 960, true);
  MeasureHerds(&window);
}

const Group kDeerCounts{"gameplay.deer_count", &MeasureDeerCounts};

}  // namespace
}  // namespace wolf::bench
