/*
 * Picks at compile time how a C++ type is pushed to Lua, taken from it and read from authored
 * data. Each Convert handles one family of types, and those for containers, optionals and tuples
 * build on the Convert of what they hold, so nested types need no code of their own. Operations
 * that a Convert lacks are detected with requires expressions, which is how IsAuthorable and Remap
 * decide. Function arguments and results take the same route in both directions, through
 * CallWithStack for C++ functions and ScriptValue::Call for script functions.
 */
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/base/error.h"
#include "engine/script/script_value.h"
#include "engine/script/stack.h"
#include "engine/types/authoring.h"
#include "engine/types/event.h"
#include "engine/types/value_types.h"

// How each C++ type crosses to scripts and is read from content. A Convert<T> offers:
//   Name()               the type as error messages and the reference call it
//   Is(L, i), Get(L, i)  test and take a script value; Get throws on a wrong one
//   Push(L, value)
//   Read(value, data, context)   when content can author it
//   Remap(value, clones)         when it can hold references
namespace wolf {

// Declared ahead of its general body because the concept and the Remap function below already name
// it.
template <class T>
struct Convert;

template <class T>
concept IsObject = std::is_base_of_v<Object, T>;
// True when Convert<T> has a Read. Containers put this condition on their own Read, so a list of
// ScriptValue is not authorable either, instead of failing to compile inside the body.
template <class T>
concept IsAuthorable = requires(T& value, const Data& data, ReadContext& context) {
  Convert<T>::Read(value, data, context);
};

template <class T>
void Remap(T& value, const CloneMap& clones) {
  // A type whose Convert has no Remap, such as a number, is left as it is.
  if constexpr (requires { Convert<T>::Remap(value, clones); }) Convert<T>::Remap(value, clones);
}

// Reads a value that holds no references: ReadValue<Vector3>(data["size"]).
template <class T>
T ReadValue(const Data& data) {
  T value{};
  // The plain ReadContext throws on every reference, so data that names an object is an error
  // here.
  ReadContext none;
  Convert<T>::Read(value, data, none);
  return value;
}
template <class T>
T ReadValue(const Data& data, T fallback) {
  // The fallback stands in for nil as a whole and is not a base to fill in: a record that gives
  // only some fields gets the others from T{}, not from `fallback`.
  return data.isNil() ? fallback : ReadValue<T>(data);
}

// Records: described values, copied as they cross. A parameter `T&` is the script's own value.
template <class T>
struct Convert {
  static std::string Name() { return TypeOf<T>().name; }
  static bool Is(lua_State* L, int i) { return script::IsRecord(L, i, TypeOf<T>()); }
  static T& Get(lua_State* L, int i) { return *static_cast<T*>(script::GetRecord(L, i, TypeOf<T>())); }
  static void Push(lua_State* L, T value) {
    // PushRecord puts the record on the stack before a T exists in it. A move that threw would
    // leave it unbuilt, which is accepted only for types whose destructor has nothing to do.
    static_assert(alignof(T) <= 8 &&
                  (std::is_nothrow_move_constructible_v<T> || std::is_trivially_destructible_v<T>));
    // Placement new builds the T inside the script's own memory, so no second allocation is made
    // here for the record itself.
    new (script::PushRecord(L, TypeOf<T>(), sizeof(T))) T(std::move(value));
  }
  static void Read(T& value, const Data& data, ReadContext& context) {
    if constexpr (std::is_same_v<T, Bytes>) {
      value = ToBytes(data.AsString());
    } else if constexpr (std::is_same_v<T, Color>) {
      // Set first, so that a colour written as a record keeps white's value in the fields it
      // leaves out. Text replaces the whole colour.
      value = kWhite;
      if (!data.isString()) return ReadFields(TypeOf<T>(), &value, data, context);
      const auto color = Color::Parse(data.AsString());
      if (!color) throw Error("'{}' is no colour", data.AsString());
      value = *color;
    } else {
      ReadFields(TypeOf<T>(), &value, data, context);
    }
  }
  // Trivially copyable records have no Remap, so wolf::Remap passes over them.
  static void Remap(T& value, const CloneMap& clones) requires(!std::is_trivially_copyable_v<T>) {
    // Source and destination are the same record: each authored member is copied onto itself, with
    // `clones` at hand for the references.
    CopyFields(TypeOf<T>(), &value, &value, clones);
  }
};

template <>
struct Convert<bool> {
  static std::string Name() { return "boolean"; }
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kBool; }
  static bool Get(lua_State* L, int i) { return script::GetBool(L, i); }
  static void Push(lua_State* L, bool value) { script::PushBool(L, value); }
  static void Read(bool& value, const Data& data, ReadContext&) { value = data.AsBool(); }
};

