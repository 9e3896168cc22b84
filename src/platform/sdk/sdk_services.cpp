/*
 * Keeps the one installed SDK of each kind and hands it out by reference. The desktop versions
 * fill the slots from the start and Replace refuses null, so the accessors can dereference without
 * a test.
 */
#include "platform/sdk/sdk_services.h"

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "platform/sdk/desktop_sdks.h"

namespace wolf {
namespace {

struct Installed {
  std::unique_ptr<AttributionSdk> attribution = std::make_unique<DesktopAttribution>();
  std::unique_ptr<SocialLoginSdk> socialLogin = std::make_unique<DesktopSocialLogin>();
  std::unique_ptr<AnalyticsSdk> analytics = std::make_unique<DesktopAnalytics>();
};

// The check comes first, so a refused call leaves the old SDK in place. A successful one destroys
// the old SDK, and references taken earlier from the accessors dangle; fetch them anew after Use.
template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> sdk) {
  if (!sdk) throw Error("an SDK cannot be replaced by none");
  slot = std::move(sdk);
}

}  // namespace

AttributionSdk& Sdks::attribution() { return *Immortal<Installed>().attribution; }
SocialLoginSdk& Sdks::socialLogin() { return *Immortal<Installed>().socialLogin; }
AnalyticsSdk& Sdks::analytics() { return *Immortal<Installed>().analytics; }
void Sdks::Use(std::unique_ptr<AttributionSdk> sdk) {
  Replace(Immortal<Installed>().attribution, std::move(sdk));
}
void Sdks::Use(std::unique_ptr<SocialLoginSdk> sdk) {
  Replace(Immortal<Installed>().socialLogin, std::move(sdk));
}
void Sdks::Use(std::unique_ptr<AnalyticsSdk> sdk) {
  Replace(Immortal<Installed>().analytics, std::move(sdk));
}

}  // namespace wolf
