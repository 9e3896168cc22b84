#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/data.h"
#include "engine/types/type_info.h"

// Checked access to the Lua stack, without Lua's headers. Every Get throws an Error on a wrong value.
namespace wolf::script {

struct Vm;
Vm* VmOf(lua_State* L);

// Entering Lua from C++: makes room on the stack, restores its height afterwards, and keeps the state
// from being freed meanwhile.
class Scope {
 public:
  explicit Scope(Vm* vm);
  Scope(const Scope&) = delete;
  ~Scope();
  lua_State* state() const { return state_; }  // Null when the interpreter is closed.

 private:
  std::shared_ptr<Vm> vm_;
  lua_State* state_ = nullptr;
  int top_ = 0;
};

// Calls the function below `arguments` values. An error is logged with its traceback and gives false.
bool CallAndReport(lua_State* L, int arguments, int results);

// For the body of a hand-written C function: turns a C++ exception into a Lua error that begins with `where`.
int Translate(lua_State* L, std::string_view where, const std::function<int()>& body);

enum class Kind { kNil, kBool, kNumber, kString, kTable, kFunction, kOther };
Kind KindAt(lua_State* L, int index);
inline bool IsNil(lua_State* L, int index) { return KindAt(L, index) == Kind::kNil; }
int Top(lua_State* L);
// Our class name for an object or record, else Lua's own type name.
std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowExpected(lua_State* L, int index, std::string_view expected);

bool GetBool(lua_State* L, int index);
double GetNumber(lua_State* L, int index);
std::string_view GetString(lua_State* L, int index);  // Also takes a number.
Data GetData(lua_State* L, int index);
float CheckFloat(double number);
std::int64_t CheckInteger(double number, int bits);

void PushNil(lua_State* L);
void PushBool(lua_State* L, bool value);
void PushNumber(lua_State* L, double value);
void PushString(lua_State* L, std::string_view value);
void PushData(lua_State* L, const Data& data);
// A Lua function that runs `function`; its exceptions become Lua errors that begin with `name`, a literal.
void PushNative(lua_State* L, const char* name, std::function<int(lua_State*)> function);

void PushTable(lua_State* L);
void SetItem(lua_State* L, int position);           // Pops a value into the table below it.
void SetField(lua_State* L, std::string_view key);  // Likewise.
// The visitor gets the stack index of each value.
void ForEachItem(lua_State* L, int table, const std::function<void(int)>& visit);
void ForEachField(lua_State* L, int table, const std::function<void(std::string_view, int)>& visit);

bool IsObject(lua_State* L, int index, const TypeInfo& type);  // Also true for a destroyed one.
Object& GetObject(lua_State* L, int index, const TypeInfo& type);
void PushObject(lua_State* L, Object* object);  // Always the same Lua value; nil for a destroyed one.

bool IsRecord(lua_State* L, int index, const TypeInfo& type);
void* GetRecord(lua_State* L, int index, const TypeInfo& type);
void* PushRecord(lua_State* L, const TypeInfo& type, std::size_t size);  // The caller constructs it there.

const TypeInfo* ToClass(lua_State* L, int index);
const TypeInfo& GetClass(lua_State* L, int index);

}  // namespace wolf::script
