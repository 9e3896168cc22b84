#pragma once

#include <memory>
#include <optional>

struct lua_State;

namespace wolf {

namespace script {
struct Vm;
}

// Any Lua value, kept by C++. It turns into nil when its interpreter closes, and may be dropped on any
// thread. The templates are defined in "engine/types/convert.h".
class ScriptValue {
 public:
  ScriptValue() = default;
  ScriptValue(lua_State* L, int index);
  template <class T>
  static ScriptValue From(lua_State* state, const T& value);

  bool isNil() const { return state() == nullptr; }
  bool isFunction() const;
  // Nothing when the value is nil or no T.
  template <class T>
  std::optional<T> As() const;
  // A script error is logged with its traceback; that, or calling nil, gives R().
  template <class R = void, class... Args>
  R Call(const Args&... args) const;
  bool operator==(const ScriptValue& other) const;

  // For binding code.
  lua_State* state() const;
  void Push(lua_State* L) const;
  script::Vm* vm() const;

 private:
  struct Slot;
  std::shared_ptr<const Slot> slot_;
};

}  // namespace wolf
