#pragma once

#include <map>
#include <memory>

#include "engine/script/script_value.h"

namespace wolf {

// Engine.Timer.After(seconds, f) and Engine.Timer.Every(seconds, f) return an id for Engine.Timer.Cancel.
// `f` gets that id. A repeating timer fires at most once a frame.
class ScriptTimers {
 public:
  // Adds `Timer` to the table on top of the stack.
  static void Open(lua_State* L, const std::shared_ptr<ScriptTimers>& timers);
  void Tick(float deltaTime);

 private:
  struct Timer {
    double remaining;
    std::optional<double> period;
    ScriptValue callback;
  };

  std::map<int, Timer> timers_;
  int lastId_ = 0;
};

}  // namespace wolf
