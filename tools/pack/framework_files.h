#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundle.h"
#include "pack/project.h"

namespace wolf::pack {

// The enciphered script files of a project's scripts/ folders, by module: scripts/ui/main.lua is the
// module "ui.main". A script that does not compile fails the pack with its file's name.
std::map<std::string, Bytes> ScriptFiles(const Project& project);
// The built-in resource that the Lua host reads a shipped module from: its hex name.
std::string ScriptResourceName(std::string_view module);
// "macro.bytes" from the first macro.lua of the project's folders, followed by one assignment of a text
// per setting; empty when there is neither. A setting's name must be a Lua name.
Bytes MacroFile(const Project& project,
                const std::vector<std::pair<std::string, std::string>>& settings = {});
// "ver.txt": the project's `channel`, as JSON.
std::string ChannelFile(const Project& project);

// What the start-up reads besides the bundles, made from the encoded bundle files by plain name.
BundleContent AtlasTable(const Project& project);
// Its version is `version` when given, else project.lua's, else the application's; it must be
// "major.minor.build" in whole numbers.
BundleContent Manifest(const Project& project, const std::map<std::string, Bytes>& bundleFiles,
                       const std::map<std::string, Bytes>& scriptFiles, std::string_view version = {});

// Where a bundle's file goes below the data folder: the shipped folder, under its hex name.
std::filesystem::path BundlePath(std::string_view bundle);
// Where a script file goes below the data folder too, so that the folder can be published as it is:
// the shipped folder, as "<hex name of module>.bytes". The game reads its shipped scripts from the
// built-in resources and only downloaded ones from files.
std::filesystem::path ScriptPath(std::string_view module);

}  // namespace wolf::pack
