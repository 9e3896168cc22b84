#pragma once

#include <string>
#include <string_view>

#include "engine/script/script_value.h"
#include "engine/types/type_info.h"

namespace wolf {

// JSON text to Lua tables and back. Objects become tables with string keys (a key "a.b" stays one key),
// arrays tables from 1, null nil. A table whose keys are exactly 1..n is written as an array, an empty
// one as [], any other as an object in iteration order. Whole numbers are written without a fraction,
// so timestamps in milliseconds pass through unharmed. A cyclic table, nesting deeper than kMaxDepth,
// or a key or value that JSON cannot hold (a function, a boolean key) is an error.
class LuaJson {
 public:
  static void Describe(TypeBuilder<LuaJson>& type);
  static constexpr int kMaxDepth = 128;

  // A table, or nil when the text holds a number, a string, a boolean or null. Invalid JSON throws.
  static ScriptValue decode(const ScriptValue& json);
  static std::string encode(const ScriptValue& table);
  // The table that encode writes: a list from 1, or keys with whole-number keys made integral.
  static ScriptValue ParseTable(const ScriptValue& table);
  static ScriptValue ParseValue(const ScriptValue& value);
  // Replaces the backslash escapes of regular-expression syntax (\n, \t, \\, \uXXXX, \xXX, ...) by
  // the characters they stand for. A lone backslash at the end throws.
  static std::string UnEscape(std::string_view text);
};

}  // namespace wolf
