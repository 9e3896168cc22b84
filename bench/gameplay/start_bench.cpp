#include <unistd.h>

#include <filesystem>

#include "engine/assets/scene_manager.h"
#include "engine/base/error.h"
#include "engine/host/application.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

namespace fs = std::filesystem;

// The frame in which the title is first drawn. Loads finish at the start of a frame, in the order asked,
// so with frames of 1/60 s the count is the same in every run of the same content.
int TitleFrame() {
  LoadTimeHook::RunAll();
  SceneManager::LoadScene(0);
  for (int frame = 1; frame <= 600; ++frame) {
    Frame::Step(1.0f / 60);
    if (SceneObject::Find("Play")) return frame;
  }
  throw Error("the title did not come within 600 frames");
}

// From the process's start to the title's first frame, at 540 x 960: the game is asked for frames up to
// the one that first draws the title, and exits after it. The floor is a program that opens the same
// window and context, clears it once and exits. Both draw off screen, alike.
void MeasureStart() {
  const int titleFrame = TitleFrame();
  Report("start.to_title_540x960.frames", titleFrame, "frames");
  const fs::path folder = Application::programFolder();
  const fs::path save = fs::temp_directory_path() / fmt::format("wolfpack-start-bench-{}", getpid());
  const std::vector<std::string> game = {
      (folder / "wolfpack").string(), "--headless", "--size",     "540x960", "--frames",
      std::to_string(titleFrame),     "--save",     save.string()};
  const std::vector<std::string> bare = {(folder / "wolfpack-bare-window").string(), "--headless"};
  // The first start makes the save folder; the start measured is the everyday one that finds it.
  for (const auto* command : {&game, &bare}) {
    if (const Finished run = RunProgram(*command); run.status != 0)
      throw Error("{} exited with {}", (*command)[0], run.status);
  }
  Finished best{.seconds = INFINITY}, bestBare{.seconds = INFINITY};
  // Taking turns, so that a change in the machine's load meets both alike.
  for (int round = 0; round < 15; ++round) {
    for (auto [command, kept] : {std::pair{&game, &best}, std::pair{&bare, &bestBare}}) {
      const Finished run = RunProgram(*command);
      if (run.status != 0) throw Error("{} exited with {}", (*command)[0], run.status);
      kept->seconds = std::min(kept->seconds, run.seconds);
      kept->peakKilobytes = std::max(kept->peakKilobytes, run.peakKilobytes);
    }
  }
  fs::remove_all(save);
  ReportAgainstFloor("start.to_title_540x960", best.seconds, bestBare.seconds);
  Report("start.to_title_540x960.peak_memory", static_cast<double>(best.peakKilobytes) / 1024, "MiB");
  Report("start.to_title_540x960.peak_memory.floor", static_cast<double>(bestBare.peakKilobytes) / 1024,
         "MiB");
  Report("start.to_title_540x960.peak_memory.over_floor",
         static_cast<double>(best.peakKilobytes - bestBare.peakKilobytes) / 1024, "MiB");
}

const Group kStart{"start.title", &MeasureStart};

}  // namespace
}  // namespace wolf::bench
