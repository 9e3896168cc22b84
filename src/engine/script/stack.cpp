/*
 * Moves values between C++ and the Lua stack, checking their kinds on the way. Objects and records
 * travel as userdata that begin with a Box naming their type: NewBox makes them and ToBox
 * recognises them. An object's userdata is found again through the registry's objects table, while
 * a record gets a new one at each push. C++ enters Lua through a Scope, and errors cross the
 * border in CallAndReport one way and in Translate the other.
 */
#include "engine/script/stack.h"

#include <cfloat>
#include <cmath>

#include "engine/base/error.h"
#include "engine/script/vm.h"

namespace wolf::script {
namespace {

constexpr int kScopeSlots = 24;
// Shared subtables could otherwise expand a small table beyond any memory.
constexpr int kMaxDataValues = 4'000'000;

struct NativeFunction {
  static void Describe(TypeBuilder<NativeFunction>&) {}
  const char* name;
  std::function<int(lua_State*)> call;
};

void Reserve(lua_State* L, int slots) {
  if (!lua_checkstack(L, slots)) throw Error("the Lua stack is full");
}

// Turns a relative index into one that survives later pushes: with 5 values, -1 becomes 5.
// Positive and pseudo-indices come back unchanged.
int Absolute(lua_State* L, int index) {
  return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// `index` must be absolute, as the function pushes values. `budget` is shared by the whole
// recursion, so it bounds the total count of values and not that of one table.
Data ToData(lua_State* L, int index, int depth, int& budget) {
  if (--budget < 0) throw Error("the table is too large");
  switch (KindAt(L, index)) {
    case Kind::kNil:
      return {};
    case Kind::kBool:
      return GetBool(L, index);
    case Kind::kNumber:
      return GetNumber(L, index);
    case Kind::kString:
      return GetString(L, index);
    case Kind::kTable:
      break;
    default:
      ThrowExpected(L, index, "plain value");
  }
  if (depth >= Data::kMaxDepth) throw Error("the table holds itself or is nested too deeply");
  Reserve(L, 4);
  Data table = Data::Table();
  int count = 0;
  // Copies items from 1 up to the first nil. That nil stays on the stack and serves as the first
  // key for lua_next below.
  for (lua_rawgeti(L, index, 1); !lua_isnil(L, -1); lua_rawgeti(L, index, ++count + 1)) {
    table.Add(ToData(L, lua_gettop(L), depth + 1, budget));
    lua_pop(L, 1);
  }
  for (; lua_next(L, index); lua_pop(L, 1)) {
    const double position = lua_type(L, -2) == LUA_TNUMBER ? lua_tonumber(L, -2) : 0;
    // Already copied as an item. In {10, 20, nil, 40} the count is 2, so key 4 is not skipped and
    // becomes the field "4".
    if (position >= 1 && position <= count && position == std::floor(position)) continue;
    lua_pushvalue(L, -2);
    const std::string key(GetString(L, -1));
    lua_pop(L, 1);
    table.Set(key, ToData(L, lua_gettop(L), depth + 1, budget));
  }
  return table;
}

Box& NewBox(lua_State* L, const TypeInfo& type, std::size_t size) {
  // The mark stays 0 until the metatable is set, so ToBox does not take a half-made box for a live
  // one. The payload is still raw memory on return; the caller constructs it before anything else
  // uses the value.
  auto& box = *new (lua_newuserdata(L, sizeof(Box) + size)) Box{0, &type};
  if (type.kind == TypeInfo::Kind::kObject) {
    SetObjectMetatable(L, type);
  } else {
    PushMetatable(L, type);
    lua_setmetatable(L, -2);
  }
  box.mark = Box::kLive;
  return box;
}

}  // namespace

// The Vm is the user data of the state's allocator, so any coroutine of the state leads to it
// without touching the stack.
Vm* VmOf(lua_State* L) {
  void* vm = nullptr;
  lua_getallocf(L, &vm);
  return static_cast<Vm*>(vm);
}

void Vm::Close() {
  isOpen = false;
  // With a Scope open the state is kept, and the last Scope to end calls Close again.
  if (scopes == 0 && main) lua_close(std::exchange(main, nullptr));
}

Scope::Scope(Vm* vm) {
  if (!vm || !vm->isOpen) return;
  // Comes first because it can throw: no destructor would then run to undo the scope count.
  Reserve(vm->main, kScopeSlots);
  vm_ = vm->shared_from_this();
  state_ = vm->main;
  top_ = lua_gettop(state_);
  ++vm->scopes;
}

Scope::~Scope() {
  if (!vm_) return;
  // The height is restored before Close, which may free the state.
  lua_settop(state_, top_);
  if (--vm_->scopes == 0 && !vm_->isOpen) vm_->Close();
}

bool CallAndReport(lua_State* L, int arguments, int results) {
  // The function's index, which the handler takes over: with 5 values and 2 arguments it is 3, and
  // the function moves to 4.
  const int handler = lua_gettop(L) - arguments;
  lua_rawgeti(L, LUA_REGISTRYINDEX, VmOf(L)->errorHandler);
  lua_insert(L, handler);
  const bool succeeded = lua_pcall(L, arguments, results, handler) == 0;
  lua_remove(L, handler);
  if (!succeeded) {
    const std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "a script failed";
    lua_pop(L, 1);
    ReportError(message);
  }
  return succeeded;
}

int Translate(lua_State* L, std::string_view where, const std::function<int()>& body) {
  // Lua's own errors must pass through, so only std::exception is caught.
  try {
    return body();
  } catch (const std::exception& error) {
    return luaL_error(L, "%s: %s", std::string(where).c_str(), error.what());
  }
}

Kind KindAt(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Kind::kNil;
    case LUA_TBOOLEAN:
      return Kind::kBool;
    case LUA_TNUMBER:
      return Kind::kNumber;
    case LUA_TSTRING:
      return Kind::kString;
    case LUA_TTABLE:
      return Kind::kTable;
    case LUA_TFUNCTION:
      return Kind::kFunction;
    default:
      return Kind::kOther;
  }
}

int Top(lua_State* L) { return lua_gettop(L); }

std::string TypeNameAt(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  return box ? box->type->name : luaL_typename(L, index);
}

void ThrowExpected(lua_State* L, int index, std::string_view expected) {
  throw Error("expected {}, got {}", expected, TypeNameAt(L, index));
}

bool GetBool(lua_State* L, int index) {
  if (!lua_isboolean(L, index)) ThrowExpected(L, index, "boolean");
  return lua_toboolean(L, index);
}

double GetNumber(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TNUMBER) ThrowExpected(L, index, "number");
  return lua_tonumber(L, index);
}

