/*
 * Keeps script timers in a map ordered by id, which the Lua functions added by Open fill and Tick
 * counts down. Those functions share ownership of the ScriptTimers, so it lives as long as they
 * can be called.
 */
#include "engine/script/script_timers.h"

#include "engine/types/convert.h"

namespace wolf {

void ScriptTimers::Open(lua_State* L, const std::shared_ptr<ScriptTimers>& timers) {
  script::PushTable(L);
  for (const bool repeats : {false, true}) {
    script::PushNative(L, repeats ? "Timer.Every" : "Timer.After", [timers, repeats](lua_State* caller) {
      const double seconds = Convert<float>::Get(caller, 1);
      ScriptValue callback(caller, 2);
      if (!callback.isFunction()) script::ThrowExpected(caller, 2, "function");
      timers->timers_[++timers->lastId_] = {seconds, repeats ? std::optional(seconds) : std::nullopt,
                                            std::move(callback)};
      script::PushNumber(caller, timers->lastId_);
      return 1;
    });
    script::SetField(L, repeats ? "Every" : "After");
  }
  script::PushNative(L, "Timer.Cancel", [timers](lua_State* caller) {
    timers->timers_.erase(Convert<int>::Get(caller, 1));
    return 0;
  });
  script::SetField(L, "Cancel");
  script::SetField(L, "Timer");
}

void ScriptTimers::Tick(float deltaTime) {
  // Timers that a callback adds get higher ids and wait for the next tick.
  const int newest = lastId_;
  int id = 0;
  // Looked up afresh each time, since a callback may add and cancel timers.
  for (auto next = timers_.begin(); next != timers_.end() && next->first <= newest;
       next = timers_.upper_bound(id)) {
    id = next->first;
    Timer& timer = next->second;
    timer.remaining -= deltaTime;
    if (timer.remaining > 0) continue;
    // A copy, as the entry may be erased before or during the call.
    const ScriptValue callback = timer.callback;
    if (timer.period) {
      // Carries the overshoot: with period 1, -0.25 becomes 0.75; with period 0.1, -0.4 becomes 0
      // and fires next tick.
      timer.remaining = std::max(timer.remaining + *timer.period, 0.0);
    } else {
      timers_.erase(next);
    }
    callback.Call(id);
  }
}

}  // namespace wolf
