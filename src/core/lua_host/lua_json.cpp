/*
 * Turns Lua tables into JSON text and JSON text into Lua tables. Writing goes through an
 * intermediate tree: NodeAt reads the Lua value into Nodes and decides there whether a table is a
 * list, then ToJson builds the JSON value that encode dumps. ParseTable and ParseValue read the
 * same tree but push it back as new Lua tables, while decode skips the tree and pushes the parsed
 * JSON directly. UnEscape stands apart and touches no Lua state.
 */
#include "core/lua_host/lua_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <variant>

#include "engine/base/unicode.h"
#include "engine/codec/codec.h"
#include "engine/script/lua.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<LuaJson> kTypes;

using Json = nlohmann::ordered_json;

// A Lua value as encode sees it: a table is a list (keys 1..n) or keyed entries in iteration order.
struct Node;
using Key = std::variant<std::int64_t, double, std::string>;
// Node is still incomplete here; holding the entries in a vector is what lets the two types
// contain each other.
struct Table {
  bool isList = true;
  std::vector<std::pair<Key, Node>> entries;
};
struct Node {
  std::variant<std::monostate, bool, double, std::string, Table> value;
};

// Whole numbers within 2^63, which JSON then writes without a fraction.
std::optional<std::int64_t> WholeNumber(double number) {
  // The range test comes before the cast, which is undefined for a double outside the integer's
  // range. 3.0 gives 3; 1.5, NaN and 2^63 give nothing.
  if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 0x1p63)
    return std::nullopt;
  return static_cast<std::int64_t>(number);
}

[[noreturn]] void CannotParse(lua_State* L, int index) {
  throw Error("can't parse type:{}", script::TypeNameAt(L, index));
}

// Tests the type before reading, so a number key is never converted to a string in place, which
// would confuse the lua_next loop in NodeAt.
Key KeyAt(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
      const double number = lua_tonumber(L, index);
      if (const auto whole = WholeNumber(number)) return *whole;
      return number;
    }
    case LUA_TSTRING:
      return std::string(script::GetString(L, index));
    default:
      CannotParse(L, index);
  }
}

// `path` holds the tables being walked, to find a table that holds itself.
Node NodeAt(lua_State* L, int index, std::vector<const void*>& path) {
  // Made absolute, because the pushes below would shift what a negative index refers to.
  index = index < 0 ? lua_gettop(L) + index + 1 : index;
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return {static_cast<bool>(lua_toboolean(L, index))};
    case LUA_TNUMBER:
      return {lua_tonumber(L, index)};
    case LUA_TSTRING:
      return {std::string(script::GetString(L, index))};
    case LUA_TTABLE:
      break;
    default:
      CannotParse(L, index);
  }
  const void* identity = lua_topointer(L, index);
  // Only the tables still open are in `path`, so a table reached twice side by side is accepted
  // and copied twice; only one inside itself is refused.
  if (std::ranges::find(path, identity) != path.end())
    throw Error("a table that holds itself cannot be JSON");
  if (path.size() >= LuaJson::kMaxDepth)
    throw Error("tables nested deeper than {} cannot be JSON", LuaJson::kMaxDepth);
  if (!lua_checkstack(L, 4)) throw Error("tables nested too deeply");
  path.push_back(identity);

  Table table;
  std::int64_t largest = 0;
  lua_pushnil(L);
  // lua_next takes the key from the stack and leaves the next key and its value, so each round
  // pops the value alone and keeps the key for the next call.
  while (lua_next(L, index) != 0) {
    Key key = KeyAt(L, -2);
    // Zero, negative, fractional and string keys rule out a list at once. Gaps show only after the
    // loop: keys 1, 2, 4 give largest 4 for 3 entries, hence an object, while an empty table gives
    // 0 for 0, hence a list.
    if (const auto* integer = std::get_if<std::int64_t>(&key); integer && *integer >= 1) {
      largest = std::max(largest, *integer);
    } else {
      table.isList = false;
    }
    table.entries.emplace_back(std::move(key), NodeAt(L, -1, path));
    lua_pop(L, 1);
  }
  path.pop_back();
  // Distinct keys, all at least 1, the largest n of n: exactly 1..n.
  table.isList = table.isList && largest == std::ssize(table.entries);
  if (table.isList) {
    // lua_next promises no order, yet the array is written in entry order. Every key of a list is
    // an integer, so std::get cannot throw here.
    std::ranges::sort(table.entries, {},
                      [](const auto& entry) { return std::get<std::int64_t>(entry.first); });
  }
  return {std::move(table)};
}

