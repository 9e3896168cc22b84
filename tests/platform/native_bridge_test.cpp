#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/assets/scene_manager.h"
#include "engine/host/application.h"
#include "engine/host/window.h"
#include "platform/native_bridge/android_dev_tools.h"
#include "platform/native_bridge/desktop_java_side.h"
#include "platform/native_bridge/native_extension.h"
#include "platform/native_bridge/network_interfaces.h"
#include "platform/native_bridge/orvik_sdk.h"
#include "support/engine_test.h"
#include "support/java.h"

namespace wolf {
namespace {

using testing::HasSubstr;

// A native value as a script would print it, strings quoted.
std::string Show(const NativeValue& value) {
  switch (value.index()) {
    case 0:
      return "nil";
    case 1:
      return std::get<bool>(value) ? "true" : "false";
    case 2:
      return fmt::format("{}", std::get<double>(value));
    case 3:
      return '"' + std::get<std::string>(value) + '"';
    default:
      return "function";
  }
}

// The message of the error that a native call raises.
std::string CallError(const std::string& name, const NativeArgs& args = {}) {
  try {
    NativeExtension::TryCall(name, args);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// What the system lists for its interfaces, in their order: the address of the first one that is not
// loopback and has a physical address that is not all zeros, in upper-case hexadecimal; else "NULL".
std::string FirstInterfaceAddress() {
  std::map<int, std::string> byIndex;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
    const auto read = [&](const char* name) {
      std::ifstream file(entry.path() / name);
      std::string word;
      file >> word;
      return word;
    };
    const std::string address = read("address");
    if (std::stoul(read("flags"), nullptr, 16) & 0x8) continue;  // Loopback.
    if (address.empty() || address.find_first_not_of("0:") == std::string::npos) continue;
    std::string hex;
    for (const char c : address) {
      if (c != ':') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    byIndex[std::stoi(read("ifindex"))] = hex;
  }
  return byIndex.empty() ? "NULL" : byIndex.begin()->second;
}

class NativeBridgeTest : public test::EngineTest {
 protected:
  NativeBridgeTest() {
    unsetenv("WOLFPACK_JAVA_CLASS_PATH");  // The desktop side, whatever the caller's environment.
    NativeExtension::pauseAudio = [this](bool paused) { audio.push_back(paused); };
  }
  std::vector<bool> audio;  // Each pause (true) and resume (false).
};

TEST_F(NativeBridgeTest, PluginAndBaseCallsNeedNoJavaSide) {
  int logins = 0, errors = 0, logouts = 0;
  const std::function<void()> login = [&] { ++logins; }, error = [&] { ++errors; },
                              logout = [&] { ++logouts; };
  EXPECT_EQ(Show(NativeExtension::TryCall("Login", {login, error})), "nil");
  EXPECT_EQ(Show(NativeExtension::TryCall("Logout", {logout})), "nil");
  EXPECT_EQ(Show(NativeExtension::TryCall("Pay", {std::string("gold")})), "nil");
  EXPECT_EQ(std::make_tuple(logins, errors, logouts), std::make_tuple(1, 0, 1));
  // Absent callbacks are skipped.
  EXPECT_EQ(Show(NativeExtension::TryCall("Login")), "nil");

  EXPECT_EQ(Show(NativeExtension::TryCall("NoSuchCall", {true})), "nil");
  EXPECT_EQ(std::get<std::string>(NativeExtension::TryCall("GetMacByNetworkInterface")),
            FirstInterfaceAddress());
  if (FirstInterfaceAddress() != "NULL") {  // The desktop's Java side names the same one, with colons.
    std::string colons = std::get<std::string>(NativeExtension::TryCall("GetMacAddress"));
    std::erase(colons, ':');
    EXPECT_EQ(colons, FirstInterfaceAddress());
  }

  EXPECT_EQ(NativeExtension::GetValue("sdk_value"), 1);
  EXPECT_EQ(NativeExtension::GetValue("social_type"), 0);
  EXPECT_EQ(NativeExtension::GetValue("sdk_name"), -1);
  EXPECT_EQ(NativeExtension::GetValue("other"), std::nullopt);
  EXPECT_FALSE(NativeExtension::IsFuncOf("Login"));
}

TEST_F(NativeBridgeTest, ArgumentsAreCheckedByPositionAndType) {
  EXPECT_EQ(CallError("CopyTextToClipboard"),
            "CopyTextToClipboard needs a string as argument 1, and has none");
  EXPECT_EQ(CallError("JumpToApp", {std::string("a"), std::string("b"), true}),
            "JumpToApp needs a string as argument 3");
  EXPECT_EQ(CallError("PlayMovie", {std::string("intro.ogv"), true}),
            "PlayMovie needs a boolean as argument 3, and has none");
  EXPECT_EQ(CallError("Login", {std::string("not a function")}), "Login needs a function as argument 1");
  EXPECT_TRUE(audio.empty());  // Nothing was started.
}

TEST_F(NativeBridgeTest, TheDesktopAnswersWhatItCanAndSaysWhatItCannot) {
  setenv("LC_ALL", "de_AT.UTF-8", 1);
  EXPECT_EQ(Show(NativeExtension::TryCall("GetLanguage")), "\"de\"");
  EXPECT_EQ(Show(NativeExtension::TryCall("GetLocale")), "\"AT\"");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Show(NativeExtension::TryCall("GetLanguage")), "\"en\"");
  EXPECT_EQ(Show(NativeExtension::TryCall("GetLocale")), "\"\"");

  NativeExtension::TryCall("CopyTextToClipboard", {std::string("howl \xE2\x9C\x93")});
  EXPECT_EQ(Clipboard::text(), "howl \xE2\x9C\x93");
  EXPECT_EQ(Show(NativeExtension::TryCall("GetTextFromClipboard")), "\"howl \xE2\x9C\x93\"");

  const auto cache = std::get<std::string>(NativeExtension::TryCall("GetCachePath"));
  EXPECT_EQ(std::filesystem::path(cache), std::filesystem::path(Application::saveFolder()) / "cache");
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  EXPECT_EQ(NativeCachePath(), cache);
  EXPECT_GT(std::get<double>(NativeExtension::TryCall("GetDiskFreeSizeMB")), 0);
  EXPECT_THAT(std::get<std::string>(NativeExtension::TryCall("GetOSVersion")), testing::StartsWith("Linux "));
  EXPECT_EQ(Show(NativeExtension::TryCall("HasNotch")), "false");
  OrvikSDK::instance().FullScreenRequest();

  for (const auto& [name, method] :
       std::vector<std::pair<std::string, std::string>>{{"GetImei", "getImei"},
                                                        {"GetDeviceId", "getDeviceId"},
                                                        {"RestartApplication", "restartApplication"}}) {
    EXPECT_EQ(CallError(name), "the desktop cannot do com.orvik.ane.NAPI." + method);
  }
  EXPECT_EQ(CallError("PlayMovie", {std::string("intro.ogv"), true, false}),
            "the desktop cannot do com.orvik.ane.NAPI.playMovie");
  // No movie plays, so the sound comes back at once.
  EXPECT_EQ(audio, (std::vector<bool>{true, false}));
}

TEST_F(NativeBridgeTest, TheReceiverLivesThroughSceneLoadsAndIsMadeAgainOnceDestroyed) {
  NativeExtension& first = NativeExtension::instance();
  const int firstId = first.instanceId();
  EXPECT_EQ(first.name(), "Receiver");
  EXPECT_EQ(first.type().name, "NativeExtensionPlugin");
  EXPECT_EQ(&NativeExtension::instance(), &first);
  SceneManager::LoadScene(0);
  Step(2);
  ASSERT_TRUE(first.isAlive());

  int finished = 0;
  first.InitSDKS([&] { ++finished; });
  EXPECT_TRUE(first.isInitSDKs());
  first.InitSDKS([&] { ++finished; });
  EXPECT_EQ(finished, 2);

  Destroy(&first.object());
  Step();
  NativeExtension& second = NativeExtension::instance();
  EXPECT_NE(second.instanceId(), firstId);
  EXPECT_FALSE(second.isInitSDKs());
}

TEST_F(NativeBridgeTest, QueuedActionsAndJavaMessagesRunOnTheMainThreadNextFrame) {
  NativeExtension& bridge = NativeExtension::instance();
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    bridge.addCallbackFunc([&] {
      ranOn.push_back(std::this_thread::get_id());
      // Added while the queue runs: it still runs this frame.
      bridge.addCallbackFunc([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
  });
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  Step();
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>(2, std::this_thread::get_id())));

  auto& plugin = static_cast<NativeExtensionPlugin&>(bridge);
  std::vector<std::string> heard;
  plugin.loginCallback = [&](std::string message) { heard.push_back("login " + message); };
  plugin.errorCallback = [&](std::string message) { heard.push_back("error " + message); };
  JavaMessages::Post("Receiver", "LoginCallback", "token-free");
  JavaMessages::Post("Receiver", "ErrorCallback", "denied");
  JavaMessages::Post("Receiver", "PayCallback", "paid");  // No callback: only the log line.
  JavaMessages::Post("Receiver", "PlayMovieFinish", "");
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"login token-free", "error denied"}));
  EXPECT_EQ(test::TakeInfos("LoginCallback ->token-free"), 1);
  EXPECT_EQ(test::TakeInfos("PayCallback ->paid"), 1);
  EXPECT_EQ(test::TakeInfos("PlayMovieFinish"), 1);
  EXPECT_EQ(audio, std::vector<bool>{false});
}

