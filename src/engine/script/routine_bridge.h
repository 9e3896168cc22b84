#pragma once

struct lua_State;

namespace wolf {

class Component;

// Adds to the table on top of the stack:
//   StartRoutine(f, ...)  runs f as a coroutine at once, up to its first wait
//   Wait(what)            inside any coroutine: waits for the next frame (nil), for seconds of game time,
//                         or for a wait object such as Engine.EndOfFrame() or an asynchronous load
// The waits are routines of `host` and end with them.
void OpenRoutineBridge(lua_State* L, Component& host);

}  // namespace wolf
