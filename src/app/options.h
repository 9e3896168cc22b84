#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace wolf {

struct Options {
  // Set when the command line has been answered (--help) or refused, and the program should exit so.
  std::optional<int> exitCode;

  int width = 540;
  int height = 960;
  std::filesystem::path dataFolder;
  std::filesystem::path saveFolder;
  bool headless = false;
  bool noDraw = false;
  std::optional<std::uint32_t> seed;
  std::optional<int> frames;
  std::filesystem::path screenshot;
};

inline constexpr int kUsageExitCode = 2;

Options ParseOptions(int argc, const char* const* argv);

}  // namespace wolf
