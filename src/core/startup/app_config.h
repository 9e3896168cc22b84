#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/types/object.h"

namespace wolf {

// One bundle's dependency entry: indices into AppConfigABDepends::abs of the bundles that it needs,
// itself included.
struct AppConfigABDependsItem {
  static void Describe(TypeBuilder<AppConfigABDependsItem>& type);

  std::vector<int> depend;
};

// The file lists of the manifest. Lists with the same prefix are index-parallel.
struct AppConfigABDepends {
  static void Describe(TypeBuilder<AppConfigABDepends>& type);

  std::vector<std::string> abs;          // Bundle file names: hex name and ".ab".
  std::vector<std::string> md5;          // Per bundle, compared between two manifests.
  std::vector<std::string> md5ForCheck;  // Per bundle, the md5 of the file itself.
  std::vector<int> sizes;                // Per bundle, in bytes.
  std::vector<AppConfigABDependsItem> info;
  std::vector<std::string> luas;  // Script file names: hex name and ".bytes".
  std::vector<std::string> luaMd5s;
  std::vector<int> luaSizes;
};

// What one manifest has that another lacks or holds with another md5.
struct AppConfigCompareResult {
  static void Describe(TypeBuilder<AppConfigCompareResult>& type);

  std::vector<std::string> files;
  std::vector<int> sizes;
  std::int64_t total = 0;  // The sum of `sizes`.
};

// The update manifest "appconfig": the content version and every bundle and script file with its md5
// and size. The pack writes it; the start-up reads it from the update folder or the shipped one.
// A manifest whose parallel lists differ in length, or whose dependency index leaves `abs`, does not
// load.
class AppConfig : public Asset {
 public:
  static void Describe(TypeBuilder<AppConfig, Asset>& type);
  static constexpr std::string_view configAssetName = "appconfig";
  // The size that Compare reports for the manifest's own bundle, which no manifest can list.
  static constexpr int kManifestSize = 10000;

  // The manifest of this run; null when it could not be read.
  static AppConfig* instance();
  // Loads `instance` from the bundle search order, and logs when that fails.
  static void Init();
  // "default" when the channel file names none; nothing when its "channel" is no text. Throws when
  // the channel file is missing or holds no JSON object. A text is kept for the rest of the process.
  static std::optional<std::string> GetChannel();
  // Checks the md5 of every listed bundle and script file below `path` against the one manifest
  // bundle found there. Missing files pass: an update may be partial.
  static bool VerifyAssets(const std::string& path);
  // The file name of the manifest's own bundle.
  static std::string BundleFileName();

  // The entries of `other` that this lacks or lists with another md5, then the manifest bundle itself.
  AppConfigCompareResult Compare(const AppConfig& other) const;
  void OnLoaded() override;

  std::vector<std::string> allMediators;
  std::vector<std::string> allLuaConfig;
  AppConfigABDepends depends;
  std::string version;  // "major.minor.build"
};

// What makes a manifest of `manifestVersion` unfit for the application of `appVersion`, in words ("the
// content 1.0.4 is older than the application 1.0.7"), or nothing when it fits: a lower build number
// (after the last "."), or another text before it. A version without a "." or whose build number is no
// whole decimal number is unfit too, and says why.
std::optional<std::string> ManifestMismatch(std::string_view manifestVersion, std::string_view appVersion);

}  // namespace wolf
