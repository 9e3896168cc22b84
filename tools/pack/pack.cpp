/*
 * Turns a project into the files of a data folder. Pack loads and checks the content through
 * Project, then encodes the bundles, manifest and macro file in memory, and only afterwards clears
 * the target and writes. An error in that first half therefore leaves an earlier output as it was.
 */
#include "pack/pack.h"

#include <fstream>

#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "pack/framework_files.h"
#include "pack/project.h"

namespace wolf::pack {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, ByteView content) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushing before the test makes a late failure such as a full disk show here; the destructor
  // would swallow it.
  if (!(out << AsText(content)).flush()) throw Error("cannot write {}", file.string());
}

// Only an earlier pack's output is ever deleted.
void Clear(const fs::path& folder) {
  if (!fs::exists(folder) || fs::is_empty(folder)) return;
  if (!fs::exists(folder / Resources::kFileName))
    throw Error("{} holds other files; name a new or empty folder", folder.string());
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry);
}

// The built-in resources with the shipped scripts added under their hex names.
BundleContent ResourcesWithScripts(const Project& project, const std::map<std::string, Bytes>& scripts) {
  BundleContent resources = project.resources;
  for (const auto& [module, bytes] : scripts) {
    const std::string name = ScriptResourceName(module);
    Data script = Data::Table({{"$type", "TextAsset"}, {"bytes", std::string(AsText(bytes))}});
    if (!resources.assets.emplace(name, std::move(script)).second)
      throw Error("the resource '{}' has the name of the script '{}'", name, module);
  }
  return resources;
}

}  // namespace

void Pack(const PackOptions& options) {
  const Project project(options.contentFolder);
  const auto scripts = ScriptFiles(project);
  std::map<std::string, Bytes> bundles;
  for (const auto& [name, bundle] : project.bundles) {
    // Both names are taken below: emplace would keep a project's bundle in place of the atlas
    // table, and the manifest is written to the path of the other.
    if (name == AtlasRelative::kAssetName || name == AppConfig::configAssetName)
      throw Error("the bundle name '{}' is the pack's own", name);
    bundles.emplace(name, bundle.Encode());
  }
  // Goes in before Manifest is called, so that the manifest is given this bundle too.
  bundles.emplace(AtlasRelative::kAssetName, AtlasTable(project).Encode());
  const Bytes manifest = Manifest(project, bundles, scripts, options.contentVersion).Encode();
  const Bytes macro = MacroFile(project, options.macroSettings);

  Clear(options.dataFolder);
  // Written first because Clear empties a folder only if it holds this file: a pack that fails in
  // a later write can then be run again.
  Write(options.dataFolder / Resources::kFileName, ResourcesWithScripts(project, scripts).Encode());
  for (const auto& [name, bytes] : bundles) Write(options.dataFolder / BundlePath(name), bytes);
  for (const auto& [module, bytes] : scripts) Write(options.dataFolder / ScriptPath(module), bytes);
  Write(options.dataFolder / BundlePath(AppConfig::configAssetName), manifest);
  if (!macro.empty()) Write(options.dataFolder / "macro.bytes", macro);
  Write(options.dataFolder / "ver.txt", AsBytes(ChannelFile(project)));
}

}  // namespace wolf::pack
