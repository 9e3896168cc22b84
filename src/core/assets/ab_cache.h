#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

namespace wolf {

// One bundle of the bundle manager's table, or one request waiting to join it. Records are pooled;
// scripts receive them from bundle callbacks and can only hand them back.
class ABCache : public Object {
 public:
  static void Describe(TypeBuilder<ABCache, Object>& type);

  std::string abName;  // The hex file name, ".ab" included.
  Ref<Bundle> ab;      // Null while loading and after a failed load.
  int refCount = 0;
  bool finish = false;  // The load has ended, with or without a bundle.
  // Set when the bundle was requested as a main bundle: every bundle it needs, itself included.
  std::optional<std::vector<std::string>> depends;
  std::vector<std::function<void()>> completeEvent;
  std::vector<std::function<void()>> errorEvent;
  int markDispose = 0;  // Releases asked for while the bundle was still loading.
  int generation = 0;   // Raised each time the record goes back to the pool.
};

// The dependency table of the update manifest: which bundles each bundle needs.
class ABDependManager {
 public:
  // From AppConfig::instance; false, with nothing built, when there is no manifest.
  bool Init();
  bool Contains(std::string_view name) const { return indexMap.contains(std::string(name)); }
  // Logs a name that the table lacks and gives nothing for it.
  std::optional<std::vector<std::string>> GetDepends(std::string_view name) const;
  // The logical name of a hex file name, for messages.
  static std::string PlainName(std::string_view hexName);

  std::vector<std::string> abs;
  std::vector<std::string> md5;
  std::map<std::string, int> indexMap;
  std::vector<std::vector<std::string>> info;
};

}  // namespace wolf
