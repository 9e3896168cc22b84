/*
 * Parses the command line into PackOptions, splits the collected --macro texts into pairs, then
 * runs Pack and turns its outcome into the exit status.
 */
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
  app.add_option("--content-version", options.contentVersion,
                 "The manifest's version, major.minor.build (default: project.lua's, else the program's)");
  std::vector<std::string> settings;
  app.add_option("--macro", settings,
                 "NAME=VALUE: a text global that the macro file sets, such as UPDATE_HOSTS")
      ->each([](const std::string& setting) {
        if (setting.find('=') == std::string::npos)
          throw CLI::ValidationError("--macro", "expected NAME=VALUE");
      });
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& answered) {
    // Success, which --help raises, is itself a ParseError, so its handler has to come first or a
    // request for help would end as a usage error.
    return app.exit(answered);
  } catch (const CLI::ParseError& error) {
    wolf::Log::Error("{} (see --help)", error.what());
    return wolf::kUsageExitCode;
  }
  for (const std::string& setting : settings) {
    // The parser's check has made sure of an '=', so find succeeds. Only the first one splits:
    // "A=b=c" gives "A" and "b=c".
    const std::size_t equals = setting.find('=');
    options.macroSettings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  }
  return wolf::Guarded([&] { wolf::pack::Pack(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