// A float is never NaN and saturates. An integer drops its fraction and must fit, signed or unsigned.
template <class T>
requires std::is_arithmetic_v<T>
struct Convert<T> {
  static std::string Name() { return std::is_integral_v<T> ? "integer" : "number"; }
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kNumber; }
  static T Get(lua_State* L, int i) { return From(script::GetNumber(L, i)); }
  // Numbers cross as double, so a 64-bit integer is exact only up to 2^53 in size.
  static void Push(lua_State* L, T value) { script::PushNumber(L, static_cast<double>(value)); }
  static void Read(T& value, const Data& data, ReadContext&) { value = From(data.AsNumber()); }

  // The integer check is given the width in bits, 8 for a std::int8_t and 32 for a 32-bit int. A
  // double passes through unchanged. bool is arithmetic too, but its full specialization above
  // takes precedence.
  static T From(double number) {
    if constexpr (std::is_integral_v<T>) return static_cast<T>(script::CheckInteger(number, sizeof(T) * 8));
    if constexpr (std::is_same_v<T, float>) return script::CheckFloat(number);
    return static_cast<T>(number);
  }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
  static std::string Name() { return TypeOf<T>().name; }
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kNumber; }
  // The value goes through plain data to ReadEnum, so a script can give a name as content does,
  // and a value outside the enumeration throws with the valid ones listed.
  static T Get(lua_State* L, int i) { return static_cast<T>(ReadEnum(TypeOf<T>(), script::GetData(L, i))); }
  static void Push(lua_State* L, T value) { script::PushNumber(L, static_cast<int>(value)); }
  static void Read(T& value, const Data& data, ReadContext&) {
    value = static_cast<T>(ReadEnum(TypeOf<T>(), data));
  }
};

template <>
struct Convert<std::string_view> {
  static std::string Name() { return "string"; }
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kString; }
  // A view, not a copy. Code that keeps the text beyond the life of the script's string has to ask
  // for std::string, whose Get copies.
  static std::string_view Get(lua_State* L, int i) { return script::GetString(L, i); }
  static void Push(lua_State* L, std::string_view value) { script::PushString(L, value); }
};

// String literals arrive here, because ConvertOf decays a char array to a pointer. The pointer
// turns into a string_view on its way to Push, so it must not be null.
template <>
struct Convert<const char*> : Convert<std::string_view> {};

template <>
struct Convert<std::string> : Convert<std::string_view> {
  static std::string Get(lua_State* L, int i) { return std::string(script::GetString(L, i)); }
  static void Read(std::string& value, const Data& data, ReadContext&) { value = data.AsString(); }
};

// Plain values and tables of them.
template <>
struct Convert<Data> {
  static std::string Name() { return "plain value"; }
  // Relies on the order of script::Kind: whatever is declared before kFunction counts as plain, so
  // a new kind has to be placed on the right side of it.
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) < script::Kind::kFunction; }
  static Data Get(lua_State* L, int i) { return script::GetData(L, i); }
  static void Push(lua_State* L, const Data& value) { script::PushData(L, value); }
  static void Read(Data& value, const Data& data, ReadContext&) { value = data; }
};

template <>
struct Convert<ScriptValue> {
  static std::string Name() { return "any"; }
  static bool Is(lua_State*, int) { return true; }
  static ScriptValue Get(lua_State* L, int i) { return {L, i}; }
  static void Push(lua_State* L, const ScriptValue& value) { value.Push(L); }
};

// A class as an argument: object:AddComponent(TList).
template <>
struct Convert<TypeInfo> {
  static std::string Name() { return "class"; }
  static bool Is(lua_State* L, int i) { return script::ToClass(L, i) != nullptr; }
  static const TypeInfo& Get(lua_State* L, int i) { return script::GetClass(L, i); }
};

