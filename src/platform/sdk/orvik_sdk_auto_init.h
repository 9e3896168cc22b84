#pragma once

#include <functional>

#include "engine/types/object.h"

namespace wolf {

// An SDK initialiser: a settings asset in the built-in resources folder "OrvikSDKAutoInit". The start-up
// starts every one, in the order of `order`, before the scripts run.
class OrvikSDKAutoInit : public Asset {
 public:
  static void Describe(TypeBuilder<OrvikSDKAutoInit, Asset>& type);
  static constexpr std::string_view kFolder = "OrvikSDKAutoInit";

  // Loads every initialiser, sorts them by `order` and starts each with DoInit, without waiting for the
  // one before. `finish` runs once, when each has reported. An initialiser that reports twice counts
  // once; one that throws is logged and counts as reported, so that the game still starts.
  static void Init(std::function<void()> finish);

  // Starts this SDK and calls `finish` exactly once when done. This base has nothing to start.
  virtual void DoInit(std::function<void()> finish);
  std::string ToText() const;  // "name (type)", the name without its folder.

  std::int32_t order = 0;  // Smaller first; equal ones in no fixed order.
};

// Starts the attribution SDK with the Android app token.
class OrvikSDK_AdjustAutoInit : public OrvikSDKAutoInit {
 public:
  static void Describe(TypeBuilder<OrvikSDK_AdjustAutoInit, OrvikSDKAutoInit>& type);
  void DoInit(std::function<void()> finish) override;

  std::string ANDROID_APP_TOKEN;  // 12 lower-case letters and digits; the build setting when unset.
  std::string IOS_APP_TOKEN;
  OrvikSDK_AdjustAutoInit();
};

// Starts social login, without waiting for its report of completion.
class OrvikSDK_FaceBookAutoInit : public OrvikSDKAutoInit {
 public:
  static void Describe(TypeBuilder<OrvikSDK_FaceBookAutoInit, OrvikSDKAutoInit>& type);
  void DoInit(std::function<void()> finish) override;
};

// Makes the analytics wrapper and starts the analytics SDK.
class OrvikSDK_GameAnalyticsAutoInit : public OrvikSDKAutoInit {
 public:
  static void Describe(TypeBuilder<OrvikSDK_GameAnalyticsAutoInit, OrvikSDKAutoInit>& type);
  void DoInit(std::function<void()> finish) override;
};

}  // namespace wolf
