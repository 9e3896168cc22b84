#pragma once

#include "engine/scene/component.h"

namespace wolf {

class SceneObject;

// Gives every renderer of a tree one sorting order, and the tree's effect placeholders too, so that
// effects made later take it.
class SetRendererQueue : public Component {
 public:
  static void Describe(TypeBuilder<SetRendererQueue, Component>& type);

  // Inactive parts of the tree included.
  static void SetOrder(SceneObject& o, int order);

  void Wake() override;

  int sortingOrder = -1;  // -1: nothing is set when it wakes.
};

}  // namespace wolf
