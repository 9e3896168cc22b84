#include <algorithm>
#include <chrono>

#include "engine/base/random.h"
#include "engine/host/window.h"
#include "gameplay/hunt_support.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr int kFrames = 900;  // 15 s of a hunt.

// Seconds of each frame of a seeded hunt, drawn at 540 x 960, the player steering all the while.
std::vector<double> PlayHunt(const std::string& level, Window& window) {
  Random::Seed(7);
  OpenLevel(level, 6);
  std::vector<double> seconds;
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    SteerAndStep(frame, &window);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return seconds;
}

double Median(std::vector<double> values) {
  std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
  return values[values.size() / 2];
}

// Every frame of each hunt against the hunt's median. The first play is what a player meets, the
// first time that something is drawn or heard included; on a shared machine its spikes may also be
// other programs'. The same seeded hunt is then played again and each frame keeps the quicker of its
// two plays: what stays is the game's own unevenness, without the work that a first time does.
void MeasureHuntFrames() {
  Window window(540, 960, true);
  PrepareLevels();
  for (const std::string level : {"forest_scene", "desert_scene", "snow_scene", "forest_stealth"}) {
    const std::vector<double> first = PlayHunt(level, window);
    std::vector<double> replayed = PlayHunt(level, window);
    for (std::size_t i = 0; i < replayed.size(); ++i) replayed[i] = std::min(replayed[i], first[i]);
    const std::string name = "hunt_frames." + level;
    for (const auto& [suffix, frames] :
         {std::pair{"", &first}, std::pair{".replayed", &std::as_const(replayed)}}) {
      const double median = Median(*frames), longest = std::ranges::max(*frames);
      const auto over = std::ranges::count_if(*frames, [&](double frame) { return frame > 3 * median; });
      Report(name + suffix + ".median", median * 1e3, "ms");
      Report(name + suffix + ".longest", longest * 1e3, "ms");
      Report(name + suffix + ".longest_over_median", longest / median, "x");
      Report(name + suffix + ".frames_over_3x_median", static_cast<double>(over), "frames");
    }
  }
}

const Group kHuntFrames{"gameplay.hunt_frames", &MeasureHuntFrames};

}  // namespace
}  // namespace wolf::bench
