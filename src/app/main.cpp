#include <malloc.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/options.h"
#include "app/wiring.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/host/application.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"

namespace wolf {
namespace {

// After a stall the game slows down for a moment in place of jumping ahead.
constexpr float kLongestFrame = 0.1f;

volatile std::sig_atomic_t interrupted = 0;

// Holds the loop to the target frame rate and measures each frame.
class Pacer {
 public:
  float WaitForNextFrame() {
    if (Time::targetFrameRate > 0) {
      due_ = std::max(due_ + std::chrono::nanoseconds(1'000'000'000 / Time::targetFrameRate), Clock::now());
      std::this_thread::sleep_until(due_);
    }
    const auto now = Clock::now();
    return std::min(std::chrono::duration<float>(now - std::exchange(last_, now)).count(), kLongestFrame);
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
  Clock::time_point due_;
};

int Play(const Options& options) {
  std::optional<Window> window;
  Screen::Resize(options.width, options.height);
  if (!options.noDraw) window.emplace(options.width, options.height, options.headless);
  if (options.seed) Random::Seed(*options.seed);
  if (!options.frames) Time::FollowWallClock();
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });

  StartGame();
  Pacer pacer;
  const auto isOver = [&] {
    return interrupted || Application::requestedExit() || Time::frameCount() == options.frames;
  };
  for (bool over = isOver(); !over;) {
    const float seconds = options.frames ? 1.0f / 60 : pacer.WaitForNextFrame();
    if (window) window->PollEvents();
    Frame::Step(seconds);
    over = isOver();
    if (window && !over) window->Present();
  }

  const bool saved = options.screenshot.empty() || Guarded([&] {
                       WriteFileAtomically(options.screenshot, window->ReadPixels().EncodePng());
                     });
  Application::Close();
  return saved ? Application::requestedExit().value_or(0) : EXIT_FAILURE;
}

}  // namespace
}  // namespace wolf

int main(int argc, char** argv) {
  using namespace wolf;
  // Software drawing allocates and frees megabytes each frame; handing them back to the system each
  // time would take longer than the drawing.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  std::signal(SIGPIPE, SIG_IGN);

  const Options options = ParseOptions(argc, argv);
  if (options.exitCode) return *options.exitCode;
  if (!Guarded([&] { Application::Open(options.dataFolder, options.saveFolder); })) return kUsageExitCode;
  int exitCode = EXIT_FAILURE;
  Guarded([&] { exitCode = Play(options); });
  return exitCode;
}
