#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/types/convert.h"

namespace wolf {

// One argument or result of a native call, as scripts pass and receive them: nothing, a boolean, a
// number, a text or a function without arguments.
using NativeValue = std::variant<std::monostate, bool, double, std::string, std::function<void()>>;
using NativeArgs = std::vector<NativeValue>;

// What a native call name expects of its arguments: each by position, of the stated type. Throw an
// Error that names the call, the position and the type when it is missing or of another type.
const std::string& TextArg(const NativeArgs& args, std::size_t index, std::string_view call);
bool BoolArg(const NativeArgs& args, std::size_t index, std::string_view call);
// The function at that position, or none when the position holds nothing.
std::function<void()> FunctionArg(const NativeArgs& args, std::size_t index, std::string_view call);

template <>
struct Convert<NativeValue> {
  static std::string Name() { return "nil, boolean, number, string or function"; }
  static bool Is(lua_State* L, int i) {
    const script::Kind kind = script::KindAt(L, i);
    return kind == script::Kind::kNil || kind == script::Kind::kBool || kind == script::Kind::kNumber ||
           kind == script::Kind::kString || kind == script::Kind::kFunction;
  }
  static NativeValue Get(lua_State* L, int i) {
    switch (script::KindAt(L, i)) {
      case script::Kind::kNil:
        return {};
      case script::Kind::kBool:
        return script::GetBool(L, i);
      case script::Kind::kNumber:
        return script::GetNumber(L, i);
      case script::Kind::kString:
        return std::string(script::GetString(L, i));
      case script::Kind::kFunction:
        return Convert<std::function<void()>>::Get(L, i);
      default:
        script::ThrowExpected(L, i, Name());
    }
  }
  static void Push(lua_State* L, const NativeValue& value) {
    std::visit(
        [L](const auto& alternative) {
          using T = std::decay_t<decltype(alternative)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            script::PushNil(L);
          } else {
            Convert<T>::Push(L, alternative);
          }
        },
        value);
  }
};

}  // namespace wolf
