#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace wolf {

// Hands the end of an engine animation clip to a script: clips call FinishCallback as an event at their
// end, and it calls finishedCallBack, when one is set.
class ClipAnimation : public Component {
 public:
  using Callback = std::function<void(ClipAnimation*)>;
  static void Describe(TypeBuilder<ClipAnimation, Component>& type);

  void FinishCallback();

  Callback finishedCallBack;
};

}  // namespace wolf
