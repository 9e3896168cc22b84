#pragma once

#include "core/util/singleton_registry.h"

namespace wolf {

// The analytics wrapper, on its own object "SDK_GameAnalytics", which outlives the soft restart:
//
//   OrvikSDK_GameAnalytics::instance().Report(R"({"cmd": "level_end", "level": 2})");  // "level:end"
class OrvikSDK_GameAnalytics : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<OrvikSDK_GameAnalytics, Component>& type);
  static constexpr const char* receiver = "SDK_GameAnalytics";

  static OrvikSDK_GameAnalytics& instance() {
    return SingtonMng::GetMonoDontDestroy<OrvikSDK_GameAnalytics>();
  }
  void SingtonInit() override;

  void Init(std::function<void()> finish);  // Initialises the SDK, then finish.
  // One design event from a JSON object: "cmd" with each "_" turned into ":" is its id, every other key
  // a custom field. Before the SDK is initialised, and for a text that is no object with "cmd", it logs
  // an error and sends nothing.
  void Report(const std::string& json);
};

}  // namespace wolf
