/*
 * Owns a Lua state and offers the calls by which the engine runs source, exchanges globals and
 * installs its bindings. The constructor opens the libraries, replaces `print` and the module
 * loaders, and creates the registry tables that class binding needs; the Open and Bind calls then
 * extend `Engine`. Work on the state happens inside a script::Scope, whose state is null once the
 * interpreter is closed. Hooks supply module source and receive log lines and errors.
 */
#include "engine/script/interpreter.h"

#include <cstdlib>

#include "engine/script/engine_table.h"
#include "engine/script/routine_bridge.h"
#include "engine/script/script_timers.h"
#include "engine/script/vm.h"
#include "engine/types/convert.h"

namespace wolf {
namespace {

constexpr int kMaxTracebackLevels = 24;
// Scripts can reach and replace the global, so our own code goes through the registry.
constexpr const char* kEngineTableKey = "wolf.Engine";

void* Allocate(void*, void* block, std::size_t, std::size_t size) {
  // Lua passes a null block for a new allocation, which realloc accepts. Size 0 means free and
  // must return null, so it is handled apart rather than left to realloc, whose result for 0
  // varies.
  if (size != 0) return std::realloc(block, size);
  std::free(block);
  return nullptr;
}

int HandleError(lua_State* L) {
  // A message handler runs before the failed call's stack is unwound, so the frames can still be
  // listed. Level 1 leaves out this handler, which is level 0.
  script::PushString(L, script::Traceback(L, 1, L, 1));
  return 1;
}

int Print(lua_State* L) {
  std::string line;
  // Taken once, because the loop pushes values of its own above the arguments.
  const int count = lua_gettop(L);
  for (int index = 1; index <= count; ++index) {
    // The original function is held as an upvalue, so a script that replaces the global `tostring`
    // does not change `print`.
    lua_pushvalue(L, lua_upvalueindex(1));  // tostring
    lua_pushvalue(L, index);
    lua_call(L, 1, 1);
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, -1, &size);
    line.append(index > 1 ? "\t" : "").append(text, size);
    lua_pop(L, 1);
  }
  Log::Info(line);
  // The hook is copied first, so it may replace Interpreter::logHook while it runs.
  if (const auto hook = Interpreter::logHook) Guarded([&] { hook(line); });
  return 0;
}

void PushChunk(lua_State* L, std::string_view source, std::string_view name) {
  // Lua 5.1 does not verify compiled chunks, and a damaged one can crash it.
  if (source.starts_with(LUA_SIGNATURE[0])) throw Error("{} is no Lua source text", name);
  // On failure Lua leaves the message on top of the stack, from where it is copied into the
  // exception.
  if (luaL_loadbuffer(L, source.data(), source.size(), std::string(name).c_str()) != 0)
    throw Error(lua_tostring(L, -1));
}

Bytes ModuleSource(std::string_view module) {
  try {
    if (!Interpreter::moduleLoader) throw Error("there is no module loader");
    return Interpreter::moduleLoader(module);
  } catch (const std::exception& error) {
    // A missing loader and a failing one both end here, so either error names the module.
    throw Error("cannot load module '{}': {}", module, error.what());
  }
}

int FindModule(lua_State* L) {
  return script::Translate(L, "require", [L] {
    const std::string module(script::GetString(L, 1));
    // The leading "@" tells Lua that the chunk name is a file name, which messages then show
    // without the sign. The chunk is returned without being run; `require` calls it and remembers
    // the result.
    PushChunk(L, AsText(ModuleSource(module)), "@" + module);
    return 1;
  });
}

// `require` looks in package.preload and asks the hook; it never searches the working folder.
void InstallModuleLoader(lua_State* L) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  lua_pushcfunction(L, FindModule);
  // Slot 1 is the package.preload searcher and stays; slot 2 held the one that looks for Lua
  // files.
  lua_rawseti(L, -2, 2);
  // The last slot is cleared first, so the list has no hole at any point.
  for (int position : {4, 3}) {
    lua_pushnil(L);
    lua_rawseti(L, -2, position);
  }
}

int NewRegistryTable(lua_State* L, const char* weakness = nullptr) {
  lua_newtable(L);
  // The mode "v" makes the values weak: an entry does not keep its value from being collected.
  if (weakness) {
    lua_newtable(L);
    lua_pushstring(L, weakness);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  }
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

lua_State* OpenState(const script::Scope& scope) {
  if (!scope.state()) throw Error("the interpreter is closed");
  return scope.state();
}

// Runs `fill` with the table `Engine` on top of the stack.
void ExtendEngineTable(script::Vm* vm, const std::function<void(lua_State*)>& fill) {
  const script::Scope scope(vm);
  // Fetched by the registry key, so it finds the table even if a script has overwritten the global
  // `Engine`.
  lua_getfield(OpenState(scope), LUA_REGISTRYINDEX, kEngineTableKey);
  fill(scope.state());
}

}  // namespace

std::string script::Traceback(lua_State* L, int index, lua_State* thread, int level) {
  // lua_isstring also accepts numbers. Other error values, such as tables, have no text and are
  // described by their type.
  std::string text =
      lua_isstring(L, index) ? lua_tostring(L, index) : "a script raised a " + TypeNameAt(L, index);
  text += "\nstack traceback:";
  lua_Debug frame;
  // The limit is relative to the starting level: from level 1 it lists levels 1 to 24 at most.
  for (const int last = level + kMaxTracebackLevels; level < last && lua_getstack(thread, level, &frame);
       ++level) {
    lua_getinfo(thread, "Snl", &frame);
    text += fmt::format("\n\t{}", frame.short_src);
    // C functions have no current line and report -1, so the number is left out for them.
    if (frame.currentline > 0) text += fmt::format(":{}", frame.currentline);
    if (frame.name) text += fmt::format(": in function '{}'", frame.name);
  }
  return text;
}

