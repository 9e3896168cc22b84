#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput and calls OpenEngine first
// when it needs the engine.
namespace wolf::fuzz {

// Opens the application once per process on the packed data folder of this build, with a scratch save
// folder, and silences the log: the targets feed it broken input on purpose, so its lines are noise.
void OpenEngine();
// The save folder of OpenEngine: a fresh folder under the system's temporary one.
const std::filesystem::path& Scratch();

// Stops the process with a report, as a sanitizer does, when a property of a reader fails: libFuzzer
// then keeps the input that shows it.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

// Seeds that a target makes from the packed data or from the code's own writers. `make fuzz` asks for
// them by running the target with WOLFPACK_FUZZ_SEEDS naming a folder; they are written there and the
// program ends without fuzzing. One per target, at namespace scope.
struct SeedMaker {
  explicit SeedMaker(std::vector<Bytes> (*make)());
};
// The bundle files of the packed data, smallest first, up to `largest` bytes each.
std::vector<std::filesystem::path> PackedBundles(std::uintmax_t largest);

inline ByteView View(const std::uint8_t* data, std::size_t size) { return {data, size}; }
void WriteBytes(const std::filesystem::path& file, ByteView bytes);

}  // namespace wolf::fuzz
