#pragma once

#include <map>
#include <string>

#include "engine/base/build_settings.h"
#include "engine/base/data.h"

namespace wolf {

// Named tables of key/value pairs, each kept in "<save folder>/orvik_sql/v1/<key>.dat" as JSON XORed with
// the table-store key and written as Base64, and cached once read. Every table holds "__path", its own
// file, which is written too. Reading never fails: an unreadable file gives an empty table. Main thread.
class OrvikSQL {
 public:
  static constexpr std::string_view version = "v1";
  // The store key, a build setting: files written with one key are read only with the same key.
  static constexpr std::string_view password = build_settings::kTableStoreKey;

  // The cached table, else the file's, else an empty one. It stays valid until DeleteTable of its key.
  static Data& GetTable(const std::string& key);
  // Replaces the file named by the table's "__path" atomically; a failure is logged and keeps the old.
  static void SaveTable(const Data& table);
  // Deletes the file and forgets the cached table; a failure is logged.
  static void DeleteTable(const std::string& key);
  static std::string GetTablePath(const std::string& key);
  // The store's folder, made at first use.
  static const std::string& rootPath();

 private:
  static std::map<std::string, Data>& map();
};

}  // namespace wolf
