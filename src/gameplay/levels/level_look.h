#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

// A level's light and air: its ambient colour and distance fog, set while it is active.
class LevelLook : public Component {
 public:
  static void Describe(TypeBuilder<LevelLook, Component>& type);
  Color ambientLight{0.4f, 0.4f, 0.45f, 1};
  bool fog = true;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 20;
  float fogEndDistance = 80;
  void OnEnable() override;
};

}  // namespace wolf
