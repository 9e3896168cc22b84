#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/types/type_info.h"

namespace wolf {

class Camera;
class RectTransform;

// Screen points and rectangles. The camera is the canvas's event camera: null for an overlay, whose
// world units are the screen's pixels.
struct RectTransformUtility {
  static void Describe(TypeBuilder<RectTransformUtility>& type);
  // Where the screen point's ray meets the rectangle's plane; none when it runs along the plane.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                   const Camera* camera);
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                                   const Camera* camera);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace wolf
