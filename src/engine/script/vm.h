#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/script/lua.h"
#include "engine/types/type_info.h"

// Shared by the files of the binding layer; nothing else includes this.
namespace wolf::script {

// One Lua state. Script values keep this record, but not the state, alive.
struct Vm : std::enable_shared_from_this<Vm> {
  // Turns script values inert at once, and frees the state when no script is running in it.
  void Close();

  lua_State* main = nullptr;
  bool isOpen = true;
  int scopes = 0;
  int references = 0;

  // Registry references.
  int errorHandler = LUA_NOREF;
  int objects = LUA_NOREF;     // Handle -> userdata, with weak values.
  int metatables = LUA_NOREF;  // TypeInfo -> the metatable of its instances.
  int classes = LUA_NOREF;     // Class table -> TypeInfo.

  std::mutex releaseMutex;
  std::vector<int> released;
};

// The head of each of our userdata. A record, or the Ref of an object, follows it.
struct Box {
  static constexpr std::uint64_t kLive = 0x6b636170666c6f77;

  void* payload() { return this + 1; }
  Ref<Object>& ref() { return *static_cast<Ref<Object>*>(payload()); }
  bool holdsObject() const { return type->kind == TypeInfo::Kind::kObject; }

  std::uint64_t mark;
  const TypeInfo* type;
};

// Null for anything but a userdata of ours.
inline Box* ToBox(lua_State* L, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box && lua_objlen(L, index) > sizeof(Box) && box->mark == Box::kLive ? box : nullptr;
}

// The metatable that every record of `type` shares.
void PushMetatable(lua_State* L, const TypeInfo& type);
// Gives the object's userdata on top of the stack a metatable of its own, made from its class's.
void SetObjectMetatable(lua_State* L, const TypeInfo& type);
// Makes the table on top of the stack the class table of `type`.
void MakeClassTable(lua_State* L, const TypeInfo& type);
// The message at `index` followed by the stack of `thread`.
std::string Traceback(lua_State* L, int index, lua_State* thread, int level);
void ReportError(std::string_view message);

}  // namespace wolf::script
