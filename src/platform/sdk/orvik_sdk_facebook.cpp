/*
 * Bridges game code and the social-login SDK behind Sdks::socialLogin. Login keeps two callbacks
 * in static members and sends the request; the SDK's answer comes back through HandleResult, which
 * calls at most one of them. There is a single pair, so a second Login replaces the callbacks of
 * one still waiting. The SDK is looked up afresh in each call, so one put in with Sdks::Use serves
 * from then on.
 */
#include "platform/sdk/orvik_sdk_facebook.h"

#include "engine/base/log.h"
#include "engine/types/type_builder.h"
#include "platform/sdk/sdk_services.h"

namespace wolf {
namespace {

const RegisterTypes<OrvikSDK_Facebook> kTypes;

void Fail(const std::string& reason) {
  if (OrvikSDK_Facebook::loginFailAction) OrvikSDK_Facebook::loginFailAction(reason);
}

const char* TrueOrFalse(bool flag) { return flag ? "True" : "False"; }

}  // namespace

void OrvikSDK_Facebook::Describe(TypeBuilder<OrvikSDK_Facebook, Object>& type) {
  type.Constructor<>()
      .Function("Init", &OrvikSDK_Facebook::Init)
      .Function("Login", &OrvikSDK_Facebook::Login)
      .Function("Logout", &OrvikSDK_Facebook::Logout)
      .Function("GetFBUserId", &OrvikSDK_Facebook::GetFBUserId)
      .Function("IsLogin", &OrvikSDK_Facebook::IsLogin);
}

void OrvikSDK_Facebook::Init() {
  const auto initComplete = [] {
    const SocialLoginSdk& sdk = Sdks::socialLogin();
    Log::Info("OnInitCompleteCalled IsLoggedIn='{}' IsInitialized='{}'", TrueOrFalse(sdk.isLoggedIn()),
              TrueOrFalse(sdk.isInitialized()));
    // The token itself is a secret; that there is one is all the log may say.
    if (sdk.currentAccessToken()) Log::Info("a current access token exists");
  };
  const auto gameShown = [](bool shown) { Log::Info(std::string("Is game shown: ") + TrueOrFalse(shown)); };
  Sdks::socialLogin().Init(initComplete, gameShown);
}

void OrvikSDK_Facebook::Login(std::function<void(std::string)> success,
                              std::function<void(std::string)> failed) {
  // Stored before the request goes out, since the SDK may answer within that very call.
  loginSuccAction = std::move(success);
  loginFailAction = std::move(failed);
  Sdks::socialLogin().LogInWithReadPermissions({"public_profile", "email", "user_friends"}, &HandleResult);
}

// The first test that matches decides. A result with both an error and `cancelled` fails with the
// error text; one that is only cancelled fails with its raw result, even an empty one.
void OrvikSDK_Facebook::HandleResult(const LoginResult* result) {
  if (!result) {
    Log::Info("Null Response\n");
    return Fail("Null Response");
  }
  // Kept ahead of the tests, so failed and cancelled answers are recorded too; an absent result
  // leaves the former value.
  lastResponse = result->rawResult;
  if (!result->error.empty()) return Fail(result->error);
  if (result->cancelled) return Fail(result->rawResult);
  if (result->rawResult.empty()) return Fail("Empty Response");
  if (loginSuccAction) loginSuccAction(result->rawResult);
}

void OrvikSDK_Facebook::Logout() { Sdks::socialLogin().LogOut(); }

std::optional<std::string> OrvikSDK_Facebook::GetFBUserId() {
  const SocialLoginSdk& sdk = Sdks::socialLogin();
  const auto token = sdk.currentAccessToken();
  if (!sdk.isLoggedIn() || !token) return std::nullopt;
  return token->userId;
}

bool OrvikSDK_Facebook::IsLogin() { return Sdks::socialLogin().isLoggedIn(); }

}  // namespace wolf
