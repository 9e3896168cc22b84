/*
 * Reads the update manifest and answers questions about it: which channel applies, whether the
 * files below a folder match it, which entries of a second manifest are new or changed, and
 * whether its version fits the application. Init fills the one slot that `instance` returns, and
 * GetChannel keeps its text in the same state without needing the manifest. VerifyAssets loads a
 * manifest of its own from the folder under test and leaves that slot alone. The length checks in
 * OnLoaded are what lets CheckFiles and Append use a position found in one list as an index into
 * its parallel lists.
 */
#include "core/startup/app_config.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/util/block_loads.h"
#include "core/util/exception_handler.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/files.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/codec/codec.h"
#include "engine/host/application.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

namespace fs = std::filesystem;

const RegisterTypes<AppConfigABDependsItem, AppConfigABDepends, AppConfigCompareResult, AppConfig> kTypes;

struct Manifest {
  Ref<AppConfig> instance;
  std::optional<std::string> channel;
};

Manifest& State() { return Immortal<Manifest>(); }

// Every file below `folder` whose name passes `wanted`, in order of path.
template <class Predicate>
std::vector<fs::path> FilesBelow(const fs::path& folder, Predicate wanted) {
  std::vector<fs::path> found;
  // With this argument a folder that cannot be opened sets `error` instead of throwing. The loop
  // is then skipped and the list stays empty, which VerifyAssets turns into false because it finds
  // no manifest.
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
       entry.increment(error)) {
    if (entry->is_regular_file() && wanted(entry->path())) found.push_back(entry->path());
  }
  // Directory iteration has no specified order; sorting makes CheckFiles stop at the same file on
  // every run when several differ.
  std::ranges::sort(found);
  return found;
}

// False, with the message, for the first listed file whose md5 differs.
bool CheckFiles(const std::vector<fs::path>& files, const std::vector<std::string>& names,
                const std::vector<std::string>& md5s) {
  for (const fs::path& file : files) {
    // The lookup uses the bare file name, so the subfolder a file lies in does not matter. A file
    // that the manifest does not list, such as the manifest's own bundle, is passed over.
    const auto listed = std::ranges::find(names, file.filename().string());
    if (listed == names.end()) continue;
    const std::string& needed = md5s[listed - names.begin()];
    const std::string actual = codec::Md5Hex(ReadFile(file));
    if (actual != needed) {
      Log::Error("File:{} md5 verify failed, the md5 is {},and needed md5 is {}", file.filename().string(),
                 actual, needed);
      return false;
    }
  }
  return true;
}

// Adds to `result` what `theirs` has over `mine`; entries found only in `mine` leave no trace.
// With mine {a, b} and md5s {1, 2} against theirs {b, c} and md5s {3, 4}, both b (changed) and c
// (new) are added with their sizes from `theirSizes`.
void Append(AppConfigCompareResult& result, const std::vector<std::string>& mine,
            const std::vector<std::string>& myMd5s, const std::vector<std::string>& theirs,
            const std::vector<std::string>& theirMd5s, const std::vector<int>& theirSizes) {
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    const auto found = std::ranges::find(mine, theirs[i]);
    if (found == mine.end() || myMd5s[found - mine.begin()] != theirMd5s[i]) {
      result.files.push_back(theirs[i]);
      result.sizes.push_back(theirSizes[i]);
    }
  }
}

// Cuts at the last dot: "1.0.4" gives {"1.0", 4}. The returned text is a view into `version`, so
// the caller's string must outlive it.
std::pair<std::string_view, int> SplitVersion(std::string_view version) {
  const std::size_t dot = version.rfind('.');
  if (dot == std::string_view::npos) throw Error("the version '{}' has no '.'", version);
  const std::string_view digits = version.substr(dot + 1);
  int build = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), build);
  // Comparing `end` with the end of the digits rejects trailing text such as "4b", which
  // from_chars would otherwise accept as 4. A number too large for int arrives here as a failure
  // too.
  if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size())
    throw Error("the version '{}' ends in no whole number", version);
  return {version.substr(0, dot), build};
}

}  // namespace

void AppConfigABDependsItem::Describe(TypeBuilder<AppConfigABDependsItem>& type) {
  type.Field("depend", &AppConfigABDependsItem::depend, kAuthored | kScript);
}

void AppConfigABDepends::Describe(TypeBuilder<AppConfigABDepends>& type) {
  type.Field("abs", &AppConfigABDepends::abs, kAuthored | kScript)
      .Field("md5", &AppConfigABDepends::md5, kAuthored | kScript)
      .Field("md5ForCheck", &AppConfigABDepends::md5ForCheck, kAuthored | kScript)
      .Field("sizes", &AppConfigABDepends::sizes, kAuthored | kScript)
      .Field("info", &AppConfigABDepends::info, kAuthored | kScript)
      .Field("luas", &AppConfigABDepends::luas, kAuthored | kScript)
      .Field("luaMd5s", &AppConfigABDepends::luaMd5s, kAuthored | kScript)
      .Field("luaSizes", &AppConfigABDepends::luaSizes, kAuthored | kScript);
}

void AppConfigCompareResult::Describe(TypeBuilder<AppConfigCompareResult>& type) {
  type.Field("files", &AppConfigCompareResult::files, kScript)
      .Field("sizes", &AppConfigCompareResult::sizes, kScript)
      .Field("total", &AppConfigCompareResult::total, kScript);
}

