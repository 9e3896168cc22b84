#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

// The three outside SDKs that the wrappers drive, as interfaces. A platform port puts its own in with
// Sdks::Use; until then the desktop's stand: they never pretend to have succeeded.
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

// The desktop's attribution: there is no attribution service, so it only keeps what it was given.
class DesktopAttribution : public AttributionSdk {
 public:
  std::string objectName() const override { return "InstallAttribution"; }
  void AddComponent(SceneObject& object) override;
  void Start(const AttributionConfig& config) override;  // Logs that attribution is off.
  std::vector<AttributionConfig> started;
};

// The component that the desktop attribution puts on its object; it does nothing.
class AttributionAgent : public Component {
 public:
  static void Describe(TypeBuilder<AttributionAgent, Component>& type);
};

// The desktop's social login: initialises at once and answers every log-in with an error.
class DesktopSocialLogin : public SocialLoginSdk {
 public:
  static constexpr const char* kUnavailable = "social login is not available on the desktop";
  void Init(std::function<void()> initComplete, std::function<void(bool)> gameShown) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override { return false; }
  std::optional<AccessToken> currentAccessToken() const override { return std::nullopt; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult*)> result) override;
  void LogOut() override {}

 private:
  bool initialized_ = false;
};

// The desktop's analytics: one JSON object per line, {"event", "fields", "time" in Unix milliseconds},
// appended to analytics.jsonl in the save folder.
class DesktopAnalytics : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  void Initialize() override { initialized_ = true; }
  bool isInitialized() const override { return initialized_; }
  bool hasInitializeBeenCalled() const override { return initialized_; }
  void NewDesignEvent(const std::string& eventId, const nlohmann::json& fields) override;

 private:
  bool initialized_ = false;
};

}  // namespace wolf
