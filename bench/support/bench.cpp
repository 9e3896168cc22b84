/*
 * Runs each registered group in a forked child and gives the groups their tools: timing,
 * allocation counts, runs of other programs and printed figures. Groups enter a map sorted by name
 * through their constructors, before main walks it. Each child seeds the random numbers, opens the
 * application on a save folder of its own and wires the subsystems before the group's function
 * runs, so what one group changes in memory does not reach the next.
 */
#include "support/bench.h"

#include <chrono>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "app/wiring.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/host/application.h"

namespace wolf::bench {
namespace {

using Groups = std::map<std::string_view, void (*)()>;

// Calls of operator new in this process, whatever their size; deletes are not subtracted.
std::atomic<long> allocations;

// Keeps the least time per iteration over the repetitions: 0.05 s for 1,000 iterations counts as
// 50 µs. Aggregate runs such as the mean are passed over.
struct BestTime : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        seconds = std::min(seconds, run.real_accumulated_time / run.iterations);
    }
  }
  double seconds = INFINITY;
};

bool RunInChild(void (*run)()) {
  // The parent's branch. A status of 0 means a normal exit with code 0, so a crash, a failed exit
  // and a failed fork all give false.
  if (const pid_t child = fork(); child != 0) {
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
  }
  const auto saveFolder = std::filesystem::temp_directory_path() / fmt::format("wolfpack-bench-{}", getpid());
  Log::Redirect([](LogLevel level, std::string_view text) {
    if (level != LogLevel::kInfo) fmt::print(stderr, "{}\n", text);
  });
  const bool succeeded = Guarded([&] {
    Random::Seed(1);
    Application::Open(Application::programFolder() / "data", saveFolder);
    WireSubsystems();
    run();
  });
  std::filesystem::remove_all(saveFolder);
  // Leaves without static destructors or exit handlers, and without returning into main's loop,
  // which belongs to the parent.
  std::_Exit(succeeded ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

// A second group of the same name would replace the first.
Group::Group(std::string_view name, void (*run)()) { Immortal<Groups>()[name] = run; }

// The library decides how often `body` runs, so each call must leave things fit for the next.
// Earlier benchmarks are cleared first, or they would run again and enter this minimum.
double Measure(const std::function<void()>& body) {
  benchmark::ClearRegisteredBenchmarks();
  const auto loop = [&](benchmark::State& state) {
    while (state.KeepRunning()) body();
  };
  benchmark::RegisterBenchmark("body", loop)->UseRealTime()->MinTime(0.05)->Repetitions(7);
  BestTime best;
  benchmark::RunSpecifiedBenchmarks(&best);
  return best.seconds;
}

std::pair<double, double> MeasurePair(const std::function<void()>& body, const std::function<void()>& floor) {
  using Clock = std::chrono::steady_clock;
  // Repeats the work for at least 5 ms and returns the mean: work of 2 ms runs three times, and
  // work of 20 ms once.
  const auto batch = [](const std::function<void()>& work) {
    const auto start = Clock::now();
    long calls = 0;
    do {
      work();
      ++calls;
    } while (Clock::now() - start < std::chrono::milliseconds(5));
    return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(calls);
  };
  double best = INFINITY, bestFloor = INFINITY;
  // Body and floor take turns, so that a slow spell of the machine falls on both.
  for (int round = 0; round < 40; ++round) {
    best = std::min(best, batch(body));
    bestFloor = std::min(bestFloor, batch(floor));
  }
  return {best, bestFloor};
}

long CountAllocations(const std::function<void()>& body) {
  const long before = allocations;
  body();
  return allocations - before;
}

void FinishDrawing() { glFinish(); }

Finished RunProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program's output is dropped, so it cannot mix with the printed figures.
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return {.status = 127};
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  // A normal exit keeps its code; death by a signal gives 128 plus its number, so SIGKILL gives
  // 137. The usage is that of this child, not of all children so far.
  return {.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          .seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          .peakKilobytes = usage.ru_maxrss};
}

void Report(std::string_view name, double value, std::string_view unit) {
  // Whole values and those from 100 up have no decimals, others three: 123.4 prints as 123, and
  // 0.5 as 0.500.
  fmt::print("{} {:.{}f} {}\n", name, value, value >= 100 || value == std::floor(value) ? 0 : 3, unit);
  // A group's process ends through std::_Exit, which need not flush, so a buffered line could be
  // lost.
  std::fflush(stdout);
}

void ReportAgainstFloor(std::string_view name, double seconds, double floorSeconds) {
  // The floor alone picks the unit, so both lines share it: 3 µs against 2 µs prints 3000 ns, 2000
  // ns and a ratio of 1.500.
  const bool isShort = floorSeconds < 1e-5;
  Report(name, seconds * (isShort ? 1e9 : 1e3), isShort ? "ns" : "ms");
  Report(fmt::format("{}.floor", name), floorSeconds * (isShort ? 1e9 : 1e3), isShort ? "ns" : "ms");
  Report(fmt::format("{}.ratio", name), seconds / floorSeconds, "x");
}

}  // namespace wolf::bench

void* operator new(std::size_t size) {
  // A lost count under threads is better than a locked instruction in every figure.
  auto& count = wolf::bench::allocations;
  count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for a failure here, so an empty request takes one
  // byte.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

int main(int argc, char** argv) {
  using namespace wolf;
  mallopt(M_TRIM_THRESHOLD, 64 << 20);  // As in the game.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  int failures = 0;
  // The first argument picks groups by any part of their name: "net." runs the cipher, connection
  // and download groups. A failed group is counted and the rest still run.
  for (const auto& [name, run] : Immortal<bench::Groups>()) {
    if (argc > 1 && name.find(argv[1]) == std::string_view::npos) continue;
    if (bench::RunInChild(run)) continue;
    Log::Error("the group {} failed", name);
    ++failures;
  }
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
