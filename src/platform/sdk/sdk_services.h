#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The three outside SDKs that the wrappers drive, as interfaces. A platform port puts its own in with
// Sdks::Use; until then the desktop's stand-ins (desktop_sdks.h) serve, and they never pretend to have
// succeeded.
namespace wolf {

class SceneObject;

// Install attribution.
struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  bool suppressLogging = true;
  bool sendInBackground = true;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  // The object that carries the SDK's component must have this name.
  virtual std::string objectName() const = 0;
  virtual void AddComponent(SceneObject& object) = 0;
  virtual void Start(const AttributionConfig& config) = 0;
};

// Social login.
struct AccessToken {
  std::string userId;
  std::string tokenString;  // A secret: never logged.
};

struct LoginResult {
  std::string error;  // Empty without an error.
  bool cancelled = false;
  std::string rawResult;  // May hold the token: never logged.
};

class SocialLoginSdk {
 public:
  virtual ~SocialLoginSdk() = default;
  virtual void Init(std::function<void()> initComplete, std::function<void(bool gameShown)> gameShown) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isLoggedIn() const = 0;
  virtual std::optional<AccessToken> currentAccessToken() const = 0;
  // The result may be absent: the SDK had no answer.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult*)> result) = 0;
  virtual void LogOut() = 0;
};

// Game analytics.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual bool hasInitializeBeenCalled() const = 0;
  // `fields` is a JSON object of custom fields.
  virtual void NewDesignEvent(const std::string& eventId, const nlohmann::json& fields) = 0;
};

class Sdks {
 public:
  static AttributionSdk& attribution();
  static SocialLoginSdk& socialLogin();
  static AnalyticsSdk& analytics();
  static void Use(std::unique_ptr<AttributionSdk> sdk);
  static void Use(std::unique_ptr<SocialLoginSdk> sdk);
  static void Use(std::unique_ptr<AnalyticsSdk> sdk);
};

}  // namespace wolf