Node NodeOf(const ScriptValue& value) {
  const script::Scope scope(value.vm());
  lua_State* L = scope.state();
  // Without a Lua state the result is a nil node, which encode and ParseTable then refuse as no
  // table.
  if (!L) return {};
  value.Push(L);
  std::vector<const void*> path;
  return NodeAt(L, -1, path);
}

// JSON keys are text: 5 becomes "5" and 1.5 becomes "1.5".
std::string KeyText(const Key& key) {
  if (const auto* integer = std::get_if<std::int64_t>(&key)) return std::to_string(*integer);
  if (const auto* number = std::get_if<double>(&key)) return fmt::format("{}", *number);
  return std::get<std::string>(key);
}

Json ToJson(const Node& node) {
  return std::visit(
      [](const auto& value) -> Json {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, double>) {
          // 1700000000000.0 is written as 1700000000000, without ".0"; a NaN or an infinity stays
          // a double, which the library dumps as null.
          if (const auto whole = WholeNumber(value)) return *whole;
          return value;
        } else if constexpr (std::is_same_v<T, Table>) {
          Json json = value.isList ? Json::array() : Json::object();
          for (const auto& [key, item] : value.entries) {
            if (value.isList) {
              json.push_back(ToJson(item));
            } else {
              // Key 1 and key "1" share the text "1", so the one met later sets the value.
              json[KeyText(key)] = ToJson(item);
            }
          }
          return json;
        } else {
          return value;
        }
      },
      node.value);
}

void PushKey(lua_State* L, const Key& key) {
  // The integer was made from a double in WholeNumber, so converting it back loses nothing.
  if (const auto* integer = std::get_if<std::int64_t>(&key))
    return lua_pushnumber(L, static_cast<double>(*integer));
  if (const auto* number = std::get_if<double>(&key)) return lua_pushnumber(L, *number);
  script::PushString(L, std::get<std::string>(key));
}

void PushNode(lua_State* L, const Node& node, int depth = 0) {
  if (!lua_checkstack(L, 4)) throw Error("tables nested too deeply");
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          lua_pushnil(L);
        } else if constexpr (std::is_same_v<T, bool>) {
          lua_pushboolean(L, value);
        } else if constexpr (std::is_same_v<T, double>) {
          lua_pushnumber(L, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
          script::PushString(L, value);
        } else {
          // The size only reserves array slots; a keyed table starts empty and grows.
          lua_createtable(L, value.isList ? static_cast<int>(value.entries.size()) : 0, 0);
          for (const auto& [key, item] : value.entries) {
            PushKey(L, key);
            PushNode(L, item, depth + 1);
            // With the value on top and the key below it, the table is at -3; the call pops both
            // and leaves the table on top for the next entry.
            lua_rawset(L, -3);
          }
        }
      },
      node.value);
}

void PushJson(lua_State* L, const Json& json, int depth) {
  // `depth` tables hold this value; encode takes at most kMaxDepth levels of tables, and so does this.
  if (depth >= LuaJson::kMaxDepth && json.is_structured())
    throw Error("JSON nested deeper than {} is refused", LuaJson::kMaxDepth);
  if (!lua_checkstack(L, 4)) throw Error("JSON nested too deeply");
  switch (json.type()) {
    case Json::value_t::object:
      lua_createtable(L, 0, static_cast<int>(json.size()));
      for (const auto& [key, item] : json.items()) {
        script::PushString(L, key);
        PushJson(L, item, depth + 1);
        lua_rawset(L, -3);
      }
      break;
    case Json::value_t::array:
      lua_createtable(L, static_cast<int>(json.size()), 0);
      for (std::size_t i = 0; i < json.size(); ++i) {
        PushJson(L, json[i], depth + 1);
        // Lua counts from 1. A null leaves a hole: [1,null,3] sets only t[1] and t[3], so encode
        // would write that table as an object with the keys "1" and "3".
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
      }
      break;
    case Json::value_t::string:
      script::PushString(L, json.get_ref<const std::string&>());
      break;
    case Json::value_t::boolean:
      lua_pushboolean(L, json.get<bool>());
      break;
    case Json::value_t::number_integer:
      lua_pushnumber(L, static_cast<double>(json.get<std::int64_t>()));
      break;
    // The parser gives non-negative whole numbers this type. A double is exact up to 2^53, so
    // 9007199254740993 arrives as 9007199254740992.
    case Json::value_t::number_unsigned:
      lua_pushnumber(L, static_cast<double>(json.get<std::uint64_t>()));
      break;
    case Json::value_t::number_float:
      lua_pushnumber(L, json.get<double>());
      break;
    default:
      lua_pushnil(L);
  }
}

