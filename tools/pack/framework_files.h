#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/bundle.h"
#include "pack/project.h"

namespace wolf::pack {

// The enciphered script files of a project's scripts/ folders, by module: scripts/ui/main.lua is the
// module "ui.main". A script that does not compile fails the pack with its file's name.
std::map<std::string, Bytes> ScriptFiles(const Project& project);
// The built-in resource that the Lua host reads a shipped module from: its hex name.
std::string ScriptResourceName(std::string_view module);
// "macro.bytes" from the first macro.lua of the project's folders; empty when none has one.
Bytes MacroFile(const Project& project);
// "ver.txt": the project's `channel`, as JSON.
std::string ChannelFile(const Project& project);

// What the start-up reads besides the bundles, made from the encoded bundle files by plain name.
BundleContent AtlasTable(const Project& project);
BundleContent Manifest(const Project& project, const std::map<std::string, Bytes>& bundleFiles,
                       const std::map<std::string, Bytes>& scriptFiles);

// Where a bundle's file goes below the data folder: the shipped folder, under its hex name.
std::filesystem::path BundlePath(std::string_view bundle);

}  // namespace wolf::pack
