#include "core/lua_host/lua_entry.h"

#include "core/lua_host/lua_zip_helper.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/block_loads.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/resources.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<LuaEntry> kTypes;

constexpr std::string_view kMacroFile = "macro.bytes";

}  // namespace

void LuaEntry::Describe(TypeBuilder<LuaEntry, Component>&) {}

void LuaEntry::BeginLua() {
  luaEncodePaths = {AssetBundlePathDefine::deCompressPath()};
  if (lua) throw Error("the Lua host is running already");
  lua = std::make_unique<LuaSvr>();
  lua->BlockInit();
  Interpreter::moduleLoader = [this](std::string_view module) { return LoaderDel(module); };

  const std::string macroPath = JoinPath(Application::dataFolder(), kMacroFile);
  std::optional<Bytes> macro = BlockLoads::BlockLoadBytes(macroPath);
  if (!macro) throw Error("there is no macro file {}", macroPath);
  CustomCryptograph::Decrypt(*macro, build_settings::kMacroKey);
  lua->interpreter().Run(AsText(LuaZipHelper::UnZipOneFile(*macro)), "tmp");
  lua->interpreter().Run("RELEASE = true", "tmp");
  lua->interpreter().RunModule("launcher");
}

Bytes LuaEntry::LoaderDel(std::string_view name) {
  const std::string file = TamrelALG::EncodeHexString(name);
  for (const std::string& folder : luaEncodePaths) {
    const std::string path = JoinPath(folder, file + ".bytes");
    if (BlockLoads::IsFile(path)) return DealLuaBytes(ReadFile(path));
  }
  if (const Ref<TextAsset> builtIn = Resources::Load<TextAsset>(file)) return DealLuaBytes(builtIn->bytes);
  throw Error("there is no script file {}.bytes", file);
}

Bytes LuaEntry::DealLuaBytes(Bytes bytes) {
  CustomCryptograph::Decrypt(bytes, build_settings::kScriptKey);
  return LuaZipHelper::UnZipOneFile(bytes);
}

void LuaEntry::OnDestroy() {
  if (!lua) return;
  Interpreter::moduleLoader = nullptr;
  lua->Destroy();
  lua->luaState->Close();
  lua.reset();
}

}  // namespace wolf