// Runs `push`, which must leave one value on top of the stack. The result is built from that value
// before `scope` is destroyed.
ScriptValue PushedBy(const ScriptValue& from, const std::function<void(lua_State*)>& push) {
  const script::Scope scope(from.vm());
  lua_State* L = scope.state();
  if (!L) return {};
  push(L);
  return {L, -1};
}

// The value of up to `count` hex digits at `at`, or nothing when there are fewer.
std::optional<unsigned> HexRun(std::string_view text, std::size_t at, std::size_t count) {
  // All `count` digits must be present: a text that ends early, or a character that is no hex
  // digit, gives nothing rather than a shorter number.
  if (at + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = codec::HexDigit(text[at + i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

void LuaJson::Describe(TypeBuilder<LuaJson>& type) {
  type.Function("decode", &decode)
      .Function("encode", &encode)
      .Function("ParseTable", &ParseTable)
      .Function("ParseValue", &ParseValue)
      .Function("UnEscape", &UnEscape);
}

ScriptValue LuaJson::decode(const ScriptValue& json) {
  const std::optional<std::string> text = json.As<std::string>();
  if (!text) throw Error("decode takes a JSON text");
  Json parsed;
  try {
    parsed = Json::parse(*text);
  } catch (const Json::exception& error) {
    // Rethrown as Error, so callers meet one error type whether the argument or the text is wrong.
    throw Error(error.what());
  }
  if (!parsed.is_object() && !parsed.is_array()) return {};
  return PushedBy(json, [&](lua_State* L) { PushJson(L, parsed, 0); });
}

std::string LuaJson::encode(const ScriptValue& table) {
  const Node node = NodeOf(table);
  if (!std::holds_alternative<Table>(node.value)) throw Error("encode takes a table");
  // Dumps on one line, keeps non-ASCII characters as UTF-8, and puts U+FFFD in place of invalid
  // UTF-8, where the default handler would throw.
  return ToJson(node).dump(-1, ' ', false, Json::error_handler_t::replace);
}

ScriptValue LuaJson::ParseTable(const ScriptValue& table) {
  const Node node = NodeOf(table);
  if (!std::holds_alternative<Table>(node.value)) throw Error("ParseTable takes a table");
  // The tree is complete before anything is pushed, so the result shares no table with the
  // argument.
  return PushedBy(table, [&](lua_State* L) { PushNode(L, node); });
}

ScriptValue LuaJson::ParseValue(const ScriptValue& value) {
  const Node node = NodeOf(value);
  return PushedBy(value, [&](lua_State* L) { PushNode(L, node); });
}

std::string LuaJson::UnEscape(std::string_view text) {
  std::u16string units;
  const auto literal = [&](std::string_view piece) {
    const std::u16string converted = ToUtf16(piece);
    units += converted;
  };
  // Start of the plain text not yet copied; it is copied in one piece when the next backslash or
  // the end is reached.
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') continue;
    literal(text.substr(plainFrom, i - plainFrom));
    if (++i == text.size()) throw Error("a backslash ends the text");
    const char c = text[i];
    std::size_t consumed = 0;
    switch (c) {
      case 'n':
        units += u'\n';
        break;
      case 't':
        units += u'\t';
        break;
      case 'r':
        units += u'\r';
        break;
      case 'f':
        units += u'\f';
        break;
      case 'v':
        units += u'\v';
        break;
      case 'a':
        units += u'\a';
        break;
      case 'b':
        units += u'\b';
        break;
      case 'e':
        units += u'\x1b';
        break;
      case 'u':
      case 'x': {
        const std::size_t count = c == 'u' ? 4 : 2;
        const auto value = HexRun(text, i + 1, count);
        if (!value) throw Error("\\{} needs {} hexadecimal digits", c, count);
        units += static_cast<char16_t>(*value);
        consumed = count;
        break;
      }
      default:
        if (c >= '0' && c <= '7') {  // Up to three octal digits.
          unsigned value = 0;
          for (; consumed < 3 && i + consumed < text.size() && text[i + consumed] >= '0' &&
                 text[i + consumed] <= '7';
               ++consumed)
            value = value * 8 + (text[i + consumed] - '0');
          // Three digits can reach 511, so only the low 8 bits are kept: \101 gives 65, "A", and
          // \400 gives 0.
          units += static_cast<char16_t>(value & 0xFF);
          // The loop counted the digit at `i` itself, which the loop header already steps over.
          --consumed;
        } else {
          // Any other escaped character stands for itself; a multi-byte one is copied whole below.
          plainFrom = i;
          // Skips the character at `i`, so the second backslash of a pair is kept as text and does
          // not begin another escape.
          continue;
        }
    }
    i += consumed;
    plainFrom = i + 1;
  }
  literal(text.substr(std::min(plainFrom, text.size())));
  return ToUtf8(units);
}

}  // namespace wolf
