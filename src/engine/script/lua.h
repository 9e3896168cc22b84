#pragma once

// The Lua API, for binding code. This build of Lua raises its errors as C++ exceptions, so they run
// destructors; never catch (...) around a Lua call.
#include <lua.hpp>
