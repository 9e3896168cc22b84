#pragma once

#include "core/util/singleton_registry.h"

namespace wolf {

// The host of routines for services that have no scene object of their own. Its routines end when the
// soft restart destroys the registry.
class YieldHelper : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<YieldHelper, Component>& type);
  static YieldHelper& instance() { return SingtonMng::GetMono<YieldHelper>(); }

  // Runs the first step now, on the host.
  static RoutineHandle StartYield(Routine routine);
  static void StopYield(const RoutineHandle& routine);  // Ignores null.

  void SingtonInit() override {}
};

}  // namespace wolf
