/*
 * Starts the Lua host from enciphered script files laid out on disk and checks what scripts and
 * callers may rely on. Prepare writes the built-in modules and the macro, Update adds newer
 * modules to the update folder, and BeginLua then runs the macro followed by the launcher, so the
 * files must be in place before it is called. Run executes further Lua in the same interpreter to
 * inspect the result. Other tests cover garbage collection timing, teardown with repeated
 * restarts, an asynchronous start without the entry object, and the gzip helper by itself.
 */
#include <sstream>

#include "core/lua_host/lua_entry.h"
#include "core/lua_host/lua_zip_helper.h"
#include "core/util/asset_bundle_path_define.h"
#include "core/util/custom_cryptograph.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/bundle.h"
#include "engine/base/build_settings.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/script/lua.h"
#include "engine/types/convert.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;

// A script file as another program makes it: gzip, then the XOR under `key`.
std::string Encipher(std::string_view source, std::string_view key = build_settings::kScriptKey) {
  Bytes bytes = LuaZipHelper::GetCompressBytes(AsBytes(source));
  // Works in place, so bytes holds the enciphered form from here on.
  CustomCryptograph::Encrypt(bytes, key);
  return std::string(AsText(bytes));
}

// Hex keeps the dots of a module name out of the file name: 'a' becomes '61.bytes', and the dot in
// 'ui.main' becomes 2e.
std::string ScriptFile(std::string_view module) { return TamrelALG::EncodeHexString(module) + ".bytes"; }

class LuaHostTest : public EngineTest {
 protected:
  // Built-in scripts are resources named by hex name; the macro file lies in the data folder.
  void Prepare(std::string_view macro, FileTree builtIn = {}) {
    FileTree content;
    for (const auto& [module, source] : builtIn)
      content["resources/" + TamrelALG::EncodeHexString(module) + ".txt"] = Encipher(source);
    UseContent(content);
    // The macro has a key of its own, so it cannot be written with Encipher's default.
    WriteTree(Application::dataFolder(), {{"macro.bytes", Encipher(macro, build_settings::kMacroKey)}});
  }
  // A module written here wins over a built-in one of the same name. It has to be there before the
  // first require, since Lua keeps what a require has loaded.
  void Update(const FileTree& modules) {
    FileTree files;
    for (const auto& [module, source] : modules) files[ScriptFile(module)] = Encipher(source);
    WriteTree(AssetBundlePathDefine::deCompressPath(), files);
  }
  // Fetched through the singleton at each use, because a restart replaces the interpreter.
  Interpreter& host() { return LuaEntry::instance().lua->interpreter(); }
  ScriptValue Run(std::string_view source) { return host().Run(source, "=test"); }
};

TEST_F(LuaHostTest, BeginLuaKeepsTheStartContract) {
  // The macro sets RELEASE to false, yet the launcher records 'true': the host sets the flag after
  // the macro and before the launcher.
  Prepare("RELEASE = false; order = { 'macro' }", {{"launcher", "table.insert(order, tostring(RELEASE))"}});
  LuaEntry::instance().BeginLua();

  Run(R"lua(
    assert(order[1] == "macro" and order[2] == "true" and RELEASE == true)
    assert(TamrelALG.EncodeHexString("a") == "61" and Engine.SceneObject and Engine.Vector3)
    assert(Engine.Timer and Engine.StartRoutine and Engine.IsAlive and LuaCMD.require_bytes)
    local proxy = Engine.SceneObject.Find("LuaSvrProxy"):GetComponent(LuaSvrGameObject)
    assert(proxy.state ~= nil and proxy.onUpdate ~= nil)
    proxy:init()
    LuaSvrGameObject.MarkGC()
  )lua");
  EXPECT_TRUE(LuaSvrGameObject::isMarkGC);
  EXPECT_EQ(LuaEntry::instance().object().path(), "SingtonMng/LuaEntry");
  EXPECT_EQ(LuaEntry::instance().luaEncodePaths, std::vector{AssetBundlePathDefine::deCompressPath()});
  const auto proxy = SceneObject::Find("/LuaSvrProxy");
  ASSERT_TRUE(proxy);
  // The component on the proxy object and the static pointer must be the same one.
  EXPECT_EQ(proxy->GetComponent<LuaSvrGameObject>(), LuaSvr::lgo);
  EXPECT_EQ(LuaEntry::instance().lua->bindProgress, 100);

  // Timers run with the frame through the proxy.
  Run("Engine.Timer.After(0.1, function() fired = true end)");
  StepSeconds(0.2f);
  EXPECT_EQ(Run("return fired").As<bool>(), true);
}