TEST_F(NativeBridgeTest, ScriptsCallTheBridgeByName) {
  Lua(R"(
    local logins = 0
    assert(NativeExtension.TryCall("Login", { function() logins = logins + 1 end }) == nil)
    assert(logins == 1)
    assert(NativeExtension.TryCall("Unknown") == nil)
    assert(NativeExtension.GetValue("sdk_value") == 1 and NativeExtension.GetValue("x") == nil)
    assert(NativeExtension.IsFunc("Login") == false)
    assert(NativeExtension.instance:GetValueNative("sdk_name") == -1)
    assert(NativeExtension.instance.clz_JavaClazz == "com.orvik.ane.NAPI")
    assert(type(NativeExtension.TryCall("GetCachePath", {})) == "string")
    local ok, message = pcall(NativeExtension.TryCall, "GetImei", {})
    assert(not ok and message:find("the desktop cannot do com.orvik.ane.NAPI.getImei", 1, true), message)
    assert(OrvikSDK.instance:GetCachePath() == NativeExtension.TryCall("GetCachePath"))
    assert(LoginResultData().isSuc == false)
  )");
  EXPECT_EQ(OrvikSDK::instance().name(), "OrvikSDK");
}

// The same bridge with a Java side in a real Java machine.
class NativeBridgeJavaTest : public NativeBridgeTest {
 protected:
  // The side is chosen on first use, from the environment.
  NativeBridgeJavaTest() {
    test::StartJava();
    setenv("WOLFPACK_JAVA_CLASS_PATH", kClassPath.c_str(), 1);
  }
  const std::string kClassPath = (test::BuildFolder() / "test-java").string();
  static std::string JavaCalls() { return *JavaVm::CallStaticString("com.orvik.ane.NAPI", "calls"); }
};

