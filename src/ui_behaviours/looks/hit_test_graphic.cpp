/*
 * Narrows an invisible graphic's hit area to a quadrilateral: Raycast converts the screen point to
 * local space, tests it with Contains, then asks the base graphic, and a hit needs all three to
 * succeed.
 */
#include "ui_behaviours/looks/hit_test_graphic.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<TGUICHittest> kTypes;

// The cross product of s to e and s to p: its sign tells on which side of the line p lies, and 0
// means on it.
float Side(Vector2 s, Vector2 e, Vector2 p) { return (e.x - s.x) * (p.y - s.y) - (p.x - s.x) * (e.y - s.y); }

}  // namespace

void TGUICHittest::Describe(TypeBuilder<TGUICHittest, TEmptyGraphic>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("a", &TGUICHittest::a, kBoth)
      .Field("b", &TGUICHittest::b, kBoth)
      .Field("c", &TGUICHittest::c, kBoth)
      .Field("d", &TGUICHittest::d, kBoth)
      .Method("Raycast", [](TGUICHittest& self, Vector2 point, const Camera* camera) {
        return self.Raycast(point, camera);
      });
}

bool TGUICHittest::Contains(Vector2 p) const {
  // With the default corners, the origin gives 20000 for all four sides and is inside; (150, 0)
  // gives -10000 for b to c but 20000 for a to b, so it misses.
  const float sides[] = {Side(d, a, p), Side(a, b, p), Side(b, c, p), Side(c, d, p)};
  const bool positive = sides[0] > 0 && sides[1] > 0 && sides[2] > 0 && sides[3] > 0;
  const bool negative = sides[0] < 0 && sides[1] < 0 && sides[2] < 0 && sides[3] < 0;
  return positive || negative;
}

bool TGUICHittest::Raycast(Vector2 screenPoint, const Camera* camera) {
  const Ref<RectTransform> rect = object().rectTransform();
  if (!rect) return false;
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera);
  return local && Contains(*local) && TEmptyGraphic::Raycast(screenPoint, camera);
}

}  // namespace wolf
