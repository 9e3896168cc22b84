/*
 * Offers one component to scripts and hands its calls to NapiCalls with almost no logic of its
 * own. Describe binds the script names to the member functions, and a script reaches the shared
 * object through the static property instance. Results come back as NapiCalls returns them, and no
 * method here keeps state between calls.
 */
#include "platform/native_bridge/orvik_sdk.h"

#include "engine/types/type_builder.h"
#include "platform/native_bridge/napi_calls.h"

namespace wolf {
namespace {
// Nothing refers to this object by name; it exists for what its constructor does during static
// initialization.
const RegisterTypes<OrvikSDK> kTypes;
}

void OrvikSDK::Describe(TypeBuilder<OrvikSDK, Component>& type) {
  // Hands out a pointer, so scripts work on the shared object itself; SingtonMng is asked when the
  // property is read, not when it is described.
  type.StaticProperty("instance", [] { return &instance(); })
      .Method("SingtonInit", &OrvikSDK::SingtonInit)
      .Method("CopyTextToClipboard", &OrvikSDK::CopyTextToClipboard)
      .Method("JumpToApp", &OrvikSDK::JumpToApp)
      .Method("RestartApplication", &OrvikSDK::RestartApplication)
      .Method("CheckPermission", &OrvikSDK::CheckPermission)
      .Method("GetMetaDataValue", &OrvikSDK::GetMetaDataValue)
      .Method("JoinQQGroup", &OrvikSDK::JoinQQGroup)
      .Method("GetOSVersion", &OrvikSDK::GetOSVersion)
      .Method("InstallAPK", &OrvikSDK::InstallAPK)
      .Method("GetCachePath", &OrvikSDK::GetCachePath)
      .Method("ShareImageWithSystem", &OrvikSDK::ShareImageWithSystem)
      .Method("FullScreenRequest", &OrvikSDK::FullScreenRequest);
}

void OrvikSDK::SingtonInit() { object().SetName(receiver); }

void OrvikSDK::CopyTextToClipboard(const std::string& text) { NapiCalls::CopyTextToClipboard(text); }
// The second argument is accepted but not passed on, so callers still give three strings.
void OrvikSDK::JumpToApp(const std::string& androidUri, const std::string&, const std::string& webUrl) {
  NapiCalls::JumpToApp(androidUri, webUrl);
}
void OrvikSDK::RestartApplication() { NapiCalls::RestartApplication(); }
void OrvikSDK::CheckPermission(const std::string& permission, const std::string& failText) {
  NapiCalls::CheckPermission(permission, failText);
}
// An empty optional passes through unchanged, so a caller must test for it before using the text.
std::optional<std::string> OrvikSDK::GetMetaDataValue(const std::string& key) {
  return NapiCalls::GetMetaDataValue(key);
}
// The first argument is ignored; the key alone selects the group.
void OrvikSDK::JoinQQGroup(const std::string&, const std::string& key) { NapiCalls::JoinQQGroup(key); }
std::optional<std::string> OrvikSDK::GetOSVersion() { return NapiCalls::GetOSVersion(); }
bool OrvikSDK::InstallAPK(const std::string& path) { return NapiCalls::InstallAPK(path); }
std::optional<std::string> OrvikSDK::GetCachePath() { return NapiCalls::GetCachePath(); }
void OrvikSDK::ShareImageWithSystem(const std::string& path, const std::string& title) {
  NapiCalls::ShareImageWithSystem(path, title);
}
void OrvikSDK::FullScreenRequest() { NapiCalls::FullScreenRequest(); }

}  // namespace wolf
