#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/types/object.h"

namespace wolf {

struct LoginResult;

// The social-login wrapper: static operations over the SDK of Sdks::socialLogin. The callbacks of the
// last Login stay until the next. Access tokens and login results are never logged.
class OrvikSDK_Facebook : public Object {
 public:
  static void Describe(TypeBuilder<OrvikSDK_Facebook, Object>& type);

  // Initialises the SDK; its reports go to the plain log.
  static void Init();
  // Logs in with "public_profile", "email" and "user_friends". `success` receives the raw result,
  // `failed` the reason.
  static void Login(std::function<void(std::string)> success, std::function<void(std::string)> failed);
  static void Logout();
  static std::optional<std::string> GetFBUserId();  // Nothing while logged out.
  static bool IsLogin();

  static inline std::function<void(std::string)> loginSuccAction, loginFailAction;
  static inline std::string lastResponse;  // The last raw result; empty at first.

  // The SDK's answer to Login.
  static void HandleResult(const LoginResult* result);
};

}  // namespace wolf
