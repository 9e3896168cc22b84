/*
 * Runs the start-up initialisers, which are assets loaded from one folder, and calls one
 * completion when all have reported. Init starts them in ascending `order` but does not wait for
 * one before starting the next. Each gets its own callback, and these share a countdown whose last
 * report runs the completion. An initialiser that throws is logged and still counted, so it cannot
 * hold up the rest.
 */
#include "platform/sdk/orvik_sdk_auto_init.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/base/build_settings.h"
#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "platform/sdk/orvik_sdk_adjust.h"
#include "platform/sdk/orvik_sdk_facebook.h"
#include "platform/sdk/orvik_sdk_game_analytics.h"
#include "platform/sdk/sdk_services.h"

namespace wolf {
namespace {

const RegisterTypes<OrvikSDKAutoInit, OrvikSDK_AdjustAutoInit, OrvikSDK_FaceBookAutoInit,
                    OrvikSDK_GameAnalyticsAutoInit>
    kTypes;

// Shared by the callbacks of one Init call, which keep it alive for initialisers that report after
// Init has returned. The count is a plain integer, so reports must not race on different threads.
struct Pending {
  std::size_t count;
  std::function<void()> finish;
};

// The completion is the caller's work, not the last initialiser's: its failure is reported as its own
// and never reaches the catch that blames an initialiser.
void Complete(const std::function<void()>& finish) {
  if (!finish) return;
  try {
    finish();
  } catch (const std::exception& error) {
    Log::Error("the start-up's completion failed: {}", error.what());
  }
}

}  // namespace

void OrvikSDKAutoInit::Describe(TypeBuilder<OrvikSDKAutoInit, Asset>& type) {
  type.Field("order", &OrvikSDKAutoInit::order, kAuthored);
}

void OrvikSDKAutoInit::Init(std::function<void()> finish) {
  std::vector<Ref<OrvikSDKAutoInit>> assets = Resources::LoadAll<OrvikSDKAutoInit>(kFolder);
  // Stable, so assets of equal `order` keep the sequence in which they were loaded.
  std::stable_sort(assets.begin(), assets.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
  // Without assets no callback would ever run the completion.
  if (assets.empty()) return Complete(finish);
  const auto pending = std::make_shared<Pending>(Pending{assets.size(), std::move(finish)});
  for (const Ref<OrvikSDKAutoInit>& asset : assets) {
    const std::string text = asset->ToText();
    Log::Info("[SDK Init]" + text);
    // One flag per asset. With two assets, a first one that reported twice would otherwise take
    // the count from 2 to 0 and complete before the second had started.
    const auto reported = std::make_shared<bool>(false);
    const auto done = [pending, reported, text] {
      if (*reported) return Log::Error("{} reported its start twice; the second report is ignored", text);
      *reported = true;
      if (--pending->count == 0) Complete(pending->finish);
    };
    try {
      asset->DoInit(done);
    } catch (const std::exception& error) {
      Log::Error("{} failed to start: {}", text, error.what());
      // Counts a failed initialiser as finished, unless it had reported before it threw.
      if (!*reported) done();
    }
  }
}

// Reports at once, so an asset type that does not override this never delays the completion.
void OrvikSDKAutoInit::DoInit(std::function<void()> finish) {
  if (finish) finish();
}

std::string OrvikSDKAutoInit::ToText() const {
  // Resources are named by their path; the asset's own name is the last part.
  const std::string_view path = name();
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name; "a/b"
  // gives "b".
  return fmt::format("{} ({})", path.substr(path.rfind('/') + 1), type().name);
}

OrvikSDK_AdjustAutoInit::OrvikSDK_AdjustAutoInit()
    : ANDROID_APP_TOKEN(build_settings::kAttributionAndroidToken),
      IOS_APP_TOKEN(build_settings::kAttributionIosToken) {}

void OrvikSDK_AdjustAutoInit::Describe(TypeBuilder<OrvikSDK_AdjustAutoInit, OrvikSDKAutoInit>& type) {
  type.Field("ANDROID_APP_TOKEN", &OrvikSDK_AdjustAutoInit::ANDROID_APP_TOKEN, kAuthored)
      .Field("IOS_APP_TOKEN", &OrvikSDK_AdjustAutoInit::IOS_APP_TOKEN, kAuthored);
}

void OrvikSDK_AdjustAutoInit::DoInit(std::function<void()> finish) {
  OrvikSDK_Adjust::instance().InitAdjust(ANDROID_APP_TOKEN);
  if (finish) finish();
}

void OrvikSDK_FaceBookAutoInit::Describe(TypeBuilder<OrvikSDK_FaceBookAutoInit, OrvikSDKAutoInit>&) {}

void OrvikSDK_FaceBookAutoInit::DoInit(std::function<void()> finish) {
  OrvikSDK_Facebook::Init();
  if (finish) finish();
}

void OrvikSDK_GameAnalyticsAutoInit::Describe(
    TypeBuilder<OrvikSDK_GameAnalyticsAutoInit, OrvikSDKAutoInit>&) {}

void OrvikSDK_GameAnalyticsAutoInit::DoInit(std::function<void()> finish) {
  OrvikSDK_GameAnalytics::instance();
  Sdks::analytics().Initialize();
  if (finish) finish();
}

}  // namespace wolf
