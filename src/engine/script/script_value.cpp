/*
 * Holds a Lua value through a registry reference in a Slot that copies of a ScriptValue share. The
 * Slot also keeps the Vm record alive, so a value can tell that its interpreter has closed and
 * then acts as nil.
 */
#include "engine/script/script_value.h"

#include "engine/script/stack.h"
#include "engine/script/vm.h"

namespace wolf {

struct ScriptValue::Slot {
  Slot(lua_State* L, int index)
      : vm(script::VmOf(L)->shared_from_this()), isFunction(lua_isfunction(L, index)) {
    luaL_checkstack(L, 2, nullptr);
    lua_pushvalue(L, index);
    reference = luaL_ref(L, LUA_REGISTRYINDEX);
    ++vm->references;
  }
  Slot(const Slot&) = delete;
  ~Slot() {
    // Only queues the reference: luaL_unref would touch the Lua state, which another thread may be
    // using.
    const std::lock_guard lock(vm->releaseMutex);
    vm->released.push_back(reference);
  }

  std::shared_ptr<script::Vm> vm;
  bool isFunction;
  int reference;
};

ScriptValue::ScriptValue(lua_State* L, int index) {
  if (!lua_isnoneornil(L, index)) slot_ = std::make_shared<Slot>(L, index);
}

script::Vm* ScriptValue::vm() const { return slot_ ? slot_->vm.get() : nullptr; }

lua_State* ScriptValue::state() const { return slot_ && slot_->vm->isOpen ? slot_->vm->main : nullptr; }

bool ScriptValue::isFunction() const { return slot_ && slot_->isFunction; }

void ScriptValue::Push(lua_State* L) const {
  // A reference means nothing in another interpreter's registry, so a foreign value is pushed as
  // nil.
  if (vm() == script::VmOf(L)) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->reference);
  } else {
    lua_pushnil(L);
  }
}

bool ScriptValue::operator==(const ScriptValue& other) const {
  if (isNil() || other.isNil()) return isNil() == other.isNil();
  const script::Scope scope(vm());
  Push(scope.state());
  other.Push(scope.state());
  return lua_rawequal(scope.state(), -1, -2);
}

}  // namespace wolf