std::string_view GetString(lua_State* L, int index) {
  std::size_t size = 0;
  // Converts a number in place, so the stack slot changes; the view lasts only while Lua keeps the
  // string.
  const char* text = lua_tolstring(L, index, &size);
  if (!text) ThrowExpected(L, index, "string");
  return {text, size};
}

Data GetData(lua_State* L, int index) {
  int budget = kMaxDataValues;
  return ToData(L, Absolute(L, index), 0, budget);
}

float CheckFloat(double number) {
  if (std::isnan(number)) throw Error("expected number, got NaN");
  // Infinities and numbers beyond a float's range become the largest finite float of their sign.
  return static_cast<float>(std::clamp<double>(number, -FLT_MAX, FLT_MAX));
}

std::int64_t CheckInteger(double number, int bits) {
  const auto half = static_cast<double>(std::uint64_t{1} << (bits - 1));
  // Takes the signed and the unsigned range at once: 8 bits give -128 up to but not including 256.
  // For 64 bits the limit is 2^63, as the result is an int64_t. The test is negated so that NaN
  // fails it; a fraction such as 2.9 is cut to 2.
  if (!(number >= -half && number < (bits == 64 ? half : 2 * half)))
    throw Error("{} is no {}-bit integer", number, bits);
  return static_cast<std::int64_t>(number);
}

void PushNil(lua_State* L) { lua_pushnil(L); }
void PushBool(lua_State* L, bool value) { lua_pushboolean(L, value); }
void PushNumber(lua_State* L, double value) { lua_pushnumber(L, value); }
void PushString(lua_State* L, std::string_view value) {
  lua_pushlstring(L, value.empty() ? "" : value.data(), value.size());
}

void PushData(lua_State* L, const Data& data) {
  switch (data.kind()) {
    case Data::Kind::kNil:
      return PushNil(L);
    case Data::Kind::kBool:
      return PushBool(L, data.AsBool());
    case Data::Kind::kNumber:
      return PushNumber(L, data.AsNumber());
    case Data::Kind::kString:
      return PushString(L, data.AsString());
    case Data::Kind::kTable:
      PushTable(L);
      for (int position = 0; const Data& item : data.items()) {
        PushData(L, item);
        SetItem(L, ++position);
      }
      for (const auto& [key, value] : data.fields()) {
        PushData(L, value);
        SetField(L, key);
      }
  }
}

void PushNative(lua_State* L, const char* name, std::function<int(lua_State*)> function) {
  // The closure's only upvalue is this userdata, so the std::function lives as long as the Lua
  // function does.
  new (PushRecord(L, TypeOf<NativeFunction>(), sizeof(NativeFunction)))
      NativeFunction{name, std::move(function)};
  const lua_CFunction call = [](lua_State* caller) {
    Box* box = ToBox(caller, lua_upvalueindex(1));
    if (!box) return 0;  // Already collected: the state is closing.
    const auto& native = *static_cast<NativeFunction*>(box->payload());
    return Translate(caller, native.name, [&] { return native.call(caller); });
  };
  lua_pushcclosure(L, call, 1);
}

