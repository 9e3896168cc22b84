/*
 * Runs the SDK start-up and the attribution, analytics, login and user-centre wrappers on the
 * desktop, and checks what they call back, log and write. The start-up tests put Lua files into
 * the content's resources, call InitSDKS, then compare the callback count and the log with what
 * those files ask for. TestInitialiser leaves its traces in static lists, because its objects are
 * built from Lua and the tests hold no pointer to them. Analytics are checked through the file in
 * the save folder, with one JSON object on each line.
 */
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/types/type_builder.h"
#include "platform/native_bridge/native_extension.h"
#include "platform/sdk/desktop_sdks.h"
#include "platform/sdk/orvik_sdk_adjust.h"
#include "platform/sdk/orvik_sdk_auto_init.h"
#include "platform/sdk/orvik_sdk_facebook.h"
#include "platform/sdk/orvik_sdk_game_analytics.h"
#include "platform/sdk/orvik_user_center.h"
#include "support/engine_test.h"

namespace wolf {

// An initialiser that reports as often as it is told to, later when told, or throws.
class TestInitialiser : public OrvikSDKAutoInit {
 public:
  // These names are the keys that a Lua file may set, as in `TestInitialiser { order = 3, reports
  // = 2 }`; a key left out keeps the default below.
  static void Describe(TypeBuilder<TestInitialiser, OrvikSDKAutoInit>& type) {
    type.Field("reports", &TestInitialiser::reports, kAuthored)
        .Field("later", &TestInitialiser::later, kAuthored)
        .Field("fails", &TestInitialiser::fails, kAuthored);
  }
  void DoInit(std::function<void()> finish) override {
    // Recorded before anything can go wrong, so that an initialiser that throws or waits still
    // counts as started.
    started.push_back(ToText());
    if (fails) throw Error("no network");
    // The copy kept here outlives this call, and the test reports by calling it later. `later`
    // wins over `reports`, which is then not read.
    if (later) return waiting.push_back(finish);
    for (int i = 0; i < reports; ++i) finish();
  }
  int reports = 1;
  bool later = false;
  bool fails = false;
  static inline std::vector<std::string> started;
  static inline std::vector<std::function<void()>> waiting;
};

namespace {

const RegisterTypes<TestInitialiser> kTypes;

class SdkTest : public test::EngineTest {
 protected:
  // Content whose resources hold these initialisers, by name.
  void UseInitialisers(const std::map<std::string, std::string>& initialisers) {
    // A file in a neighbouring folder, so that picking up resources from outside OrvikSDKAutoInit
    // would show.
    test::FileTree files{{"resources/Other/readme.txt", "not an initialiser"}};
    for (const auto& [name, content] : initialisers)
      files["resources/OrvikSDKAutoInit/" + name + ".lua"] = content;
    UseContent(files);
  }
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    const auto path = std::filesystem::path(Application::saveFolder()) / DesktopAnalytics::kFileName;
    // No file means that no event was written, which is an empty result and not a failure.
    if (!std::filesystem::exists(path)) return lines;
    std::istringstream text(ReadTextFile(path));
    // A line that is not complete JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(SdkTest, WithoutInitialisersTheStartUpFinishesAtOnce) {
  UseInitialisers({});
  int finished = 0;
  NativeExtension::instance().InitSDKS([&] { ++finished; });
  EXPECT_EQ(finished, 1);
}

TEST_F(SdkTest, InitialisersStartInOrderAndFinishOnceAllHaveReported) {
  // The map sorts the files by name as five, one, seven, three, so a start in the order 1, 3, 5, 7
  // can only come from `order`.
  UseInitialisers({{"five", "return TestInitialiser { order = 5 }"},
                   {"one", "return TestInitialiser { order = 1, later = true }"},
                   {"three", "return TestInitialiser { order = 3, reports = 2 }"},
                   {"seven", "return TestInitialiser { order = 7, fails = true }"}});
  int finished = 0;
  NativeExtension& bridge = NativeExtension::instance();
  bridge.InitSDKS([&] { ++finished; });
  // "seven" is listed although it throws, and "five" starts although "one" is still waiting:
  // neither holds up the rest.
  EXPECT_EQ(TestInitialiser::started,
            (std::vector<std::string>{"one (TestInitialiser)", "three (TestInitialiser)",
                                      "five (TestInitialiser)", "seven (TestInitialiser)"}));
  const auto logged = test::TakeLog(LogLevel::kInfo, "[SDK Init]");
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "[SDK Init]one (TestInitialiser)", "[SDK Init]three (TestInitialiser)",
                        "[SDK Init]five (TestInitialiser)", "[SDK Init]seven (TestInitialiser)"}));
  // The second report is refused with an error. Had it counted, three, five and seven would have
  // made four reports, and the start-up would have ended without "one".
  EXPECT_EQ(test::TakeErrors("three (TestInitialiser) reported its start twice"), 1);
  EXPECT_EQ(test::TakeErrors("seven (TestInitialiser) failed to start: no network"), 1);
  // "one" has not reported yet, whatever "three" did twice.
  EXPECT_EQ(finished, 0);
  // A second start-up calls back at once and starts nothing.
  bridge.InitSDKS([&] { finished += 10; });
  // The first callback adds 1 and the second adds 10, so the sum tells which of them ran: 10 is
  // the second alone.
  EXPECT_EQ(finished, 10);
  EXPECT_EQ(TestInitialiser::started.size(), 4u);

  ASSERT_EQ(TestInitialiser::waiting.size(), 1u);
  // The late report is the last one due, so the first callback runs now: 10 + 1 = 11.
  TestInitialiser::waiting[0]();
  EXPECT_EQ(finished, 11);
}

