#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lua_host/lua_svr.h"
#include "core/util/singleton_registry.h"

namespace wolf {

// Owns the Lua host: BeginLua starts it, LoaderDel serves every `require`, and the soft restart, which
// destroys the registry, tears it down.
//
// BeginLua runs, in order: the bind lists and host tables (LuaSvr), the macro file "macro.bytes" of the
// read-only data folder as the chunk "tmp", "RELEASE = true", and the module "launcher". A macro file
// that is missing or does not compile, or a "launcher" that cannot be loaded, throws to the caller.
class LuaEntry : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<LuaEntry, Component>& type);
  static LuaEntry& instance() { return SingtonMng::GetMono<LuaEntry>(); }

  void BeginLua();
  // The chunk of module `name`: "<hex name of name>.bytes" from the first folder of luaEncodePaths that
  // holds it, else the built-in resource named with the hex name. Throws when there is neither.
  Bytes LoaderDel(std::string_view name);
  // Undoes the layout of a script file: XOR with the script key, then gunzip.
  static Bytes DealLuaBytes(Bytes bytes);

  void SingtonInit() override {}
  void OnDestroy() override;

  std::vector<std::string> luaEncodePaths;
  std::unique_ptr<LuaSvr> lua;  // Null before the start and after teardown.
};

}  // namespace wolf
