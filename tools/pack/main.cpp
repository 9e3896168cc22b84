#include <CLI/CLI.hpp>

#include "app/options.h"
#include "engine/base/log.h"
#include "pack/pack.h"

int main(int argc, char** argv) {
  wolf::pack::PackOptions options;
  CLI::App app("Turns a content folder into a data folder for wolfpack.", "wolfpack-pack");
  app.add_option("content", options.contentFolder, "The folder with project.lua")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("data", options.dataFolder, "The folder to write")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    return app.exit(answered);
  } catch (const CLI::ParseError& error) {
    wolf::Log::Error("{} (see --help)", error.what());
    return wolf::kUsageExitCode;
  }
  return wolf::Guarded([&] { wolf::pack::Pack(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