// What the completion does is not the last initialiser's doing: its failure is told as its own, and
// the start-up is still over.
TEST_F(SdkTest, ACompletionThatFailsIsNotBlamedOnAnInitialiser) {
  UseInitialisers({{"only", "return TestInitialiser { order = 1 }"}});
  int finished = 0;
  NativeExtension::instance().InitSDKS([&] {
    // Counted before the throw, so a completion that was called again after failing would show as
    // 2.
    ++finished;
    throw Error("no launcher");
  });
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(test::TakeErrors("failed to start"), 0);
  EXPECT_EQ(test::TakeErrors("the start-up's completion failed: no launcher"), 1);
  test::TakeLog(LogLevel::kInfo, "[SDK Init]");
}

TEST_F(SdkTest, TheThreeInitialisersStartTheWrappersThatOutliveTheRegistry) {
  UseInitialisers(
      {{"adjust", "return OrvikSDK_AdjustAutoInit { order = 1, ANDROID_APP_TOKEN = 'abc123def456' }"},
       {"facebook", "return OrvikSDK_FaceBookAutoInit { order = 2 }"},
       {"analytics", "return OrvikSDK_GameAnalyticsAutoInit { order = 3 }"}});
  auto attribution = std::make_unique<DesktopAttribution>();
  // Moving the unique_ptr hands over the object without relocating it, so this reference still
  // reads the instance that Sdks now holds.
  const DesktopAttribution& started = *attribution;
  Sdks::Use(std::move(attribution));
  int finished = 0;
  NativeExtension::instance().InitSDKS([&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(test::TakeInfos("[SDK Init]"), 3);
  EXPECT_EQ(test::TakeInfos("install attribution is not available on the desktop"), 1);
  EXPECT_EQ(test::TakeInfos("OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'"), 1);

  ASSERT_EQ(started.started.size(), 1u);
  const AttributionConfig& config = started.started[0];
  EXPECT_EQ(config.appToken, "abc123def456");
  EXPECT_EQ(config.environment, "production");
  EXPECT_TRUE(config.suppressLogging && config.sendInBackground);
  const auto carrier = SceneObject::Find("InstallAttribution");
  ASSERT_TRUE(carrier);
  EXPECT_TRUE(carrier->GetComponent<AttributionAgent>());
  EXPECT_TRUE(Sdks::analytics().isInitialized());

  OrvikSDK_Adjust& adjust = OrvikSDK_Adjust::instance();
  OrvikSDK_GameAnalytics& analytics = OrvikSDK_GameAnalytics::instance();
  EXPECT_EQ(adjust.name(), "SDK_Adjust");
  EXPECT_EQ(analytics.name(), "SDK_GameAnalytics");
  // The frame after Destroy gives deferred destruction time to happen. The wrappers must then
  // still be the same objects, by address, and the carrier still alive.
  SingtonMng::Destroy();
  Step();
  EXPECT_EQ(&OrvikSDK_Adjust::instance(), &adjust);
  EXPECT_EQ(&OrvikSDK_GameAnalytics::instance(), &analytics);
  EXPECT_TRUE(carrier);

  // Each call starts the SDK on another object.
  adjust.InitAdjust("abc123def456");
  EXPECT_EQ(test::TakeInfos("install attribution is not available"), 1);
  // One agent comes from the start-up and one from the call just made.
  EXPECT_EQ(SceneObject::FindAll<AttributionAgent>().size(), 2u);
}

TEST_F(SdkTest, ReportSendsOneDesignEventPerObjectWithCmd) {
  OrvikSDK_GameAnalytics& analytics = OrvikSDK_GameAnalytics::instance();
  // Before Init an event is dropped with an error and is not kept for later, so the file does not
  // appear.
  analytics.Report(R"({"cmd": "startGame"})");
  EXPECT_EQ(test::TakeErrors("GameAnalytics is not initialised (HasInitializeBeenCalled: False)"), 1);
  EXPECT_TRUE(AnalyticsLines().empty());

  int finished = 0;
  analytics.Init([&] { ++finished; });
  EXPECT_EQ(finished, 1);
  analytics.Report(R"({"cmd": "startGame"})");
  // Covers several underscores in the name, a number too large for 32 bits and a character outside
  // ASCII.
  analytics.Report(R"({"cmd": "x_y_z", "level": 2, "at": 1767000000123, "who": "wolf \u00e9"})");
  // The three refused inputs are an object without "cmd", text that is not JSON, and an array that
  // merely contains the string "cmd".
  analytics.Report(R"({"level": 2})");
  analytics.Report("not json");
  analytics.Report(R"(["cmd"])");
  EXPECT_EQ(test::TakeErrors("an analytics event must be a JSON object with \"cmd\""), 3);

  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "startGame");
  // "cmd" becomes the event's name and is left out of the fields; with nothing else sent they are
  // an empty object, not null.
  EXPECT_EQ(lines[0]["fields"], nlohmann::json::object());
  // Underscores turn into colons, so "x_y_z" is sent as "x:y:z".
  EXPECT_EQ(lines[1]["event"], "x:y:z");
  EXPECT_EQ(lines[1]["fields"],
            nlohmann::json::parse(R"({"level": 2, "at": 1767000000123, "who": "wolf \u00e9"})"));
  // The time differs from run to run, so only its type is checked.
  EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

TEST_F(SdkTest, ScriptsReachTheWrappers) {
  // The login failure arrives before Login returns, which is why the script can assert on it in
  // the next line. An `error` or a failed `assert` inside the callbacks or the script marks what
  // must not happen.
  Lua(R"(
    OrvikSDK_GameAnalytics.instance:Init(nil)
    OrvikSDK_GameAnalytics.instance:Report('{"cmd": "level_end", "level": 3}')
    OrvikSDK_Adjust.instance:Report("ignored")
    local failure
    OrvikSDK_Facebook.Login(function() error("no success expected") end, function(why) failure = why end)
    assert(failure == "social login is not available on the desktop", failure)
    assert(OrvikSDK_Facebook.IsLogin() == false and OrvikSDK_Facebook.GetFBUserId() == nil)
    assert(OrvikSDK_Facebook() ~= nil)
  )");
  const auto lines = AnalyticsLines();
  // The attribution wrapper's Report adds nothing to the analytics file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level:end");
  EXPECT_EQ(lines[0]["fields"]["level"], 3);
}

TEST_F(SdkTest, LoginResultsReachTheRightCallbackAndNeverTheLog) {
  std::vector<std::string> heard;
  OrvikSDK_Facebook::Login([&](std::string raw) { heard.push_back("success " + raw); },
                           [&](std::string why) { heard.push_back("failed " + why); });
  // Drops the failure that the desktop login reports at once. The callbacks stay set, and
  // HandleResult uses them below.
  heard.clear();
  const std::string secret = R"({"access_token": "EAAB-secret"})";
  OrvikSDK_Facebook::HandleResult(nullptr);
  // One result for each outcome, in order: an error hides the raw text, a cancelled login passes
  // the raw text to the failure callback, an empty text is a failure, and the last one succeeds.
  const std::vector<LoginResult> results{{.error = "denied", .rawResult = secret},
                                         {.cancelled = true, .rawResult = secret},
                                         {.rawResult = ""},
                                         {.rawResult = secret}};
  for (const LoginResult& result : results) OrvikSDK_Facebook::HandleResult(&result);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed Null Response", "failed denied", "failed " + secret,
                                             "failed Empty Response", "success " + secret}));
  EXPECT_EQ(test::TakeInfos("Null Response"), 1);
  // The raw text holds the token, so it may reach the callbacks but not the info log.
  EXPECT_EQ(test::TakeInfos("EAAB-secret"), 0);
  EXPECT_EQ(OrvikSDK_Facebook::lastResponse, secret);

  // Without callbacks nothing is called.
  OrvikSDK_Facebook::Login(nullptr, nullptr);
  OrvikSDK_Facebook::HandleResult(&results[3]);
}

TEST(UserCenterTest, KeysComeFromTheBuildAndAreReplacedTogether) {
  EXPECT_EQ(OrvikUserCenter::appid, "");
  EXPECT_EQ(OrvikUserCenter::admin_id, 0);
  // The values are static and stay replaced for the rest of the process, so the defaults have to
  // be read before this call.
  OrvikUserCenter::SetKeys("0123456789abcdef", "0123456789abcdef0123456789abcdef", 12345);
  EXPECT_EQ(OrvikUserCenter::clientkey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(OrvikUserCenter::admin_id, 12345);
  // Compares the characters; EXPECT_EQ on C strings would compare the pointers.
  EXPECT_STREQ(OrvikUserCenter::api_id_auth, "api/user/id_auth");
}

}  // namespace
}  // namespace wolf
