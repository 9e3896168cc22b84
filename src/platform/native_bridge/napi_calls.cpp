#include "platform/native_bridge/napi_calls.h"

#include "engine/base/log.h"
#include "platform/native_bridge/android_dev_tools.h"

namespace wolf {
namespace {

using Args = std::vector<JavaValue>;

void Call(const char* method, const Args& args = {}) {
  AndroidDevTools::CallJavaStatic(NapiCalls::kJavaClass, method, args);
}
bool CallBool(const char* method, const Args& args = {}) {
  return AndroidDevTools::CallJavaStaticBool(NapiCalls::kJavaClass, method, args);
}
std::optional<std::string> CallString(const char* method, const Args& args = {}) {
  return AndroidDevTools::CallJavaStaticString(NapiCalls::kJavaClass, method, args);
}

}  // namespace

void NapiCalls::CopyTextToClipboard(const std::string& text) { Call("copyTextToClipboard", {text}); }
std::optional<std::string> NapiCalls::GetTextFromClipboard() { return CallString("getTextFromClipboard"); }
void NapiCalls::JumpToApp(const std::string& androidUri, const std::string& webUrl) {
  Call("jumpToApp", {androidUri, webUrl});
}
void NapiCalls::RestartApplication() { Call("restartApplication"); }
std::optional<std::string> NapiCalls::GetSimOperatorName() { return CallString("getSimOperatorName"); }
int NapiCalls::GetDiskFreeSizeMB() {
  return AndroidDevTools::CallJavaStaticInt(kJavaClass, "getDiskFreeSizeMB");
}
std::optional<std::string> NapiCalls::GetDeviceId() {
  return CallString("getDeviceId", {std::string("cb3")});
}
std::optional<std::string> NapiCalls::GetImei() { return CallString("getImei"); }
std::optional<std::string> NapiCalls::GetOAID() { return CallString("getOAID"); }
std::optional<std::string> NapiCalls::GetMacAddress() { return CallString("getMacAddress"); }
bool NapiCalls::IsExistObb() { return CallBool("isExistObb"); }
std::optional<std::string> NapiCalls::GetLanguage() { return CallString("getLanguage"); }
std::optional<std::string> NapiCalls::GetLocale() { return CallString("getCountry"); }
bool NapiCalls::IsMoviePlaying() { return CallBool("isMoviePlaying"); }
void NapiCalls::CheckPermission(const std::string& permission, const std::string& failText) {
  Call("checkPermission", {permission, failText});
}
std::optional<std::string> NapiCalls::GetMetaDataValue(const std::string& key) {
  return CallString("getMetaDataValue", {key});
}
void NapiCalls::JoinQQGroup(const std::string& key) { CallBool("joinQQGroup", {key}); }
bool NapiCalls::HasNotch() { return CallBool("hasNotch"); }
void NapiCalls::ReportGEvent(const std::string& key, const std::string& info) {
  Call("reportGEvent", {key, info});
}
std::optional<std::string> NapiCalls::GetAndroidId() { return CallString("getAndroidId"); }
std::optional<std::string> NapiCalls::GetOSVersion() { return CallString("getOSVersion"); }
bool NapiCalls::InstallAPK(const std::string& path) {
  Log::Info("Start Install APK" + path);
  return CallBool("installApp", {path});
}
std::optional<std::string> NapiCalls::GetCachePath() { return CallString("getCachePath"); }
void NapiCalls::ShareImageWithSystem(const std::string& path, const std::string& title) {
  Call("shareImageWithSystem", {path, title});
}
void NapiCalls::StartIntent(const std::string& address) { Call("StartIntent", {address}); }
std::optional<std::string> NapiCalls::GetCertMD5() { return CallString("getSignMd5Str"); }
void NapiCalls::FullScreenRequest() { Call("FullScreenRequest"); }

}  // namespace wolf
