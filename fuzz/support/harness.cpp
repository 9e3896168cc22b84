/*
 * Gives the fuzz targets a scratch folder, an engine that is opened once, and a way to write seed
 * files. OpenEngine puts the save folder inside Scratch, and both do their work in the initialiser
 * of a function-local static, so later calls cost nothing. A target's SeedMaker stores its
 * function before main, and LLVMFuzzerInitialize then either calls it and ends the process or lets
 * fuzzing begin.
 */
#include "support/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/wiring.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/host/application.h"

namespace wolf::fuzz {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    // The process id keeps fuzzers that run side by side out of each other's folders. An id can be
    // reused, hence the removal of whatever an earlier process left under that name.
    auto path = std::filesystem::temp_directory_path() / ("wolfpack-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    // libFuzzer mostly ends a process without running this; fuzz/run.sh points TMPDIR into the build.
    std::atexit([] { std::filesystem::remove_all(Scratch()); });
    return path;
  }();
  return folder;
}

void OpenEngine() {
  static const bool opened = [] {
    Log::Redirect([](LogLevel, std::string_view) {});
    // A fixed seed helps an input behave the same when it is replayed.
    Random::Seed(1);
    Application::Open(WOLFPACK_FUZZ_DATA, Scratch() / "save");
    WireSubsystems();
    return true;
  }();
  (void)opened;
}

namespace {
// Initialised to a constant, so it is already null before constructors at namespace scope run, and
// a SeedMaker in another source file can set it in whatever order those files are initialised.
std::vector<Bytes> (*seedMaker)() = nullptr;
}

SeedMaker::SeedMaker(std::vector<Bytes> (*make)()) { seedMaker = make; }

std::vector<std::filesystem::path> PackedBundles(std::uintmax_t largest) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WOLFPACK_FUZZ_DATA)) {
    if (entry.path().extension() == ".ab" && entry.file_size() <= largest) files.push_back(entry.path());
  }
  std::ranges::sort(files, {}, [](const auto& file) { return std::filesystem::file_size(file); });
  return files;
}

void Fail(std::string_view what) {
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "==fuzz== a property failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void WriteBytes(const std::filesystem::path& file, ByteView bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write a scratch file");
}

}  // namespace wolf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("WOLFPACK_FUZZ_SEEDS");
  if (!folder) return 0;
  // A target without a maker writes no seeds but still exits below, since the variable asks for
  // seeds and not for fuzzing.
  if (wolf::fuzz::seedMaker) {
    wolf::fuzz::OpenEngine();
    int n = 0;
    for (const wolf::Bytes& seed : wolf::fuzz::seedMaker())
      wolf::fuzz::WriteBytes(std::filesystem::path(folder) / ("made-" + std::to_string(n++)), seed);
  }
  std::_Exit(0);  // Without the engine's teardown, which a process that fuzzes never reaches either.
}
