#pragma once

#include "engine/scene/component.h"

namespace wolf {

// Marks the root of a template copy for tools that relate objects to their template; it holds nothing.
class TamrelPrefabRelative : public Component {
 public:
  static void Describe(TypeBuilder<TamrelPrefabRelative, Component>& type);
};

}  // namespace wolf
