#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/data.h"
#include "engine/scene/component.h"

namespace wolf {

// One named constant of a ReferHashMap. `type` says which value counts: "string", "int", "float" or
// "bool".
struct ReferHashMapKeyValue {
  static void Describe(TypeBuilder<ReferHashMapKeyValue>& type);
  static const std::vector<std::string> allTypeString;

  std::string type = "string";
  std::string key = "tmp";
  std::string stringValue = "tmp";
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;
};

// Named typed constants authored on a template.
class ReferHashMap : public Component {
 public:
  static void Describe(TypeBuilder<ReferHashMap, Component>& type);

  // An "int" entry gives its intValue; "string", "float" and "bool" entries give their stringValue
  // text. A missing key or another type logs an error and gives nil. The lookup is built on the first
  // call, from `values` as they are then; of a repeated key the first entry counts.
  Data Get(const std::string& key);

  std::vector<ReferHashMapKeyValue> values;

 private:
  std::optional<std::map<std::string, ReferHashMapKeyValue, std::less<>>> cache_;
};

}  // namespace wolf
