/*
 * Starts install attribution through the SDK that Sdks::attribution() supplies, on a scene object
 * made for it.
 */
#include "platform/sdk/orvik_sdk_adjust.h"

#include "engine/types/type_builder.h"
#include "platform/sdk/sdk_services.h"

namespace wolf {
namespace {
const RegisterTypes<OrvikSDK_Adjust> kTypes;
}

void OrvikSDK_Adjust::Describe(TypeBuilder<OrvikSDK_Adjust, Component>& type) {
  type.StaticProperty("instance", [] { return &instance(); })
      .Method("SingtonInit", &OrvikSDK_Adjust::SingtonInit)
      .Method("Init", &OrvikSDK_Adjust::Init)
      .Method("Report", &OrvikSDK_Adjust::Report);
}

void OrvikSDK_Adjust::SingtonInit() { object().SetName(receiver); }

void OrvikSDK_Adjust::Init(std::function<void()> finish, const std::string& token) {
  // Runs to its end first: if it throws, `finish` is never called.
  InitAdjust(token);
  if (finish) finish();
}

void OrvikSDK_Adjust::InitAdjust(const std::string& token) {
  AttributionSdk& sdk = Sdks::attribution();
  const AttributionConfig config{.appToken = token};
  const Ref<SceneObject> carrier = SceneObject::Create(sdk.objectName());
  // The carrier must outlast scene loads, or the SDK's component would go with the scene that was
  // current at start-up.
  DontDestroyOnLoad(*carrier);
  sdk.AddComponent(*carrier);
  sdk.Start(config);
}

}  // namespace wolf