template <>
struct Convert<const TypeInfo*> {
  static std::string Name() { return "class?"; }
  static bool Is(lua_State* L, int i) { return script::IsNil(L, i) || Convert<TypeInfo>::Is(L, i); }
  static const TypeInfo* Get(lua_State* L, int i) {
    return script::IsNil(L, i) ? nullptr : &script::GetClass(L, i);
  }
};

// A parameter `T&` refuses nil; `T*` and `Ref<T>` take it. None takes a destroyed object.
template <IsObject T>
struct Convert<T> {
  static std::string Name() { return TypeOf<T>().name; }
  static bool Is(lua_State* L, int i) { return script::IsObject(L, i, TypeOf<T>()); }
  static T& Get(lua_State* L, int i) { return static_cast<T&>(script::GetObject(L, i, TypeOf<T>())); }
  // The const is dropped here: a script gets a const object in the same way as any other.
  static void Push(lua_State* L, const T& value) { script::PushObject(L, const_cast<T*>(&value)); }
};

template <IsObject T>
struct Convert<T*> {
  using Target = Convert<std::remove_const_t<T>>;
  static std::string Name() { return Target::Name() + "?"; }
  static bool Is(lua_State* L, int i) { return script::IsNil(L, i) || Target::Is(L, i); }
  static T* Get(lua_State* L, int i) { return script::IsNil(L, i) ? nullptr : &Target::Get(L, i); }
  static void Push(lua_State* L, T* value) {
    script::PushObject(L, const_cast<std::remove_const_t<T>*>(value));
  }
};

template <class T>
struct Convert<Ref<T>> : Convert<T*> {
  static void Read(Ref<T>& value, const Data& data, ReadContext& context) {
    // The cast to T* relies on Resolve throwing when the reference names no object of this type.
    value = static_cast<T*>(context.Resolve(data, TypeOf<T>()).get());
  }
  static void Remap(Ref<T>& value, const CloneMap& clones) { value = static_cast<T*>(clones(value)); }
};

// Nil, or an argument left out.
template <class T>
struct Convert<std::optional<T>> {
  static std::string Name() { return Convert<T>::Name() + "?"; }
  static bool Is(lua_State* L, int i) { return script::IsNil(L, i) || Convert<T>::Is(L, i); }
  static std::optional<T> Get(lua_State* L, int i) {
    if (script::IsNil(L, i)) return std::nullopt;
    return Convert<T>::Get(L, i);
  }
  static void Push(lua_State* L, const std::optional<T>& value) {
    value ? Convert<T>::Push(L, *value) : script::PushNil(L);
  }
  // emplace builds a default T for Read to fill, even if the optional already held a value.
  // ReadFields skips nil, so a field that is left out keeps the optional as it was.
  static void Read(std::optional<T>& value, const Data& data, ReadContext& context) requires IsAuthorable<T> {
    Convert<T>::Read(value.emplace(), data, context);
  }
  static void Remap(std::optional<T>& value, const CloneMap& clones) {
    if (value) wolf::Remap(*value, clones);
  }
};

// std::vector<std::uint8_t> is left to the general Convert, whose Bytes branch reads text instead
// of a list.
template <class T>
requires(!std::is_same_v<T, std::uint8_t>) struct Convert<std::vector<T>> {
  static std::string Name() { return "{" + Convert<T>::Name() + "}"; }
  // Looks only at the table itself; the items are checked one by one in Get, which throws at the
  // first wrong one.
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kTable; }
  static std::vector<T> Get(lua_State* L, int i) {
    std::vector<T> list;
    script::ForEachItem(L, i, [&](int item) { list.push_back(Convert<T>::Get(L, item)); });
    return list;
  }
  static void Push(lua_State* L, const std::vector<T>& list) {
    script::PushTable(L);
    for (std::size_t i = 0; i < list.size(); ++i) {
      Convert<T>::Push(L, list[i]);
      // Lua lists count from 1, so list[0] becomes item 1.
      script::SetItem(L, static_cast<int>(i) + 1);
    }
  }
  static void Read(std::vector<T>& list, const Data& data, ReadContext& context) requires IsAuthorable<T> {
    if (!data.fields().empty()) throw Error("expected a list");
    list.clear();
    for (const Data& item : data.items()) {
      // Read into a local because a std::vector<bool> has no bool& to offer for an element.
      T value{};
      Convert<T>::Read(value, item, context);
      list.push_back(std::move(value));
    }
  }
  // The condition also keeps out std::vector<bool>, whose elements cannot bind to the T& in the
  // loop.
  static void Remap(std::vector<T>& list, const CloneMap& clones) requires(!std::is_trivially_copyable_v<T>) {
    for (T& item : list) wolf::Remap(item, clones);
  }
};

