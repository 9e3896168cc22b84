/*
 * Turns JSON texts from the game into design events of the analytics SDK. Init has to come first:
 * Report asks the SDK itself whether it is ready and keeps no queue, so an early event is lost.
 */
#include "platform/sdk/orvik_sdk_game_analytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "platform/sdk/sdk_services.h"

namespace wolf {
namespace {
const RegisterTypes<OrvikSDK_GameAnalytics> kTypes;
}

void OrvikSDK_GameAnalytics::Describe(TypeBuilder<OrvikSDK_GameAnalytics, Component>& type) {
  type.StaticProperty("instance", [] { return &instance(); })
      .Method("SingtonInit", &OrvikSDK_GameAnalytics::SingtonInit)
      .Method("Init", &OrvikSDK_GameAnalytics::Init)
      .Method("Report", &OrvikSDK_GameAnalytics::Report);
}

void OrvikSDK_GameAnalytics::SingtonInit() { object().SetName(receiver); }

// `finish` runs as soon as Initialize returns, whether or not the SDK then counts as initialised;
// it may be empty.
void OrvikSDK_GameAnalytics::Init(std::function<void()> finish) {
  Sdks::analytics().Initialize();
  if (finish) finish();
}

void OrvikSDK_GameAnalytics::Report(const std::string& json) {
  AnalyticsSdk& sdk = Sdks::analytics();
  if (!sdk.isInitialized()) {
    Log::Error("GameAnalytics is not initialised (HasInitializeBeenCalled: {}): the event is dropped",
               sdk.hasInitializeBeenCalled() ? "True" : "False");
    return;
  }
  // With exceptions off, a malformed text yields a discarded value, which is no object, so the
  // next test catches it as well.
  nlohmann::json event = nlohmann::json::parse(json, nullptr, false);
  if (!event.is_object() || !event.contains("cmd")) {
    Log::Error("an analytics event must be a JSON object with \"cmd\": {}", json);
    return;
  }
  const nlohmann::json& cmd = event["cmd"];
  // A copy, because `cmd` refers into `event` and dies with the erase below. A number serves as
  // its text: 7 gives "7".
  std::string id = cmd.is_string() ? cmd.get<std::string>() : cmd.dump();
  std::replace(id.begin(), id.end(), '_', ':');
  event.erase("cmd");
  // A failure to send must not stop the game that reports.
  Guarded([&] { sdk.NewDesignEvent(id, event); });
}

}  // namespace wolf