void PushTable(lua_State* L) {
  Reserve(L, 8);
  lua_newtable(L);
}

void SetItem(lua_State* L, int position) { lua_rawseti(L, -2, position); }

void SetField(lua_State* L, std::string_view key) {
  // lua_rawset wants the key below the value, so the key is pushed and then moved under it.
  PushString(L, key);
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

void ForEachItem(lua_State* L, int table, const std::function<void(int)>& visit) {
  if (!lua_istable(L, table)) ThrowExpected(L, table, "table");
  Reserve(L, 4);
  const int count = static_cast<int>(lua_objlen(L, table));
  if (count > kMaxDataValues) throw Error("the table is too large");
  for (int position = 1; position <= count; ++position) {
    lua_rawgeti(L, table, position);
    visit(lua_gettop(L));
    lua_pop(L, 1);
  }
}

void ForEachField(lua_State* L, int table, const std::function<void(std::string_view, int)>& visit) {
  if (!lua_istable(L, table)) ThrowExpected(L, table, "table");
  Reserve(L, 6);
  // lua_next runs with the key on the stack, where a relative index would point elsewhere.
  table = Absolute(L, table);
  for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 2)) {
    lua_pushvalue(L, -2);  // Reading a number as a string changes it, so read a copy of the key.
    visit(GetString(L, -1), lua_gettop(L) - 1);
  }
}

bool IsObject(lua_State* L, int index, const TypeInfo& type) {
  Box* box = ToBox(L, index);
  if (!box || !box->holdsObject()) return false;
  // A Transform may have become a RectTransform since it was pushed.
  return box->type->IsA(type) || (box->ref() && box->ref()->type().IsA(type));
}

Object& GetObject(lua_State* L, int index, const TypeInfo& type) {
  Box* box = ToBox(L, index);
  if (box && box->holdsObject()) {
    Object* object = box->ref();
    if (!object) throw Error("the {} has been destroyed", box->type->name);
    if (box->type->IsA(type) || object->type().IsA(type)) return *object;
  }
  ThrowExpected(L, index, type.name);
}

void PushObject(lua_State* L, Object* object) {
  if (!object || !object->isAlive()) return lua_pushnil(L);
  // An object of a class hidden from scripts shows as the nearest class that they see.
  const TypeInfo* shown = &object->type();
  while (shown->group == TypeGroup::kHidden && shown->base) shown = shown->base;
  Reserve(L, 8);
  lua_rawgeti(L, LUA_REGISTRYINDEX, VmOf(L)->objects);
  lua_pushlightuserdata(L, object->handle());
  lua_rawget(L, -2);
  if (Box* box = ToBox(L, -1)) {
    if (box->type != shown) {
      box->type = shown;
      SetObjectMetatable(L, *box->type);
    }
  } else {
    lua_pop(L, 1);
    Ref<Object> held = object;  // The allocation below may collect an older value of this object.
    new (NewBox(L, *shown, sizeof(held)).payload()) Ref<Object>(std::move(held));
    // The stack holds the objects table and the new userdata. The weak entry lets later pushes
    // find this userdata without keeping it alive.
    lua_pushlightuserdata(L, object->handle());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

bool IsRecord(lua_State* L, int index, const TypeInfo& type) {
  const Box* box = ToBox(L, index);
  // An exact match, with no IsA as for objects, because the payload is raw memory that callers
  // cast to one C++ type.
  return box && box->type == &type;
}

void* GetRecord(lua_State* L, int index, const TypeInfo& type) {
  Box* box = ToBox(L, index);
  if (!box || box->type != &type) ThrowExpected(L, index, type.name);
  return box->payload();
}

void* PushRecord(lua_State* L, const TypeInfo& type, std::size_t size) {
  return NewBox(L, type, size).payload();
}

const TypeInfo* ToClass(lua_State* L, int index) {
  if (!lua_istable(L, index)) return nullptr;
  lua_pushvalue(L, index);
  lua_rawgeti(L, LUA_REGISTRYINDEX, VmOf(L)->classes);
  lua_insert(L, -2);
  // A table that is no class gives nil here, and so a null type.
  lua_rawget(L, -2);
  const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return type;
}

const TypeInfo& GetClass(lua_State* L, int index) {
  const TypeInfo* type = ToClass(L, index);
  if (!type) ThrowExpected(L, index, "class");
  return *type;
}

}  // namespace wolf::script
