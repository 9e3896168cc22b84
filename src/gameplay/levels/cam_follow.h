#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

// The camera rig: follows its target late in each frame, turned by `rotationOffset` degrees of yaw, with
// the camera pivot `trans` at `posOffset`.
class CCamFollow : public Component {
 public:
  static void Describe(TypeBuilder<CCamFollow, Component>& type);
  Ref<Transform> target;
  float rotationOffset = 0;
  Vector3 posOffset{0};
  Ref<Transform> trans;
  void LateUpdate() override;
};

}  // namespace wolf
