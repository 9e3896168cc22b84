// The metatables through which scripts reach the type table. Members are looked up on first use and
// cached, so binding a class costs next to nothing.
#include "engine/base/error.h"

#include <algorithm>
#include "engine/script/stack.h"
#include "engine/script/vm.h"

namespace wolf::script {
namespace {

// The upvalues of every __index and __newindex.
constexpr int kCache = lua_upvalueindex(1);  // Name -> method closure, Member address or enumeration value.
constexpr int kType = lua_upvalueindex(2);

int Raise(lua_State* L, const TypeInfo& type, std::string_view member, const char* reason) {
  return luaL_error(L, "%s.%s: %s", type.name.c_str(), std::string(member).c_str(), reason);
}

bool Fits(lua_State* L, const Overload& overload) {
  if (lua_gettop(L) > std::ssize(overload.parameters)) return false;
  for (int index = 0; const ValueKind* parameter : overload.parameters) {
    if (!parameter->matches(L, ++index)) return false;
  }
  return true;
}

const Overload& ChooseOverload(lua_State* L, const Member& member) {
  // A lone overload reports its own wrong arguments, more exactly.
  const Overload& first = member.overloads.front();
  if (member.overloads.size() == 1 && lua_gettop(L) <= std::ssize(first.parameters)) return first;
  for (const Overload& overload : member.overloads) {
    if (Fits(L, overload)) return overload;
  }
  std::string given;
  for (int index = 1; index <= lua_gettop(L); ++index)
    given += (index > 1 ? ", " : "") + TypeNameAt(L, index);
  throw Error("no form takes ({})", given);
}

int CallMethod(lua_State* L) {
  const auto& member = *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
  try {
    const Overload& overload = ChooseOverload(L, member);
    return overload.call(overload.callable, L);
  } catch (const std::exception& error) {
    const auto& type = *static_cast<const TypeInfo*>(lua_touserdata(L, kType));
    return Raise(L, type, member.name == kConstructorName ? "new" : member.name, error.what());
  }
}

int Construct(lua_State* L) {
  if (lua_gettop(L) > 0) lua_remove(L, 1);  // The class table.
  return CallMethod(L);
}

void PushClosure(lua_State* L, lua_CFunction function, const Member& member, const TypeInfo& type) {
  lua_pushlightuserdata(L, const_cast<Member*>(&member));
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_pushcclosure(L, function, 2);
}

const TypeInfo& BoundType(lua_State* L) { return *static_cast<const TypeInfo*>(lua_touserdata(L, kType)); }

// Replaces the nil on top with the cache entry for the key at index 2.
void FillCache(lua_State* L, bool isStatic) {
  lua_pop(L, 1);
  const TypeInfo& type = BoundType(L);
  const std::string_view name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
  const Member* member = type.FindMember(name, isStatic);
  const auto value = std::ranges::find(type.values, name, &std::pair<std::string_view, int>::first);
  if (value != type.values.end()) {
    lua_pushinteger(L, value->second);
  } else if (!member || !(member->flags & kScript)) {
    std::string reason = "no such member";
    for (const auto& entry : type.values)
      reason.append(&entry == type.values.data() ? "; there are " : ", ").append(entry.first);
    Raise(L, type, name, reason.c_str());
  } else if (member->value) {
    lua_pushlightuserdata(L, const_cast<Member*>(member));
  } else {
    PushClosure(L, CallMethod, *member, type);
  }
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, kCache);
}

// Pushes the cache entry for the key at index 2, and returns its Member when it is a field or property.
const Member* LookUp(lua_State* L, bool isStatic) {
  lua_pushvalue(L, 2);
  lua_rawget(L, kCache);
  const int kind = lua_type(L, -1);
  if (kind == LUA_TFUNCTION) return nullptr;
  if (kind == LUA_TNIL) FillCache(L, isStatic);
  return static_cast<const Member*>(lua_touserdata(L, -1));
}

void* SelfOf(lua_State* L, const Member& member) {
  if (member.isStatic) return nullptr;
  if (member.owner->kind == TypeInfo::Kind::kObject) return &GetObject(L, 1, *member.owner);
  return GetRecord(L, 1, *member.owner);
}

int PushMember(lua_State* L, const Member& member) {
  try {
    member.push(member, SelfOf(L, member), L);
    return 1;
  } catch (const std::exception& error) {
    return Raise(L, BoundType(L), member.name, error.what());
  }
}

template <bool isStatic>
int Index(lua_State* L) {
  const Member* member = LookUp(L, isStatic);
  return member ? PushMember(L, *member) : 1;
}

// Each object's metatable is its own, and its __index is a table of its own too: once a method has been
// found, calling it again finds it there, with no lookup function in between. That table holds the
// object under this key, which no script can make, and its metatable, one per class, sends what it
// lacks here: [table, key].
char kSelf;
char kObjectTables;  // The key, in the metatable of a class's instances, of that class's metatable.

int IndexObject(lua_State* L) {
  const Member* member = LookUp(L, false);
  if (!member) {  // A method or an enumeration value: the same for every object of the class.
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
  }
  lua_pushlightuserdata(L, &kSelf);
  lua_rawget(L, 1);
  lua_replace(L, 1);
  return PushMember(L, *member);
}

template <bool isStatic>
int NewIndex(lua_State* L) {
  const Member* member = LookUp(L, isStatic);
  if (!member || !member->assign) return Raise(L, BoundType(L), lua_tostring(L, 2), "cannot be set");
  try {
    member->assign(*member, SelfOf(L, *member), L, 3);
    return 0;
  } catch (const std::exception& error) {
    return Raise(L, BoundType(L), member->name, error.what());
  }
}

int Collect(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (!box) return 0;
  box->mark = 0;
  if (box->holdsObject()) {
    std::destroy_at(&box->ref());
  } else if (box->type->destruct) {
    box->type->destruct(box->payload());
  }
  return 0;
}

int DefaultToString(lua_State* L) {
  std::string text = TypeNameAt(L, 1);
  if (Box* box = ToBox(L, 1); box && box->holdsObject())
    text += box->ref() ? " '" + box->ref()->name() + "'" : " (destroyed)";
  PushString(L, text);
  return 1;
}

void PushClassClosure(lua_State* L, lua_CFunction function, int cache, const TypeInfo& type) {
  lua_pushvalue(L, cache);
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_pushcclosure(L, function, 2);
}

template <bool isStatic>
void NewMetatable(lua_State* L, const TypeInfo& type) {
  luaL_checkstack(L, 8, nullptr);
  lua_newtable(L);
  lua_newtable(L);
  const int cache = lua_gettop(L);
  for (const auto& [name, function] :
       {std::pair{"__index", &Index<isStatic>}, {"__newindex", &NewIndex<isStatic>}}) {
    PushClassClosure(L, function, cache, type);
    lua_setfield(L, -3, name);
  }
  if (!isStatic && type.kind == TypeInfo::Kind::kObject) {
    lua_pushlightuserdata(L, &kObjectTables);
    lua_newtable(L);
    PushClassClosure(L, IndexObject, cache, type);
    lua_setfield(L, -2, "__index");
    lua_rawset(L, -4);
  }
  lua_pop(L, 1);
  PushString(L, type.name);
  lua_setfield(L, -2, "__metatable");
}

}  // namespace

