#include "core/lua_host/lua_cmd_helper.h"

#include "engine/assets/bundle.h"
#include "engine/script/lua.h"
#include "engine/types/convert.h"

namespace wolf {
namespace {

constexpr const char* kChunkName = "tmp require";

std::optional<std::string> ChunkOf(lua_State* L, int index) {
  if (script::IsObject(L, index, TypeOf<TextAsset>()))
    return std::string(static_cast<TextAsset&>(script::GetObject(L, index, TypeOf<TextAsset>())).text());
  if (Convert<Bytes>::Is(L, index)) return std::string(AsText(Convert<Bytes>::Get(L, index)));
  if (script::KindAt(L, index) == script::Kind::kString) return std::string(script::GetString(L, index));
  return std::nullopt;
}

int RequireBytes(lua_State* L) {
  const std::optional<std::string> chunk = ChunkOf(L, 1);
  if (!chunk) {
    script::PushNil(L);
    return 1;
  }
  // Lua 5.1 does not verify compiled chunks, and a damaged one can crash it.
  if (chunk->starts_with(LUA_SIGNATURE[0])) throw Error("{} is no Lua source text", kChunkName);
  const int base = lua_gettop(L);
  if (luaL_loadbuffer(L, chunk->data(), chunk->size(), kChunkName) != 0) throw Error(lua_tostring(L, -1));
  if (!script::CallAndReport(L, 0, LUA_MULTRET)) return 0;
  return lua_gettop(L) - base;
}

}  // namespace

void LuaCMDHelper::reg(lua_State* L) {
  lua_getglobal(L, "LuaCMD");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    script::PushTable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "LuaCMD");
  }
  script::PushNative(L, "LuaCMD.require_bytes", RequireBytes);
  script::SetField(L, "require_bytes");
  lua_pop(L, 1);
}

}  // namespace wolf