template <class T, class Order>
struct Convert<std::map<std::string, T, Order>> {
  using Map = std::map<std::string, T, Order>;
  static std::string Name() { return "{string: " + Convert<T>::Name() + "}"; }
  static bool Is(lua_State* L, int i) { return script::KindAt(L, i) == script::Kind::kTable; }
  static Map Get(lua_State* L, int i) {
    Map map;
    // Of two keys that Order holds equal, emplace keeps the one met first.
    script::ForEachField(
        L, i, [&](std::string_view key, int value) { map.emplace(key, Convert<T>::Get(L, value)); });
    return map;
  }
  static void Push(lua_State* L, const Map& map) {
    script::PushTable(L);
    for (const auto& [key, value] : map) {
      Convert<T>::Push(L, value);
      script::SetField(L, key);
    }
  }
  static void Read(Map& map, const Data& data, ReadContext& context) requires IsAuthorable<T> {
    if (!data.items().empty()) throw Error("expected named values");
    map.clear();
    for (const auto& [key, value] : data.fields()) Convert<T>::Read(map[key], value, context);
  }
  static void Remap(Map& map, const CloneMap& clones) {
    for (auto& entry : map) wolf::Remap(entry.second, clones);
  }
};

// Several results.
template <class... T>
struct Convert<std::tuple<T...>> {
  // CallWithStack looks for this constant to learn how many results were pushed.
  static constexpr int kCount = sizeof...(T);
  // Each name brings a leading ", " and the first is cut off: for a float and a bool, ", number,
  // boolean" becomes "number, boolean". The fold needs at least one element.
  static std::string Name() { return ((", " + Convert<T>::Name()) + ...).substr(2); }
  // A tuple is for results only: it matches no argument and has no Get.
  static bool Is(lua_State*, int) { return false; }
  static void Push(lua_State* L, const std::tuple<T...>& values) {
    // The comma fold pushes from left to right, so the script receives the results in tuple order.
    std::apply([L](const T&... value) { (Convert<T>::Push(L, value), ...); }, values);
  }
};

// Strips references, const and array bounds, so that a parameter of type const std::string& uses
// Convert<std::string>.
template <class T>
using ConvertOf = Convert<std::decay_t<T>>;

namespace detail {

// Calls `f` with the script's arguments and pushes what it returns.
template <class R, class... Args, class F, std::size_t... I>
int CallWithStack([[maybe_unused]] lua_State* L, const F& f, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    // Script arguments count from 1, hence I + 1: the first two parameters come from slots 1 and
    // 2. C++ leaves the order of these Get calls open, so with two wrong arguments either may be
    // the one reported.
    std::invoke(f, ConvertOf<Args>::Get(L, I + 1)...);
    return 0;
  } else {
    ConvertOf<R>::Push(L, std::invoke(f, ConvertOf<Args>::Get(L, I + 1)...));
    // A tuple of three returns 3 here; a type without kCount is one value.
    if constexpr (requires { ConvertOf<R>::kCount; }) return ConvertOf<R>::kCount;
    return 1;
  }
}

// A named type rather than a lambda, so that Push can recognise a std::function that wraps a
// script function.
template <class R, class... Args>
struct ScriptCallback {
  R operator()(Args... args) const { return function.Call<R>(args...); }
  ScriptValue function;
};

}  // namespace detail

