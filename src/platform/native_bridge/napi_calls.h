#pragma once

#include <optional>
#include <string>

namespace wolf {

// The static methods of the Java side's class "com.orvik.ane.NAPI", one wrapper each, shared by the
// bridge and the OrvikSDK facade. Each is one AndroidDevTools call; failures pass to the caller.
struct NapiCalls {
  static constexpr const char* kJavaClass = "com.orvik.ane.NAPI";

  static void CopyTextToClipboard(const std::string& text);
  static std::optional<std::string> GetTextFromClipboard();
  // The iOS address is not passed: the Java side is Android's.
  static void JumpToApp(const std::string& androidUri, const std::string& webUrl);
  static void RestartApplication();
  static std::optional<std::string> GetSimOperatorName();
  static int GetDiskFreeSizeMB();
  static std::optional<std::string> GetDeviceId();  // Always for the channel "cb3".
  static std::optional<std::string> GetImei();
  static std::optional<std::string> GetOAID();
  static std::optional<std::string> GetMacAddress();
  static bool IsExistObb();
  static std::optional<std::string> GetLanguage();
  static std::optional<std::string> GetLocale();  // The country.
  static bool IsMoviePlaying();
  static void CheckPermission(const std::string& permission, const std::string& failText);
  static std::optional<std::string> GetMetaDataValue(const std::string& key);
  // The group number is not passed, and the Java side's answer is dropped.
  static void JoinQQGroup(const std::string& key);
  static bool HasNotch();
  static void ReportGEvent(const std::string& key, const std::string& info);
  static std::optional<std::string> GetAndroidId();
  static std::optional<std::string> GetOSVersion();
  static bool InstallAPK(const std::string& path);  // Logs "Start Install APK" and the path first.
  static std::optional<std::string> GetCachePath();
  static void ShareImageWithSystem(const std::string& path, const std::string& title);
  static void StartIntent(const std::string& address);
  static std::optional<std::string> GetCertMD5();
  static void FullScreenRequest();
};

}  // namespace wolf
