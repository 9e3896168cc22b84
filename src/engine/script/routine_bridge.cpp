/*
 * Ties Lua coroutines to the engine's routines. StartRoutine moves a function and its arguments to
 * a new Lua thread and resumes it; a Wait inside it yields that thread and starts ResumeAfter on
 * the host, which awaits the engine-side wait and then resumes the thread. Each wait is one such
 * routine, whose ScriptValue keeps the thread from being collected.
 */
#include "engine/script/routine_bridge.h"

#include "engine/scene/component.h"
#include "engine/script/vm.h"
#include "engine/types/convert.h"

namespace wolf {
namespace {

struct EndOfFrameWait : Object {};

void Resume(lua_State* from, lua_State* thread, int arguments) {
  lua_setlevel(from, thread);  // Keeps Lua's count of nested C calls, which guards the C stack.
  if (lua_resume(thread, arguments) > LUA_YIELD) {
    script::ReportError(script::Traceback(thread, -1, thread, 0));
  } else {
    lua_settop(thread, 0);
  }
}

Routine ResumeAfter(ScriptValue coroutine, std::optional<float> seconds, Ref<Object> object) {
  if (seconds) {
    co_await Seconds(*seconds);
  } else if (const Ref<Wait> wait = Cast<Wait>(object)) {
    co_await wait;
  } else if (object) {
    co_await EndOfFrame();
  } else {
    co_await NextFrame();
  }
  // Entered only after the wait, since the interpreter may close during it; state() is then null.
  const script::Scope scope(coroutine.vm());
  if (lua_State* L = scope.state()) {
    coroutine.Push(L);
    lua_State* thread = lua_tothread(L, -1);
    // The thread may have been resumed or have ended by other means during the wait, so only a
    // suspended one is resumed.
    if (lua_status(thread) == LUA_YIELD) Resume(L, thread, 0);
  }
}

int StartRoutine(lua_State* L) {
  if (!lua_isfunction(L, 1)) script::ThrowExpected(L, 1, "function");
  const int count = lua_gettop(L);
  lua_State* thread = lua_newthread(L);
  if (!lua_checkstack(thread, count)) throw Error("too many arguments");
  lua_insert(L, 1);
  // For f, a, b the count is 3: all three move over, the thread stays alone on L as the result,
  // and Resume passes 2 arguments.
  lua_xmove(L, thread, count);
  Resume(L, thread, count - 1);
  return 1;
}

int WaitOn(Component& host, lua_State* L) {
  std::optional<float> seconds;
  Ref<Object> object;
  if (Convert<float>::Is(L, 1)) {
    seconds = Convert<float>::Get(L, 1);
  } else if (Convert<EndOfFrameWait>::Is(L, 1)) {
    object = Convert<Object*>::Get(L, 1);
  } else {
    object = Convert<Wait*>::Get(L, 1);
  }
  if (lua_pushthread(L)) throw Error("only a coroutine can wait; see Engine.StartRoutine");
  const ScriptValue coroutine(L, -1);
  const int yielded = lua_yield(L, 0);  // Raises where a coroutine cannot yield, before anything is started.
  host.StartRoutine(ResumeAfter(coroutine, seconds, object));
  return yielded;
}

}  // namespace

void OpenRoutineBridge(lua_State* L, Component& host) {
  script::PushNative(L, "Engine.StartRoutine", StartRoutine);
  script::SetField(L, "StartRoutine");
  script::PushNative(L, "Engine.Wait",
                     [host = Ref(&host)](lua_State* caller) { return WaitOn(*host, caller); });
  script::SetField(L, "Wait");
  script::PushNative(L, "Engine.EndOfFrame", [](lua_State* caller) {
    script::PushObject(caller, Make<EndOfFrameWait>());
    return 1;
  });
  script::SetField(L, "EndOfFrame");
}

}  // namespace wolf
