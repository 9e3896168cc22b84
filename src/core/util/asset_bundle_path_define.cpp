/*
 * Computes the content folders and finds a file in them. Most paths join a base folder with the
 * hex name of the platform and are kept in a static slot, so later calls return the same string.
 * Find walks the list of loadedPath, which starts with the update folder and can be replaced while
 * running.
 */
#include "core/util/asset_bundle_path_define.h"

#include <filesystem>

#include "core/util/tamrel_alg.h"
#include "engine/host/application.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AssetBundlePathDefine> kTypes;

// Kept once computed; `compute` runs at the first use.
template <class Compute>
const std::string& Kept(std::optional<std::string>& slot, Compute compute) {
  // The slot is filled once and not reset, so the returned reference stays valid; every caller
  // passes a static slot.
  if (!slot) slot = compute();
  return *slot;
}

// Filled only by a non-empty answer, which is why it does not go through Kept.
std::optional<std::string> apkTemp;

}  // namespace

// "a" and "a/" joined with "b" both give "a/b"; an empty `first` gives "b", without a leading
// separator that would make the path absolute.
std::string JoinPath(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  std::string joined(first);
  if (!joined.ends_with('/')) joined += '/';
  return joined.append(second);
}

// The getter of "loadedPath" returns a copy, so changing the list it gives has no effect on the
// search; the whole list must be assigned back.
void AssetBundlePathDefine::Describe(TypeBuilder<AssetBundlePathDefine>& type) {
  type.StaticProperty("platform", [] { return platform; })
      .StaticProperty("outTmpPath", [] { return outTmpPath; })
      .StaticProperty("luaOutTmpPath", [] { return luaOutTmpPath; })
      .StaticProperty("editorExportPath", &editorExportPath)
      .StaticProperty("editorLuaExportPath", &editorLuaExportPath)
      .StaticProperty("projectExportPath", &projectExportPath)
      .StaticProperty("deCompressPath", &deCompressPath)
      .StaticProperty("downloadTmpPath", &downloadTmpPath)
      .StaticProperty("apkTempPath", &apkTempPath)
      .StaticProperty(
          "loadedPath", [] { return loadedPath(); },
          [](std::vector<std::string> folders) { loadedPath() = std::move(folders); });
}

const std::string& AssetBundlePathDefine::platformHexName() {
  static std::optional<std::string> path;
  return Kept(path, [] { return TamrelALG::EncodeHexString(platform); });
}

const std::string& AssetBundlePathDefine::editorExportPath() {
  static std::optional<std::string> path;
  return Kept(path, [] { return JoinPath(outTmpPath, platformHexName()); });
}

const std::string& AssetBundlePathDefine::editorLuaExportPath() {
  static std::optional<std::string> path;
  return Kept(path, [] { return JoinPath(luaOutTmpPath, platformHexName()); });
}

const std::string& AssetBundlePathDefine::projectExportPath() {
  static std::optional<std::string> path;
  return Kept(path, [] { return JoinPath(Application::dataFolder(), platformHexName()); });
}

const std::string& AssetBundlePathDefine::deCompressPath() {
  static std::optional<std::string> path;
  return Kept(path, [] { return JoinPath(Application::saveFolder(), platformHexName()); });
}

const std::string& AssetBundlePathDefine::downloadTmpPath() {
  static std::optional<std::string> path;
  return Kept(path, [] { return JoinPath(Application::saveFolder(), "download_tmp"); });
}

std::string AssetBundlePathDefine::apkTempPath() {
  if (!apkTemp && nativeCachePath) {
    // An unset callback, no answer and an empty answer all leave the slot empty, so the next call
    // asks again.
    if (auto answer = nativeCachePath(); answer && !answer->empty()) apkTemp = std::move(answer);
  }
  return apkTemp.value_or("");
}

std::vector<std::string>& AssetBundlePathDefine::loadedPath() {
  // The two default folders are computed at the first call. The reference leads to the live list,
  // so a change made through it affects the next Find.
  static std::vector<std::string> folders{deCompressPath(), projectExportPath()};
  return folders;
}

std::optional<std::string> AssetBundlePathDefine::Find(std::string_view fileName) {
  const std::vector<std::string>& folders = loadedPath();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    std::string path = JoinPath(folders[i], fileName);
    std::error_code unreadable;
    // The last folder is returned without a look at the disk, so a result does not prove that the
    // file exists. With [update, shipped] only the update folder is tested. The error_code form
    // makes an unreadable path count as absent instead of throwing.
    if (i + 1 == folders.size() || std::filesystem::is_regular_file(path, unreadable)) return path;
  }
  return std::nullopt;
}

}  // namespace wolf
