/*
 * Builds the bundle dependency table from the manifest in AppConfig and answers which bundles a
 * given one needs. Init must succeed before GetDepends is of use: it maps file names to positions
 * in abs, and info holds the resolved names at the same positions.
 */
#include "core/assets/ab_cache.h"

#include "core/startup/app_config.h"
#include "core/util/exception_handler.h"
#include "core/util/tamrel_alg.h"
#include "engine/base/log.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ABCache> kTypes;

// The manifest may come from a download; its names are joined to folders and must stay in them.
bool IsPlainFileName(std::string_view name) {
  // Refuses "..", "a/b.ab" and "a\b.ab", for example, but accepts "ab12.ab".
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::string ABDependManager::PlainName(std::string_view hexName) {
  // Cuts the extension, so "6162.ab" is decoded from "6162"; without a dot, rfind gives npos and
  // the whole name stays. A stem that cannot be decoded is returned as it is.
  const std::string_view stem = hexName.substr(0, hexName.rfind('.'));
  try {
    return TamrelALG::DecodeHexString(stem);
  } catch (const std::exception&) {
    return std::string(stem);
  }
}

void ABCache::Describe(TypeBuilder<ABCache, Object>& type) { type.Script(); }

bool ABDependManager::Init() {
  const AppConfig* config = AppConfig::instance();
  if (!config) return false;
  const AppConfigABDepends& lists = config->depends;
  abs = lists.abs;
  md5 = lists.md5;
  // Refused names keep their place in abs and are only marked here, because the manifest refers to
  // bundles by index and removing one would shift all later ones.
  std::vector<bool> usable(abs.size());
  for (std::size_t i = 0; i < abs.size(); ++i) {
    usable[i] = IsPlainFileName(abs[i]);
    if (!usable[i]) {
      Log::Error("the manifest names the bundle file '{}', which is no plain file name; it is left out",
                 abs[i]);
    } else if (!indexMap.emplace(abs[i], static_cast<int>(i)).second) {
      Log::Error("the manifest lists the bundle {} twice; its first entry counts", abs[i]);
    }
  }
  for (const AppConfigABDependsItem& item : lists.info) {
    std::vector<std::string>& names = info.emplace_back();
    for (const int index : item.depend) {
      // With three names of which the second is refused, the indexes {0, 1, 5} give only the first
      // name; the others are dropped without a message.
      if (index >= 0 && static_cast<std::size_t>(index) < abs.size() && usable[index])
        names.push_back(abs[index]);
    }
  }
  return true;
}

std::optional<std::vector<std::string>> ABDependManager::GetDepends(std::string_view name) const {
  const auto found = indexMap.find(std::string(name));
  // The manifest may have fewer info entries than names, so a known name can still lack an entry
  // and is treated as not found.
  if (found == indexMap.end() || static_cast<std::size_t>(found->second) >= info.size()) {
    ExceptionHandler::HandleImpossible(
        fmt::format("{} not found in the ab filelist,the asset name is {}", name, PlainName(name)));
    return std::nullopt;
  }
  return info[found->second];
}

}  // namespace wolf
