#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/script/script_value.h"
#include "engine/types/type_info.h"

namespace wolf {

class Component;
class ScriptTimers;

// The script-visible types of a group, in the order they are bound.
std::vector<const TypeInfo*> ScriptTypes(TypeGroup group);

// One Lua 5.1 state with the standard libraries and the table `Engine`. Make it with Make<Interpreter>().
class Interpreter : public Object {
 public:
  // Process-wide hooks. The loader gives `require` a module's source, and throws when there is none.
  static inline std::function<Bytes(std::string_view module)> moduleLoader;
  static inline std::function<void(std::string_view line)> logHook;    // Also hears each `print`.
  static inline std::function<void(std::string_view line)> errorHook;  // Also hears each script error.

  Interpreter();
  ~Interpreter() override;
  // Script values turn inert. A script that is running finishes its call first.
  void Close();

  // Gives scripts the class table of `type`.
  void Bind(const TypeInfo& type);
  void OpenTimers();                   // Engine.Timer
  void OpenRoutines(Component& host);  // Engine.StartRoutine, Engine.Wait; they end with `host`.
  void OpenUtilities();                // Engine.IsAlive, Engine.Is, Engine.TypeName
  void OpenValueTypes();               // Engine.Vector3, Engine.Bytes and the like

  // Each returns the chunk's first result. One that does not compile throws; an error while it runs is
  // logged with its traceback and gives nil.
  ScriptValue Run(std::string_view source, std::string_view chunkName = "chunk");
  ScriptValue RunModule(std::string_view module);
  ScriptValue GetGlobal(std::string_view name) const;
  void SetGlobal(std::string_view name, const ScriptValue& value);

  // Once a frame.
  void TickTimers(float deltaTime);
  void ReleaseDroppedReferences();

  int referenceCount() const;  // Script values that C++ holds or has yet to release.
  lua_State* state() const;    // For binding code; null once closed.

 protected:
  void Dispose() override;

 private:
  std::shared_ptr<script::Vm> vm_;
  std::shared_ptr<ScriptTimers> timers_;
};

}  // namespace wolf
