// Script files and the macro file as the Lua host reads them: deciphered with their key, gunzipped and
// compiled. The first byte chooses the key (bit 1) and whether the rest is a file as it stands (bit 0
// clear) or Lua source that is first written as a file (bit 0 set), which must then read back as that
// very source.
#include "core/lua_host/lua_entry.h"
#include "core/lua_host/lua_zip_helper.h"
#include "core/util/custom_cryptograph.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "engine/script/lua.h"
#include "support/harness.h"

namespace {

using namespace wolf;

std::string_view KeyOf(std::uint8_t mode) {
  return (mode & 2) ? build_settings::kMacroKey : build_settings::kScriptKey;
}

Bytes Deal(Bytes file, std::uint8_t mode) {
  if ((mode & 2) == 0) return LuaEntry::DealLuaBytes(std::move(file));
  CustomCryptograph::Decrypt(file, build_settings::kMacroKey);
  return LuaZipHelper::UnZipOneFile(file);
}

void Compile(const Bytes& source) {
  // Compiled, never run: what a chunk does is the scripts' business, how it is read is ours.
  lua_State* L = luaL_newstate();
  luaL_loadbuffer(L, reinterpret_cast<const char*>(source.data()), source.size(), "=fuzzed");
  lua_close(L);
}

std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WOLFPACK_FUZZ_DATA)) {
    if (entry.path().extension() != ".bytes") continue;
    const std::uint8_t mode = entry.path().filename() == "macro.bytes" ? 2 : 0;
    Bytes file = ReadFile(entry.path());
    Bytes source = Deal(file, mode);
    file.insert(file.begin(), mode);
    seeds.push_back(std::move(file));
    source.insert(source.begin(), mode | 1);
    seeds.push_back(std::move(source));
  }
  return seeds;
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  const Bytes rest(data + 1, data + size);
  Bytes source;
  if (mode & 1) {
    Bytes file = LuaZipHelper::GetCompressBytes(rest);
    CustomCryptograph::Encrypt(file, KeyOf(mode));
    source = Deal(std::move(file), mode);
    fuzz::Check(source == rest, "a script file read back otherwise than it was written");
  } else {
    try {
      source = Deal(rest, mode);
    } catch (const std::exception&) {
      return 0;
    }
  }
  Compile(source);
  return 0;
}
