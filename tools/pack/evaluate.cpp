/*
 * Runs one content file as a Lua program and turns the value it returns into Data. A prelude runs
 * first in the same state to set the search path, remove io and os, and define the constructors
 * that content files call.
 */
#include "engine/base/error.h"
#include "engine/script/lua.h"
#include "engine/script/stack.h"
#include "pack/source.h"

namespace wolf::pack {
namespace {

// What a content file sees; docs/content.md describes it.
constexpr std::string_view kPrelude = R"lua(
package.path, package.cpath = ..., ""

-- Nothing may depend on the machine or the moment: packing is repeatable to the byte.
io, os = nil, nil
local seed = 1
function math.randomseed(value) seed = (math.floor(value) * 7919 + 104729) % 2147483646 + 1 end
function math.random(low, high)
  seed = seed * 48271 % 2147483647
  local unit = (seed - 1) / 2147483646
  if not low then return unit end
  if not high then low, high = 1, low end
  return low + math.floor(unit * (high - low + 1))
end

local function class(name)
  return function(fields)
    fields["$type"] = name
    return fields
  end
end
Object, Scene, Assets = class("SceneObject"), class("Scene"), class("Assets")
function ref(path, as) return { ["$ref"] = path, ["$as"] = as } end
function asset(name, as) return { ["$asset"] = name, ["$as"] = as } end

-- An unknown class is left to the reader, which can name the object that it is on.
setmetatable(_G, {
  __index = function(_, name)
    if name:find("^%u") then return class(name) end
    error("unknown name '" .. name .. "'", 2)
  end,
})
)lua";

}  // namespace

Data EvaluateLua(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders) {
  // Each call has its own state, so globals do not leak between files and the prelude's seed
  // starts at 1 again: the first math.random(10) is 1 in each file. The pointer also closes the
  // state when a check throws.
  const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
  lua_State* L = state.get();
  const auto check = [L](int status) {
    if (status != 0) throw Error(lua_isstring(L, -1) ? lua_tostring(L, -1) : "the file raised an error");
  };
  // Folders keep their order, so the first one that has a module wins: a and b give
  // "a/lib/?.lua;b/lib/?.lua;".
  std::string searchPath;
  for (const auto& folder : folders) searchPath += (folder / "lib/?.lua;").string();

  // The libraries must be open before the prelude, which edits package, math and the global table.
  luaL_openlibs(L);
  check(luaL_loadbuffer(L, kPrelude.data(), kPrelude.size(), "=prelude"));
  script::PushString(L, searchPath);
  check(lua_pcall(L, 1, 0, 0));
  check(luaL_loadfile(L, file.c_str()));
  // Asking for one result makes a file that returns nothing yield nil.
  check(lua_pcall(L, 0, 1, 0));
  return script::GetData(L, -1);
}

}  // namespace wolf::pack
