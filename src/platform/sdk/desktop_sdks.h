#pragma once

#include "engine/scene/component.h"
#include "platform/sdk/sdk_services.h"

// The desktop's stand-ins for the outside SDKs, installed until a port puts its own in.
namespace wolf {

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
