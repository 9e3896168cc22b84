#pragma once

#include "engine/scene/component.h"

namespace wolf {

// Makes its object pop in on its first frame: it grows from half size and fades in over 0.3 s, and does
// so again each time the object is enabled later. It gives the object a canvas group when it has none.
class PopupAnim : public Component {
 public:
  static void Describe(TypeBuilder<PopupAnim, Component>& type) { type.Script(); }
  void Start() override;
};

}  // namespace wolf
