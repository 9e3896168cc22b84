#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_info.h"

namespace wolf {

// Where the framework finds its content. The shipped folder is the read-only data folder joined with
// the hex name of "android", the update folder the writable one joined with it. Each path is computed
// at its first use and then kept.
class AssetBundlePathDefine {
 public:
  static void Describe(TypeBuilder<AssetBundlePathDefine>& type);

  static constexpr std::string_view platform = "android";
  static constexpr std::string_view outTmpPath = "TamrelOutput/AssetBundle/";
  static constexpr std::string_view luaOutTmpPath = "TamrelOutput/Lua/";

  static const std::string& platformHexName();
  static const std::string& editorExportPath();
  static const std::string& editorLuaExportPath();
  static const std::string& projectExportPath();  // The shipped folder.
  static const std::string& deCompressPath();     // The update folder.
  static const std::string& downloadTmpPath();
  // The native side's cache folder; empty while it gives none, and then asked again next time.
  static std::string apkTempPath();

  // The bundle search order; scripts may replace it. At first [update folder, shipped folder].
  static std::vector<std::string>& loadedPath();
  // The first folder of loadedPath that holds `fileName`, or the last one untested; nothing when empty.
  static std::optional<std::string> Find(std::string_view fileName);

  // Answers "GetCachePath" on the native side: set by whoever owns the bridge. Empty or nothing: none.
  static inline std::function<std::optional<std::string>()> nativeCachePath;
};

// `first`, one separator, `second`: no separator is added when `first` ends with one or is empty.
std::string JoinPath(std::string_view first, std::string_view second);

}  // namespace wolf
