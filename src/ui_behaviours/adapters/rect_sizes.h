#pragma once

namespace wolf {

class RectTransform;

// Sets the size along one axis (0 is x, 1 is y) with the rectangle's current anchors.
void SetSizeAlong(RectTransform& rect, int axis, float size);

}  // namespace wolf
