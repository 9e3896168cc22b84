// A seeded monkey: taps, drags, back keys, trips to the background, resizes and soft restarts, through
// the window's own event queue, for a set amount of game time. It fails on any error or warning that
// the game does not write by design, and on objects or memory that pile up from one restart to the next.
//
//   WOLFPACK_MONKEY_SECONDS  game time to play (default 120)
//   WOLFPACK_MONKEY_SEED     the seed (default 1)
//   WOLFPACK_MONKEY_FPS      frames per second of game time (default 60)
//   WOLFPACK_MONKEY_TRACE    1 prints each action
#include <malloc.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <random>

#include "app/wiring.h"
#include "core/lua_host/lua_entry.h"
#include "core/startup/soft_restart.h"
#include "engine/host/application.h"
#include "engine/host/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/object_census.h"
#include "pack/pack.h"
#include "robust/host_events.h"
#include "robust/isolation.h"
#include "support/engine_test.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // The address sanitizer's own heap.
#endif

namespace wolf::test {
namespace {

// Lines that the game writes by design when nothing is wrong.
constexpr std::string_view kExpectedLines[] = {
    "GameAnalytics is not initialised",  // Events sent before the SDKs have started are dropped, and said so.
};

double Setting(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value ? std::strtod(value, nullptr) : fallback;
}

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// A number standing alone in an asset's name often counts it (a material named after its texture's
// id): without it, copies that pile up share one kind. Digits inside a word, as in a hex-named file,
// are part of the name.
std::string WithoutNumbers(const std::string& name) {
  const auto inWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string kind;
  for (std::size_t start = 0; start < name.size();) {
    if (!inWord(name[start])) {
      kind += name[start++];
      continue;
    }
    std::size_t end = start;
    while (end < name.size() && inWord(name[end])) ++end;
    const std::string_view word = std::string_view(name).substr(start, end - start);
    const bool number =
        std::ranges::all_of(word, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    kind += number ? std::string_view("#") : word;
    start = end;
  }
  return kind;
}

// What is alive, by kind: an object or a template by its path, a component by its class and its
// object's path, anything else by its class and its name.
using Census = std::map<std::string, int>;

Census TakeCensus() {
  Census census;
  VisitObjectCensus([&](Object& object) {
    if (!object.isAlive()) return;
    const auto where = [](const SceneObject& owner) {
      return (owner.isTemplate() ? "template " : "") + owner.path();
    };
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object)) {
      ++census[where(*sceneObject)];
    } else if (const auto* component = dynamic_cast<const Component*>(&object)) {
      ++census[object.type().name + " on " + where(component->object())];
    } else {
      ++census[object.type().name + " " + WithoutNumbers(object.name())];
    }
  });
  return census;
}

struct Sample {
  double gameSeconds;
  int objects;
  std::size_t heap;
  Census census;
};

class MonkeyTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    isolation = IsolateNetwork();
    KeepObjectCensus();
  }

  void SetUp() override {
    if (!isolation.empty()) GTEST_SKIP() << "no network of our own: " << isolation;
    seed_ = static_cast<unsigned>(Setting("WOLFPACK_MONKEY_SEED", 1));
    random_.seed(seed_);
    seconds_ = Setting("WOLFPACK_MONKEY_SECONDS", 120);
    frame_ = static_cast<float>(1 / Setting("WOLFPACK_MONKEY_FPS", 60));
    trace_ = Setting("WOLFPACK_MONKEY_TRACE", 0) != 0;
    OpenWindow(360, 640);
  }

  void Start() {
    StartGame();
    Play(5);
  }

  float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
  int Between(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  Vector2 AnyPoint() { return {Uniform(1, Screen::width() - 1), Uniform(1, Screen::height() - 1)}; }

  // One frame as the program runs it: the system's events, then the frame. Now and then a frame
  // lasts as long as a stall allows.
  void Tick() {
    Window::current()->PollEvents();
    wolf::Frame::Step(Between(0, 50) == 0 ? 0.1f : frame_);
    Window::current()->Present();
    watchdog_.Enter(fmt::format("seed {} action {}", seed_, action_));
    CheckLog();
  }

  void Play(float seconds) {
    for (const double end = Time::unscaledTime() + seconds; Time::unscaledTime() < end;) Tick();
  }

  void Touch(Vector2 from, Vector2 to, int frames) {
    const int finger = Between(0, 9) == 0 ? 1 : 0;
    PostFinger(finger, FingerPhase::kDown, from);
    Tick();
    for (int i = 1; i <= frames; ++i) {
      PostFinger(finger, FingerPhase::kMove, Lerp(from, to, static_cast<float>(i) / frames));
      Tick();
    }
    PostFinger(finger, FingerPhase::kUp, to);
    Tick();
  }

  void Act() {
    ++action_;
    const int roll = Between(0, 999);
    const auto say = [&](const std::string& what) {
      if (trace_) std::printf("action %d at %.2f s: %s\n", action_, Time::unscaledTime(), what.c_str());
    };
    if (roll < 600) {
      const Vector2 point = AnyPoint();
      say(fmt::format("tap at ({:.0f}, {:.0f})", point.x, point.y));
      Touch(point, point, Between(0, 2));
    } else if (roll < 850) {
      const int frames = Between(3, 60);
      const Vector2 to = AnyPoint();
      const Vector2 from = AnyPoint();
      say(fmt::format("drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", from.x, from.y, to.x, to.y));
      Touch(from, to, frames);
    } else if (roll < 930) {
      say("wait");
      Play(Uniform(0.2f, 4));
    } else if (roll < 950) {
      say("back key");
      PostBackKey(true);
      Tick();
      PostBackKey(false);
      Tick();
    } else if (roll < 975) {
      say("background");
      PostBackground(true);
      Play(Uniform(0.1f, 3));
      PostBackground(false);
      Tick();
    } else if (roll < 995) {
      static constexpr std::pair<int, int> kSizes[] = {
          {360, 640}, {540, 960}, {300, 700}, {480, 640}, {640, 360}};
      const auto [width, height] = kSizes[Between(0, std::size(kSizes) - 1)];
      say(fmt::format("resize to {}x{}", width, height));
      ResizeWindow(width, height);
      Tick();
    } else {
      say("soft restart");
      Restart();
    }
  }

  // A soft restart, and once the title has settled, a count of what is alive. A scene without the
  // camera that covers the rebuild cannot restart, by design; then the monkey plays on and tries later.
  bool Restart() {
    if (!SceneObject::Find("Main Camera")) return false;
    SoftRestart();
    Play(6);
    // Objects that only garbage in the scripts still holds are not kept.
    if (LuaEntry::instance().lua) LuaEntry::instance().lua->interpreter().Run("collectgarbage()");
    FinishDestruction();
    const Sample& sample =
        samples.emplace_back(Time::unscaledTime(), Object::liveCount(), HeapInUse(), TakeCensus());
    std::printf("at %7.1f s: %6d objects, %7.1f MiB\n", sample.gameSeconds, sample.objects,
                sample.heap / 1048576.0);
    std::fflush(stdout);
    lastRestart_ = Time::unscaledTime();
    return true;
  }

  void CheckLog() {
    TakeLog(LogLevel::kInfo);  // Kept, they would grow with the game time.
    for (const LogLevel level : {LogLevel::kWarning, LogLevel::kError}) {
      for (const std::string& line : TakeLog(level)) {
        const bool expected = std::ranges::any_of(
            kExpectedLines, [&](std::string_view text) { return line.find(text) != std::string::npos; });
        if (!expected)
          ADD_FAILURE() << "seed " << seed_ << ", action " << action_ << ", at " << Time::unscaledTime()
                        << " s: " << line;
      }
    }
  }

  // Plays until the game time is spent, with a soft restart at least every two minutes, and more often
  // in a short run so that it has counts to compare.
  void Run() {
    Start();
    ASSERT_TRUE(Restart());
    while (Time::unscaledTime() < seconds_ && !HasFailure()) {
      Act();
      if (Time::unscaledTime() - lastRestart_ > std::min(120.0, seconds_ / 5)) Restart();
    }
    // The last count comes from the title too.
    for (int tries = 0; !HasFailure() && !Restart(); ++tries) {
      ASSERT_LT(tries, 1000) << "no scene with a camera to restart from";
      Act();
    }
    // A restart keeps the gameplay's panels, the pools and the caches by design, and what the title
    // holds depends on the screen's shape, so the count may climb while the monkey finds more of the
    // game or of the screens: a kind of object first met brings its one copy. More copies of a kind
    // than at any earlier restart pile up. The heap also holds the software renderer's buffers, which
    // come and go with the window's size and what is drawn.
    int objects = 0;
    std::size_t heap = 0;
    Census highs;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
      objects = std::max(objects, samples[i].objects);
      if (i < samples.size() / 2) heap = std::max(heap, samples[i].heap);
      for (const auto& [kind, count] : samples[i].census) highs[kind] = std::max(highs[kind], count);
    }
    int extra = 0;
    std::string piled;
    for (const auto& [kind, count] : samples.back().census) {
      const auto high = highs.find(kind);
      const int over = count - (high == highs.end() ? 1 : high->second);
      if (over <= 0) continue;
      extra += over;
      piled += fmt::format("\n  {} more of {} (now {})", over, kind, count);
    }
    EXPECT_LE(extra, objects / 50) << "objects pile up:" << piled;
    EXPECT_LE(samples.back().heap, 2 * heap) << "memory piles up";
  }

  static inline std::string isolation;
  std::mt19937 random_;
  unsigned seed_ = 1;
  double seconds_ = 0;
  float frame_ = kFrame;
  bool trace_ = false;
  int action_ = 0;
  double lastRestart_ = 0;
  std::vector<Sample> samples;
  Watchdog watchdog_{std::chrono::seconds(60)};
};

TEST_F(MonkeyTest, PlaysTheGame) { Run(); }

TEST_F(MonkeyTest, PlaysTheGallery) {
  pack::Pack({.contentFolder = SourceFolder() / "examples/gallery", .dataFolder = temp / "gallery"});
  Application::Open(temp / "gallery", temp / "save");
  Run();
}

}  // namespace
}  // namespace wolf::test
