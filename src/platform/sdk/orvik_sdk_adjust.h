#pragma once

#include "core/util/singleton_registry.h"

namespace wolf {

// The install-attribution wrapper, on its own object "SDK_Adjust", which outlives the soft restart.
class OrvikSDK_Adjust : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<OrvikSDK_Adjust, Component>& type);
  static constexpr const char* receiver = "SDK_Adjust";

  static OrvikSDK_Adjust& instance() { return SingtonMng::GetMonoDontDestroy<OrvikSDK_Adjust>(); }
  void SingtonInit() override;

  void Init(std::function<void()> finish, const std::string& token);  // InitAdjust, then finish.
  // Starts the SDK in production, quietly, sending in the background too, on a new object carrying
  // the SDK's component. Each call makes another such object.
  void InitAdjust(const std::string& token);
  void Report(const std::string& /*param*/) {}  // Attribution takes no events from the game.
};

}  // namespace wolf