// The property "channel" only shows the kept value and never reads the file, so it is empty until
// GetChannel has found a text; the function "GetChannel" does the reading.
void AppConfig::Describe(TypeBuilder<AppConfig, Asset>& type) {
  type.Field("allMediators", &AppConfig::allMediators, kAuthored | kScript)
      .Field("allLuaConfig", &AppConfig::allLuaConfig, kAuthored | kScript)
      .Field("depends", &AppConfig::depends, kAuthored | kScript)
      .Field("version", &AppConfig::version, kAuthored | kScript)
      .StaticProperty("instance", &instance)
      .StaticProperty("configAssetName", [] { return std::string(configAssetName); })
      .StaticProperty("channel", [] { return State().channel; })
      .Function("Init", &Init)
      .Function("GetChannel", &GetChannel)
      .Function("VerifyAssets", &VerifyAssets)
      .Method("Compare", &AppConfig::Compare);
}

AppConfig* AppConfig::instance() { return State().instance; }

void AppConfig::Init() {
  State().instance = BlockLoads::BlockLoadAsset<AppConfig>(std::string(configAssetName));
  if (!State().instance)
    ExceptionHandler::HandleWorseException("Can not read app config, app can not run any more!");
}

// Reads ver.txt until a text has been found, then answers from the shared state. "default" is kept
// in the same way as a named channel.
std::optional<std::string> AppConfig::GetChannel() {
  std::optional<std::string>& channel = State().channel;
  if (channel) return channel;
  const std::string file = Application::dataFolder() + "/ver.txt";
  const std::optional<std::string> text = BlockLoads::BlockLoadText(file);
  if (!text) throw Error("there is no channel file {}", file);
  // The false turns exceptions off: malformed JSON comes back as a discarded value, which is no
  // object, and so ends in the same error as a valid array or number.
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object()) throw Error("the channel file {} holds no JSON object", file);
  const auto named = settings.find("channel");
  if (named == settings.end()) {
    // A "channel" that is present but no string matches neither branch. The slot stays empty, and
    // the next call reads the file again.
    channel = "default";
  } else if (named->is_string()) {
    channel = named->get<std::string>();
  }
  return channel;
}

std::string AppConfig::BundleFileName() {
  return TamrelALG::EncodeHexString(std::string(configAssetName)) + ".ab";
}

bool AppConfig::VerifyAssets(const std::string& path) {
  const std::string manifestFile = BundleFileName();
  const auto manifests =
      FilesBelow(path, [&](const fs::path& file) { return file.filename() == manifestFile; });
  // Exactly one manifest must be found: with none there is nothing to check against, and with two
  // it would be undecided which one describes the files.
  if (manifests.size() != 1) return false;
  // Loaded by its path and not through the search order, which could deliver the manifest of
  // another folder.
  const auto manifest =
      BlockLoads::BlockLoadAssetWithPath<AppConfig>(manifests[0].string(), std::string(configAssetName));
  if (!manifest) return false;
  const auto& lists = manifest->depends;
  const auto withExtension = [](std::string_view extension) {
    return [extension](const fs::path& file) { return file.extension() == extension; };
  };
  // Bundles are checked against `md5ForCheck`, the md5 of the file itself, and not against `md5`,
  // which serves Compare. Scripts have a single md5 list for both uses. A bundle that differs ends
  // the check before any script is read.
  return CheckFiles(FilesBelow(path, withExtension(".ab")), lists.abs, lists.md5ForCheck) &&
         CheckFiles(FilesBelow(path, withExtension(".bytes")), lists.luas, lists.luaMd5s);
}

// Works out what a holder of this manifest must fetch to reach `other`, so the direction matters:
// swapping the two gives the reverse list.
AppConfigCompareResult AppConfig::Compare(const AppConfig& other) const {
  AppConfigCompareResult result;
  Append(result, depends.abs, depends.md5, other.depends.abs, other.depends.md5, other.depends.sizes);
  Append(result, depends.luas, depends.luaMd5s, other.depends.luas, other.depends.luaMd5s,
         other.depends.luaSizes);
  // Added even when nothing differs, so the result is never empty; two equal manifests give one
  // file and a total of 10000.
  result.files.push_back(BundleFileName());
  result.sizes.push_back(kManifestSize);
  for (const int size : result.sizes) result.total += size;
  return result;
}

// Checks every parallel list against the first of its group, so that later code can index without
// range checks of its own.
void AppConfig::OnLoaded() {
  const AppConfigABDepends& lists = depends;
  const std::size_t bundles = lists.abs.size();
  if (lists.md5.size() != bundles || lists.md5ForCheck.size() != bundles || lists.sizes.size() != bundles ||
      lists.info.size() != bundles)
    throw Error("the bundle lists of the manifest differ in length");
  if (lists.luaMd5s.size() != lists.luas.size() || lists.luaSizes.size() != lists.luas.size())
    throw Error("the script lists of the manifest differ in length");
  for (const AppConfigABDependsItem& item : lists.info) {
    for (const int index : item.depend) {
      // Indices count from 0: with 3 bundles 0 to 2 pass, while -1 and 3 throw.
      if (index < 0 || static_cast<std::size_t>(index) >= bundles)
        throw Error("the manifest names the bundle {} of {}", index, bundles);
    }
  }
}

// Turns the exceptions of SplitVersion into the returned text, so an unreadable version is
// reported like any other mismatch.
std::optional<std::string> ManifestMismatch(std::string_view manifestVersion, std::string_view appVersion) {
  try {
    const auto [manifestLine, manifestBuild] = SplitVersion(manifestVersion);
    const auto [appLine, appBuild] = SplitVersion(appVersion);
    if (manifestLine != appLine)
      return fmt::format("the content {} is of another line than the application {}", manifestVersion,
                         appVersion);
    // Builds compare as numbers, so 10 is newer than 9, which a text comparison would reverse.
    // Content newer than the application is accepted.
    if (manifestBuild < appBuild)
      return fmt::format("the content {} is older than the application {}", manifestVersion, appVersion);
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
}

}  // namespace wolf