// Callbacks. Nil is the empty function.
template <class R, class... Args>
struct Convert<std::function<R(Args...)>> {
  using Function = std::function<R(Args...)>;
  using Callback = detail::ScriptCallback<R, Args...>;
  static std::string Name() {
    // For a float and a bool the fold gives ", number, boolean", and the substr below drops the
    // first two characters. With no parameters the text is empty, and substr(2) would throw, so it
    // starts at 0.
    const std::string parameters = (std::string() + ... + (", " + ConvertOf<Args>::Name()));
    return "function(" + parameters.substr(parameters.empty() ? 0 : 2) + ")";
  }
  static bool Is(lua_State* L, int i) {
    return script::IsNil(L, i) || script::KindAt(L, i) == script::Kind::kFunction;
  }
  static Function Get(lua_State* L, int i) {
    // Checked here, since a ScriptValue can hold any kind of value and the mistake would otherwise
    // show only when the callback is called.
    if (!Is(L, i)) script::ThrowExpected(L, i, "function");
    return script::IsNil(L, i) ? Function() : Callback{ScriptValue(L, i)};
  }
  static void Push(lua_State* L, const Function& function) {
    if (!function) return script::PushNil(L);
    // A function that came from a script goes back as that same function, instead of being wrapped
    // once more with each crossing.
    if (const auto* callback = function.template target<Callback>()) return callback->function.Push(L);
    // The closure holds its own copy of the function, so the caller's may go away. Arguments are
    // read from the stack of whichever state makes the call, not from L.
    script::PushNative(L, "callback", [function](lua_State* caller) {
      return detail::CallWithStack<R, Args...>(caller, function, std::index_sequence_for<Args...>());
    });
  }
};

template <class... Args>
struct Convert<Event<Args...>> {
  static std::string Name() { return "event of " + Convert<std::function<void(Args...)>>::Name(); }
  static bool Is(lua_State*, int) { return false; }
  static void Push(lua_State* L, const Event<Args...>& event) {
    // The adapter is where the argument types are fixed: it wraps a script function as
    // std::function<void(Args...)> and returns it as shared_ptr<void>, which still destroys it by
    // its real type. Whoever casts the pointer back must use exactly that type. Every push sets
    // the same adapter again, which changes nothing.
    event.list().adaptScriptFunction = [](ScriptValue function) -> std::shared_ptr<void> {
      return std::make_shared<std::function<void(Args...)>>(
          detail::ScriptCallback<void, Args...>{std::move(function)});
    };
    script::PushObject(L, &event.list());
  }
};

// Calls the script function with the arguments in order. A void call ends there; otherwise a
// failed call, a nil result or a missing state gives a default R, so a bool callback that returns
// nothing counts as false.
template <class R, class... Args>
R ScriptValue::Call(const Args&... args) const {
  const script::Scope scope(vm());
  if (lua_State* L = scope.state()) {
    // The function has to go below its arguments, as Lua's calling convention wants it.
    Push(L);
    (ConvertOf<const Args&>::Push(L, args), ...);
    [[maybe_unused]] const bool succeeded = script::CallAndReport(L, sizeof...(Args), 1);
    if constexpr (!std::is_void_v<R>) {
      R result{};
      // Convert's Get throws on a result of the wrong type, so it runs inside Guarded, and
      // `result` keeps its default if the conversion does not finish.
      if (succeeded && !script::IsNil(L, -1)) Guarded([&] { result = Convert<R>::Get(L, script::Top(L)); });
      return result;
    }
  }
  return R();
}

template <class T>
std::optional<T> ScriptValue::As() const {
  const script::Scope scope(vm());
  lua_State* L = scope.state();
  if (!L) return std::nullopt;
  Push(L);
  // Is can be looser than Get: a table passes for a std::vector<int>, and a wrong item inside it
  // still makes Get throw.
  if (!Convert<T>::Is(L, script::Top(L))) return std::nullopt;
  return Convert<T>::Get(L, script::Top(L));
}

template <class T>
ScriptValue ScriptValue::From(lua_State* state, const T& value) {
  const script::Scope scope(state ? script::VmOf(state) : nullptr);
  lua_State* L = scope.state();
  // Without a state there is nowhere to push, and the result is an empty ScriptValue.
  if (!L) return {};
  ConvertOf<const T&>::Push(L, value);
  // The ScriptValue is built from the top slot before `scope` is destroyed, so the pushed value is
  // still there to take.
  return {L, -1};
}

}  // namespace wolf
