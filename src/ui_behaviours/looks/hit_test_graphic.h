#pragma once

#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// An invisible graphic whose hits are limited to the convex quadrilateral a, b, c, d (local points of
// its rectangle, either winding). A point on an edge misses.
class TGUICHittest : public TEmptyGraphic {
 public:
  static void Describe(TypeBuilder<TGUICHittest, TEmptyGraphic>& type);
  bool Raycast(Vector2 screenPoint, const Camera* camera) override;
  bool Contains(Vector2 local) const;

  Vector2 a{-100, -100};
  Vector2 b{100, -100};
  Vector2 c{100, 100};
  Vector2 d{-100, 100};
};

}  // namespace wolf
