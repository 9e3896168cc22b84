#pragma once

struct lua_State;

namespace wolf {

// The script table LuaCMD:
//   LuaCMD.require_bytes(x)  runs x, a text asset, a byte array or a text, as the chunk "tmp require"
//                            and returns what it returns. A chunk that does not compile raises its
//                            compiler's message; one that fails while running is logged and gives no
//                            values; anything else for x gives nil.
class LuaCMDHelper {
 public:
  static void reg(lua_State* L);
};

}  // namespace wolf