void script::ReportError(std::string_view message) {
  // Logged before the hook runs, so the message is recorded whatever the hook does.
  Log::Error(message);
  if (const auto hook = Interpreter::errorHook) Guarded([&] { hook(message); });
}

std::vector<const TypeInfo*> ScriptTypes(TypeGroup group) {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* type : AllTypes()) {
    if (type->group == group && type->isScriptVisible) types.push_back(type);
  }
  return types;
}

Interpreter::Interpreter() : vm_(std::make_shared<script::Vm>()), timers_(std::make_shared<ScriptTimers>()) {
  vm_->main = lua_newstate(Allocate, vm_.get());
  if (!vm_->main) throw std::bad_alloc();
  const script::Scope scope(vm_.get());
  lua_State* L = scope.state();
  luaL_openlibs(L);
  InstallModuleLoader(L);
  // Captured here, before any script can run, as the upvalue that Print() calls.
  lua_getglobal(L, "tostring");
  lua_pushcclosure(L, Print, 1);
  lua_setglobal(L, "print");

  lua_pushcfunction(L, HandleError);
  vm_->errorHandler = luaL_ref(L, LUA_REGISTRYINDEX);
  vm_->objects = NewRegistryTable(L, "v");
  vm_->metatables = NewRegistryTable(L);
  // Has to exist before MakeClassTable() below, which enters the new class in it.
  vm_->classes = NewRegistryTable(L);

  lua_newtable(L);
  script::MakeClassTable(L, TypeOf<EngineTable>());
  // One table under two names: the registry entry serves the engine's own code and the global
  // serves scripts.
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kEngineTableKey);
  lua_setglobal(L, "Engine");
}

Interpreter::~Interpreter() { Close(); }

void Interpreter::Close() { vm_->Close(); }

void Interpreter::Dispose() {
  Retire();
  Close();
}

void Interpreter::Bind(const TypeInfo& type) {
  ExtendEngineTable(vm_.get(), [&](lua_State* L) {
    // Puts the globals table above `Engine`, so that the SetField() below makes a system type a
    // global instead of a member of `Engine`.
    if (type.group == TypeGroup::kSystem) lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_newtable(L);
    script::MakeClassTable(L, type);
    script::SetField(L, type.name);
  });
}

void Interpreter::OpenTimers() {
  ExtendEngineTable(vm_.get(), [this](lua_State* L) { ScriptTimers::Open(L, timers_); });
}

void Interpreter::OpenRoutines(Component& host) {
  ExtendEngineTable(vm_.get(), [&](lua_State* L) { OpenRoutineBridge(L, host); });
}

void Interpreter::OpenUtilities() { ExtendEngineTable(vm_.get(), OpenEngineUtilities); }

void Interpreter::OpenValueTypes() {
  for (const TypeInfo* type : ScriptTypes(TypeGroup::kValue)) Bind(*type);
}

ScriptValue Interpreter::Run(std::string_view source, std::string_view chunkName) {
  const script::Scope scope(vm_.get());
  lua_State* L = OpenState(scope);
  PushChunk(L, source, chunkName);
  // Source that does not compile throws from PushChunk(), while an error raised during the run is
  // reported and yields an empty value.
  return script::CallAndReport(L, 0, 1) ? ScriptValue(L, -1) : ScriptValue();
}

ScriptValue Interpreter::RunModule(std::string_view module) {
  // This does not go through `require`, so package.loaded is neither consulted nor filled, and
  // each call runs the module again.
  return Run(AsText(ModuleSource(module)), "@" + std::string(module));
}

ScriptValue Interpreter::GetGlobal(std::string_view name) const {
  const script::Scope scope(vm_.get());
  lua_State* L = OpenState(scope);
  script::PushString(L, name);
  // Raw access, here and in SetGlobal(), passes by any metatable that a script has set on the
  // globals.
  lua_rawget(L, LUA_GLOBALSINDEX);
  return {L, -1};
}

void Interpreter::SetGlobal(std::string_view name, const ScriptValue& value) {
  const script::Scope scope(vm_.get());
  lua_State* L = OpenState(scope);
  script::PushString(L, name);
  value.Push(L);
  lua_rawset(L, LUA_GLOBALSINDEX);
}

void Interpreter::TickTimers(float deltaTime) { timers_->Tick(deltaTime); }

void Interpreter::ReleaseDroppedReferences() {
  const script::Scope scope(vm_.get());
  // A closed interpreter is no error here, unlike in the calls that use OpenState().
  if (!scope.state()) return;
  // Held until the list is cleared, so a reference added from another thread under this mutex is
  // neither lost nor counted twice.
  const std::lock_guard lock(vm_->releaseMutex);
  for (const int reference : vm_->released) luaL_unref(scope.state(), LUA_REGISTRYINDEX, reference);
  vm_->references -= static_cast<int>(vm_->released.size());
  vm_->released.clear();
}

int Interpreter::referenceCount() const { return vm_->references; }

// Null once the Vm is no longer open, so callers must check it.
lua_State* Interpreter::state() const { return vm_->isOpen ? vm_->main : nullptr; }

}  // namespace wolf
