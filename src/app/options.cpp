/*
 * Turns the command line into an Options value. ParseOptions fills in the default folders,
 * describes the options to CLI11 and parses; a refused size travels as a ValidationError out of
 * ParseSize and is caught with the other parse errors. Nothing here ends the process: the caller
 * must look at exitCode before it uses the rest.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "engine/base/log.h"
#include "engine/host/application.h"
#include "engine/image/bitmap.h"

namespace wolf {
namespace {

std::filesystem::path UserDataFolder() {
  // An empty XDG_DATA_HOME counts as unset. Without HOME too, the folder is relative to the
  // working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share";
}

// The whole text must be a number: "960px" stops at 'p' and is refused, as are an empty text, a
// side of 0 and one above kMaxSide. The side may be written even when the answer is false.
bool ParseSide(std::string_view text, int& side) {
  const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
  return error == std::errc() && end == text.end() && side >= 1 && side <= Bitmap::kMaxSide;
}

void ParseSize(std::string_view text, Options& options) {
  // The split is at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2",
  // which ParseSide refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos || !ParseSide(text.substr(0, x), options.width) ||
      !ParseSide(text.substr(x + 1), options.height)) {
    throw CLI::ValidationError("--size", "expected WxH, such as 540x960, with sides from 1 to 8192");
  }
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
  Options options{.dataFolder = Application::programFolder() / "data",
                  .saveFolder = UserDataFolder() / "wolfpack"};
  CLI::App app("Wolfpack: lead your pack on the hunt.", "wolfpack");
  app.set_version_flag("--version", "wolfpack " + Application::version());
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { ParseSize(text, options); },
         "Window size (default 540x960)")
      ->type_name("WxH");
  app.add_option("--data", options.dataFolder, "Read-only data (default: beside the program)")
      ->type_name("DIR");
  app.add_option("--save", options.saveFolder, "Writable data (default: the user's data folder)")
      ->type_name("DIR");
  app.add_flag("--headless", options.headless, "Draw off screen");
  // The pointer is kept for --screenshot, which excludes this flag because a run without drawing
  // has no pixels to save.
  auto* noDraw = app.add_flag("--no-draw", options.noDraw, "Do everything but drawing");
  app.add_option("--seed", options.seed, "Seed of the random source")->type_name("N");
  app.add_option("--frames", options.frames, "Run N frames of 1/60 s, unpaced, then exit")
      ->type_name("N")
      ->check(CLI::Range(0, INT32_MAX).description(""));
  app.add_option("--screenshot", options.screenshot, "Save the last frame as PNG")
      ->type_name("FILE")
      ->excludes(noDraw);
  try {
    // Success, thrown for --help and --version, derives from ParseError, so its handler must stand
    // first or a plain request for help would be logged as an error.
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    options.exitCode = app.exit(answered);
  } catch (const CLI::ParseError& error) {
    Log::Error("{} (see --help)", error.what());
    options.exitCode = kUsageExitCode;
  }
  return options;
}

}  // namespace wolf
