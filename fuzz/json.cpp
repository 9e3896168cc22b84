// JSON as the scripts decode it from servers and files: LuaJson.decode on outside text, then encode
// and decode again. What decodes must encode, and a second round trip must change nothing. The first
// byte may send the rest to LuaJson.UnEscape instead.
#include "core/lua_host/lua_json.h"
#include "engine/script/interpreter.h"
#include "engine/types/convert.h"
#include "support/harness.h"

namespace {

using namespace wolf;

constexpr std::string_view kRoundTrip = R"(
local function same(a, b)
  if type(a) ~= type(b) then return false end
  if type(a) ~= 'table' then return a == b end
  for k, v in pairs(a) do if not same(v, b[k]) then return false end end
  for k in pairs(b) do if a[k] == nil then return false end end
  return true
end
return function(text)
  local decoded, t1 = pcall(LuaJson.decode, text)
  if not decoded or type(t1) ~= 'table' then return 'refused' end
  local encoded, s1 = pcall(LuaJson.encode, t1)
  if not encoded then return 'a decoded table did not encode: ' .. tostring(s1) end
  local again, t2 = pcall(LuaJson.decode, s1)
  if not again then return 'an encoded table did not decode: ' .. tostring(t2) end
  local t3 = LuaJson.decode(LuaJson.encode(t2))
  if not same(t2, t3) then return 'a second round trip changed the table' end
  return 'ok'
end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::OpenEngine();
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 'u') {
    try {
      LuaJson::UnEscape(text);
    } catch (const std::exception&) {
    }
    return 0;
  }
  static const Ref<Interpreter> lua = [] {
    Ref<Interpreter> made = Make<Interpreter>();
    made->Bind(TypeOf<LuaJson>());
    return made;
  }();
  static const ScriptValue roundTrip = lua->Run(kRoundTrip, "=fuzz");
  const auto outcome = roundTrip.Call<std::string>(text);
  fuzz::Check(outcome == "ok" || outcome == "refused", outcome);
  lua->ReleaseDroppedReferences();
  return 0;
}