TEST_F(NativeBridgeJavaTest, CallsReachJavaWithTheirFixedArguments) {
  EXPECT_EQ(Show(NativeExtension::TryCall("GetDeviceId", {std::string("ignored"), true})), "\"device-cb3\"");
  EXPECT_EQ(
      Show(NativeExtension::TryCall("JumpToApp", {std::string("a"), std::string("b"), std::string("c")})),
      "nil");
  EXPECT_EQ(Show(NativeExtension::TryCall("JoinQQGroup", {std::string("g"), std::string("k")})), "nil");
  OrvikSDK::instance().FullScreenRequest();
  EXPECT_EQ(JavaCalls(), "getDeviceId(cb3); jumpToApp(a, c); joinQQGroup(k); FullScreenRequest()");

  EXPECT_EQ(Show(NativeExtension::TryCall("GetDiskFreeSizeMB")), "1234");
  EXPECT_EQ(Show(NativeExtension::TryCall("HasNotch")), "true");
  EXPECT_EQ(Show(NativeExtension::TryCall("GetMetaDataValue", {std::string("channel")})), "nil");
  EXPECT_EQ(CallError("GetImei"),
            "java.lang.SecurityException: no phone permission (calling com.orvik.ane.NAPI.getImei)");
  EXPECT_THAT(CallError("GetOAID"), testing::StartsWith("java.lang.NoSuchMethodError: getOAID"));
}

TEST_F(NativeBridgeJavaTest, AMovieFinishedOnJavasThreadResumesAudioNextFrame) {
  AndroidDevTools::UseJava(kClassPath);
  NativeExtension::instance();
  Step();
  NativeExtension::TryCall("PlayMovie", {std::string("intro.ogv"), true, false});
  EXPECT_EQ(JavaCalls(), "playMovie(intro.ogv, true)");
  EXPECT_EQ(audio, std::vector<bool>{true});
  Step();
  EXPECT_EQ(audio, (std::vector<bool>{true, false}));
  EXPECT_EQ(test::TakeInfos("PlayMovieFinish"), 1);
}

}  // namespace
}  // namespace wolf
