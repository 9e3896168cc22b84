#pragma once

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>

#include "core/lua_host/lua_svr_game_object.h"

namespace wolf {

// The host around one interpreter: it binds every script-visible class, opens the host tables, ticks the
// interpreter once a frame and reports values left on its stack.
//
// Start contract, in order: the bind lists (engine classes, engine UI classes, the system's own), then
// the host tables (Engine.Timer, LuaCMD, the routine bridge on "LuaSvrProxy", the engine utilities, the
// value types).
class LuaSvr {
 public:
  LuaSvr();  // Creates the interpreter.
  LuaSvr(const LuaSvr&) = delete;
  ~LuaSvr();

  // The synchronous start: makes "LuaSvrProxy", binds and opens the host tables.
  void BlockInit();
  // The same with the binding on a worker thread; `tick` hears the progress (2..100) once a frame while
  // it rises, then `complete` runs on the main thread.
  void init(std::function<void(int)> tick, std::function<void()> complete, bool withExtensions);
  // Runs module `main`, then the global function "main" if there is one; gives its result.
  ScriptValue start(std::optional<std::string> main);
  // Once a frame, through LuaSvrGameObject::onUpdate.
  void tick();
  // Logs once when the stack height has changed since the last report.
  void checkTop();
  // Ends "LuaSvrProxy" and every routine that scripts started.
  void Destroy();

  Interpreter& interpreter() const { return *luaState; }
  int stackHeight() const;

  Ref<Interpreter> luaState;
  static inline Ref<LuaSvrGameObject> lgo;
  int errorReported = 0;
  bool inited = false;
  std::atomic<int> bindProgress = 0;

 private:
  void MakeProxy();
  void doBind();
  void doinit(bool withExtensions);

  std::jthread binder_;
};

}  // namespace wolf
