#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class Material;

// Keeps the wolf in view: late in each frame it tells the scenery's material where the wolf's body is,
// and the material leaves out what stands between the drawing camera and it, within `radius` of the
// line (see the shader "Scenery"). Whichever camera draws, the main one or the ambush's, sees the wolf.
class ClearSight : public Component {
 public:
  static void Describe(TypeBuilder<ClearSight, Component>& type);
  Ref<Transform> target;
  Ref<Material> material;
  float radius = 1.6f;  // Units round the line from the camera.
  float height = 0.8f;  // Of the body above the target's feet.
  void LateUpdate() override;
  void OnDisable() override;  // The scenery then hides nothing less.
};

}  // namespace wolf