TEST_F(LuaHostTest, ModulesComeFromTheUpdateFolderFirst) {
  Prepare("", {{"launcher", ""}, {"ui.main", "return 'built in'"}, {"shared", "return 'shared'"}});
  Update({{"ui.main", "return 'updated'"}});
  // Written without Encipher, so undoing the XOR leaves no gzip stream. The require must fail with
  // a message that says so.
  WriteTree(AssetBundlePathDefine::deCompressPath(), {{ScriptFile("broken"), "not gzip at all"}});
  LuaEntry::instance().BeginLua();

  Run(R"lua(
    assert(require("ui.main") == "updated")
    assert(require("shared") == "shared")
    local ok, message = pcall(require, "absent")
    assert(not ok and message:find("absent"), message)
    ok, message = pcall(require, "broken")
    assert(not ok and message:find("gzip"), message)
  )lua");
}

TEST_F(LuaHostTest, MacroAndLauncherFailuresReachTheCaller) {
  Prepare("error('macro failed')", {{"launcher", "launched = true"}});
  LuaEntry::instance().BeginLua();  // A macro that fails while running is only logged.
  EXPECT_EQ(TakeErrors("macro failed"), 1);
  EXPECT_EQ(Run("return launched").As<bool>(), true);
}

TEST_F(LuaHostTest, AMacroThatDoesNotCompileStopsTheStart) {
  Prepare("this is not lua", {{"launcher", "launched = true"}});
  // Unlike a macro that fails while running, one that does not compile throws. The launcher never
  // runs and RELEASE stays unset.
  EXPECT_THROW(LuaEntry::instance().BeginLua(), Error);
  EXPECT_TRUE(Run("return launched").isNil());
  EXPECT_TRUE(Run("return RELEASE").isNil());
}

TEST_F(LuaHostTest, AMissingMacroOrLauncherStopsTheStart) {
  Prepare("");
  EXPECT_THAT([] { LuaEntry::instance().BeginLua(); },
              testing::ThrowsMessage<Error>(HasSubstr("cannot load module 'launcher'")));
  // Drops the first host, so the second BeginLua starts afresh and meets the missing macro file
  // instead.
  SingtonMng::Destroy();
  Step();
  std::filesystem::remove(Application::dataFolder() + "/macro.bytes");
  EXPECT_THAT([] { LuaEntry::instance().BeginLua(); },
              testing::ThrowsMessage<Error>(HasSubstr("macro.bytes")));
}

TEST_F(LuaHostTest, RequireBytesRunsTextsByteArraysAndTextAssets) {
  Prepare("", {{"launcher", ""}});
  LuaEntry::instance().BeginLua();
  const auto asset = Make<TextAsset>();
  // Plain source, as require_bytes takes its text without deciphering it.
  asset->bytes = ToBytes("return 'from an asset'");
  host().SetGlobal("asset", ScriptValue::From(host().state(), asset.get()));
  // Values that hold no script give nil, and all results of a chunk are passed on. A chunk that
  // does not compile raises an error the caller can catch, but one that fails while running is
  // logged and returns nothing at all, not even nil.
  Run(R"lua(
    assert(LuaCMD.require_bytes(asset) == "from an asset")
    assert(LuaCMD.require_bytes(42) == nil and LuaCMD.require_bytes() == nil)
    local a, b = LuaCMD.require_bytes("return 1, 2")
    assert(a == 1 and b == 2)
    assert(LuaCMD.require_bytes(Engine.Bytes("return 'bytes'")) == "bytes")
    local ok, message = pcall(LuaCMD.require_bytes, "return +")
    assert(not ok and message:find("tmp require"), message)
    assert(select("#", LuaCMD.require_bytes("error('inside')")) == 0)
  )lua");
  EXPECT_EQ(TakeErrors("inside"), 1);
}

TEST_F(LuaHostTest, AValueLeftOnTheStackIsReportedOncePerChange) {
  Prepare("", {{"launcher", ""}});
  LuaEntry::instance().BeginLua();
  lua_State* L = host().state();
  // Left on the stack deliberately. Three frames pass with it there, but only the change in depth
  // is reported.
  lua_pushboolean(L, 1);
  Step(3);
  EXPECT_EQ(TakeErrors("Some function not remove temp value(boolean) from lua stack. You should fix it."), 1);
  // Removing the value changes the depth again, which brings one more message.
  lua_pop(L, 1);
  Step(2);
  EXPECT_EQ(TakeErrors("Some function not remove temp value"), 1);
}