void PushMetatable(lua_State* L, const TypeInfo& type) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, VmOf(L)->metatables);
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    NewMetatable<false>(L, type);
    if (type.kind == TypeInfo::Kind::kObject || type.destruct) {
      lua_pushcfunction(L, Collect);
      lua_setfield(L, -2, "__gc");
    }
    lua_pushcfunction(L, DefaultToString);
    lua_setfield(L, -2, "__tostring");
    for (const Member* member : type.members) {
      if (member->isStatic || !member->name.starts_with("__")) continue;
      PushClosure(L, CallMethod, *member, type);
      SetField(L, member->name);
    }
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

void SetObjectMetatable(lua_State* L, const TypeInfo& type) {
  luaL_checkstack(L, 8, nullptr);
  const int box = lua_gettop(L);
  PushMetatable(L, type);
  const int shared = box + 1;
  lua_newtable(L);
  for (lua_pushnil(L); lua_next(L, shared);) {
    if (lua_type(L, -2) == LUA_TLIGHTUSERDATA) {
      lua_pop(L, 1);
      continue;
    }
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, shared + 1);
  }
  lua_newtable(L);
  lua_pushlightuserdata(L, &kSelf);
  lua_pushvalue(L, box);
  lua_rawset(L, -3);
  lua_pushlightuserdata(L, &kObjectTables);
  lua_rawget(L, shared);
  lua_setmetatable(L, -2);
  lua_setfield(L, shared + 1, "__index");
  lua_setmetatable(L, box);
  lua_pop(L, 1);
}

void MakeClassTable(lua_State* L, const TypeInfo& type) {
  NewMetatable<true>(L, type);
  if (const Member* constructor = type.FindMember(kConstructorName, true);
      constructor && constructor->owner == &type) {
    PushClosure(L, Construct, *constructor, type);
    lua_setfield(L, -2, "__call");
  }
  lua_setmetatable(L, -2);

  lua_rawgeti(L, LUA_REGISTRYINDEX, VmOf(L)->classes);
  lua_pushvalue(L, -2);
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace wolf::script
