/*
 * Runs the host's per-frame callback, then decides from two timestamps and a request flag whether
 * to advance Lua's collector by one step.
 */
#include "core/lua_host/lua_svr_game_object.h"

#include "engine/scene/time.h"
#include "engine/script/lua.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<LuaSvrGameObject> kTypes;
}

void LuaSvrGameObject::Describe(TypeBuilder<LuaSvrGameObject, Component>& type) {
  type.Field("state", &LuaSvrGameObject::state, kScript)
      .Field("onUpdate", &LuaSvrGameObject::onUpdate, kScript)
      .Function("MarkGC", &LuaSvrGameObject::MarkGC)
      .Method("init", &LuaSvrGameObject::init);
}

void LuaSvrGameObject::MarkGC() {
  // Keeps the first request's time: requests at 10 s and 12 s still start after 13 s, so repeated
  // calls cannot postpone the collection.
  if (isMarkGC) return;
  isMarkGC = true;
  prevTime = Time::realTime();
}

void LuaSvrGameObject::Wake() { prevTime = prevAutoTime = Time::realTime(); }

void LuaSvrGameObject::Update() {
  if (onUpdate) onUpdate();
  lua_State* L = state ? state->state() : nullptr;
  if (!L) return;
  const double now = Time::realTime();
  if ((isMarkGC && now - prevTime > kMarkDelay) || now - prevAutoTime >= kAutomaticDelay) {
    // Nonzero means the step finished a cycle. Until then the times stay unchanged, so the
    // condition holds and the next frame steps again.
    if (lua_gc(L, LUA_GCSTEP, kStepSize) != 0) {
      lua_gc(L, LUA_GCRESTART, 0);
      isMarkGC = false;
      prevTime = prevAutoTime = now;
    }
  }
}

}  // namespace wolf