TEST_F(LuaHostTest, CollectionStartsThreeSecondsAfterARequestOrEveryTwentySeconds) {
  Prepare("", {{"launcher", ""}});
  LuaEntry::instance().BeginLua();
  StepSeconds(10);
  LuaSvrGameObject::MarkGC();
  // The time of the first request; the second one must leave it alone.
  const double requested = LuaSvrGameObject::prevTime;
  StepSeconds(1);
  LuaSvrGameObject::MarkGC();  // Still pending: the 3 s count from the first request.
  EXPECT_EQ(LuaSvrGameObject::prevTime, requested);
  // Now 2.9 s after the first request, just short of the three-second delay, so the mark is still
  // set.
  StepSeconds(1.9f);
  EXPECT_TRUE(LuaSvrGameObject::isMarkGC);
  // Waits for the mark to clear instead of stepping a fixed time, as the collection need not end
  // in the frame it starts.
  ASSERT_TRUE(StepUntil([] { return !LuaSvrGameObject::isMarkGC; }));
  EXPECT_GT(LuaSvrGameObject::prevAutoTime, requested + LuaSvrGameObject::kMarkDelay);

  // Without a request, the next cycle begins 20 s after the last one finished.
  const double finished = LuaSvrGameObject::prevAutoTime;
  StepSeconds(19.5f);
  EXPECT_EQ(LuaSvrGameObject::prevAutoTime, finished);
  ASSERT_TRUE(StepUntil([&] { return LuaSvrGameObject::prevAutoTime != finished; }, 120));
  EXPECT_GE(LuaSvrGameObject::prevAutoTime, finished + LuaSvrGameObject::kAutomaticDelay);
}

TEST_F(LuaHostTest, TeardownClosesTheHostAndRestartsLeaveNothingBehind) {
  Prepare("", {{"launcher", "holder = Engine.SceneObject('Scripted')"}});
  LuaEntry::instance().BeginLua();
  // A routine that never ends must not keep the host alive through the teardown.
  Run("Engine.StartRoutine(function() while true do Engine.Wait() end end)");
  // These references outlive the singletons, so the test can still ask what became of the
  // interpreter and the proxy.
  const Ref<Interpreter> first = LuaEntry::instance().lua->luaState;
  const Ref<LuaSvrGameObject> firstProxy = LuaSvr::lgo;
  SingtonMng::Destroy();
  Step();
  EXPECT_FALSE(first->state());
  EXPECT_TRUE(firstProxy.isDestroyed());
  // The loader is static and would otherwise outlast the host it serves.
  EXPECT_FALSE(Interpreter::moduleLoader);

  std::optional<int> objects;
  for (int restart = 0; restart < 200; ++restart) {
    SceneObject::DestroyScene(false);
    LuaEntry::instance().BeginLua();
    Step();
    SingtonMng::Destroy();
    Step();
    // The baseline is taken after the first round, so objects created once and kept do not count
    // as a leak. Each later round must end at exactly the same number.
    if (!objects) objects = Object::liveCount();
    EXPECT_EQ(Object::liveCount(), *objects) << "restart " << restart;
  }
  EXPECT_FALSE(SceneObject::Find("/LuaSvrProxy"));
}

TEST_F(LuaHostTest, AsynchronousStartReportsProgressThenOpensTheHostTables) {
  LuaSvr host;
  std::vector<int> progress;
  bool completed = false;
  // The last argument selects the asynchronous start, so completion is awaited by stepping.
  host.init([&](int value) { progress.push_back(value); }, [&] { completed = true; }, true);
  ASSERT_TRUE(StepUntil([&] { return completed; }));
  EXPECT_EQ(progress.back(), 100);
  // Equal neighbours are allowed: progress may repeat a value but never goes back.
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_TRUE(host.inited);
  host.interpreter().Run("assert(LuaCMD.require_bytes and Engine.Timer and TamrelALG)");
  host.Destroy();
  // This host was built directly, without the entry object, so the test closes the interpreter
  // itself.
  host.interpreter().Close();
}

TEST(LuaZipHelperTest, GzipRoundTripsAndRefusesDamage) {
  const Bytes data = ToBytes(std::string(10000, 'w') + "olf");
  const Bytes packed = LuaZipHelper::GetCompressBytes(data);
  // A gzip stream starts with the bytes 1f 8b.
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  EXPECT_EQ(LuaZipHelper::UnZipOneFile(packed), data);
  // A stream cut in half must raise an error and not return the part that could be unpacked.
  EXPECT_THROW(LuaZipHelper::GetDecompressBytes(ByteView(packed).first(packed.size() / 2)), Error);
  EXPECT_THROW(LuaZipHelper::GetDecompressBytes(ToBytes("plain")), Error);

  std::istringstream in(std::string(9000, 'x'));
  std::ostringstream out;
  LuaZipHelper::CopyStream(in, out);
  EXPECT_EQ(out.str().size(), 9000u);

  TempFolder temp;
  WriteTree(temp.path(), {{"plain.lua", "return 1"}});
  EXPECT_TRUE(LuaZipHelper::ZipFile(temp / "plain.lua", temp / "plain.gz"));
  EXPECT_EQ(AsText(LuaZipHelper::UnZipOneFile(ReadFile(temp / "plain.gz"))), "return 1");
}

}  // namespace
}  // namespace wolf::test
