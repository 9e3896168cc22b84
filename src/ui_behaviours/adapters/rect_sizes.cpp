/*
 * Turns a wanted size into a size delta: 300 under a parent 1000 wide with anchors 0 to 0.25
 * leaves 50.
 */
#include "ui_behaviours/adapters/rect_sizes.h"

#include "engine/scene/transform.h"

namespace wolf {

void SetSizeAlong(RectTransform& rect, int axis, float size) {
  const RectTransform* parent = Cast<RectTransform>(rect.parent().get());
  // Without a rectangular parent the anchors span nothing, and the delta is the size itself.
  const float parentSize = parent ? parent->rect().size()[axis] : 0;
  Vector2 delta = rect.sizeDelta();
  delta[axis] = size - parentSize * (rect.anchorMax()[axis] - rect.anchorMin()[axis]);
  rect.SetSizeDelta(delta);
}

}  // namespace wolf
