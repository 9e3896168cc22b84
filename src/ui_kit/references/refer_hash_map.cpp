/*
 * Answers lookups of authored constants from a map that is built lazily out of the values list.
 * Get copies the entries into cache_ on its first call and reads only that copy afterwards, then
 * picks the field to return by the entry's type text.
 */
#include "ui_kit/references/refer_hash_map.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ReferHashMap, ReferHashMapKeyValue> kTypes;

constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

const std::vector<std::string> ReferHashMapKeyValue::allTypeString{"string", "int", "float", "bool"};

void ReferHashMapKeyValue::Describe(TypeBuilder<ReferHashMapKeyValue>& type) {
  type.Field("type", &ReferHashMapKeyValue::type, kBoth)
      .Field("key", &ReferHashMapKeyValue::key, kBoth)
      .Field("stringValue", &ReferHashMapKeyValue::stringValue, kBoth)
      .Field("floatValue", &ReferHashMapKeyValue::floatValue, kBoth)
      .Field("intValue", &ReferHashMapKeyValue::intValue, kBoth)
      .Field("boolValue", &ReferHashMapKeyValue::boolValue, kBoth)
      .StaticProperty("allTypeString", [] { return allTypeString; })
      .Constructor<>();
}

void ReferHashMap::Describe(TypeBuilder<ReferHashMap, Component>& type) {
  type.Field("values", &ReferHashMap::values, kBoth).Method("Get", &ReferHashMap::Get);
}

Data ReferHashMap::Get(const std::string& key) {
  if (!cache_) {
    // The map exists before the loop runs, so an empty values list also counts as built and is not
    // scanned again.
    auto& cache = cache_.emplace();
    for (const ReferHashMapKeyValue& entry : values) {
      // emplace leaves an existing key alone and reports false, which is how the first entry wins.
      if (!cache.emplace(entry.key, entry).second)
        Log::Error("Duplicate ReferHashMapKeyValue Key Error {}", entry.key);
    }
  }
  if (const auto found = cache_->find(key); found != cache_->end()) {
    const ReferHashMapKeyValue& entry = found->second;
    if (entry.type == "int") return entry.intValue;
    if (entry.type == "string" || entry.type == "float" || entry.type == "bool") return entry.stringValue;
  }
  // Reached for a missing key and also for a found entry whose type matches none of the names
  // above, such as "double".
  Log::Error("Cant Find ReferHashMapKeyValue Key Error {}", key);
  return {};
}

}  // namespace wolf
