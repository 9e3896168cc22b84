#pragma once

#include "core/util/singleton_registry.h"

namespace wolf {

// The registry's facade over the Java side's class, for scripts: OrvikSDK.instance:GetCachePath().
// Each method is the NapiCalls wrapper of the same name; the start-up asks for full screen first.
class OrvikSDK : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<OrvikSDK, Component>& type);
  static constexpr const char* java_class = "com.orvik.ane.NAPI";
  static constexpr const char* receiver = "OrvikSDK";

  static OrvikSDK& instance() { return SingtonMng::GetMono<OrvikSDK>(); }
  void SingtonInit() override;  // Names its object "OrvikSDK".

  void CopyTextToClipboard(const std::string& text);
  void JumpToApp(const std::string& androidUri, const std::string& iosUri, const std::string& webUrl);
  void RestartApplication();
  void CheckPermission(const std::string& permission, const std::string& failText);
  std::optional<std::string> GetMetaDataValue(const std::string& key);
  void JoinQQGroup(const std::string& groupUin, const std::string& key);
  std::optional<std::string> GetOSVersion();
  bool InstallAPK(const std::string& path);
  std::optional<std::string> GetCachePath();
  void ShareImageWithSystem(const std::string& path, const std::string& title);
  void FullScreenRequest();
};

}  // namespace wolf
