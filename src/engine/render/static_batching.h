#pragma once

#include "engine/scene/component.h"

namespace wolf {

class SceneObject;

// Merges the mesh renderers below a root, per material, into a few large meshes in world space, which
// draw in one call each. The merged renderers stop drawing on their own; they must not move afterwards.
class StaticBatching {
 public:
  static void Describe(TypeBuilder<StaticBatching>& type);
  // Returns the number of batches made. Renderers already batched, skinned or with more than one
  // sub-mesh, a property block or a lightmap keep drawing alone.
  static int Combine(SceneObject& root);
};

// Combines its object's tree when it starts: scenery content puts one on its root.
class StaticBatchRoot : public Component {
 public:
  static void Describe(TypeBuilder<StaticBatchRoot, Component>& type);
  void Start() override;
};

}  // namespace wolf
