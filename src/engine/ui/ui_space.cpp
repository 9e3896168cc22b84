/*
 * Converts between screen points, world points and a rectangle's own coordinates. Containment asks
 * for the local point, which asks for the world point where the screen point's ray meets the
 * rectangle's plane. Where there is no such point, the empty result passes up the chain and
 * containment answers false.
 */
#include "engine/ui/ui_space.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<RectTransformUtility> kTypes{TypeGroup::kEngineUi};
}

void RectTransformUtility::Describe(TypeBuilder<RectTransformUtility>& type) {
  // Scripts get nil where there is no point.
  type.Function("ScreenPointToLocalPointInRectangle",
                [](const RectTransform& rect, Vector2 screen, Camera* camera) {
                  return ScreenPointToLocalPointInRectangle(rect, screen, camera);
                })
      .Function("ScreenPointToWorldPointInRectangle",
                [](const RectTransform& rect, Vector2 screen, Camera* camera) {
                  return ScreenPointToWorldPointInRectangle(rect, screen, camera);
                })
      .Function("RectangleContainsScreenPoint",
                [](const RectTransform& rect, Vector2 screen, Camera* camera) {
                  return RectangleContainsScreenPoint(rect, screen, camera);
                })
      .Function("WorldToScreenPoint",
                [](Camera* camera, const Vector3& world) { return WorldToScreenPoint(camera, world); });
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screen,
                                                                                const Camera* camera) {
  const Vector3 normal = rect.rotation() * kForward;
  const Vector3 point = rect.position();
  // Without a camera the ray starts at the screen point itself, set back 1000 units from the
  // rectangle's z, and runs along kForward. For an unrotated rectangle at (100, 50, 0), screen
  // point (130, 70) lands on (130, 70, 0).
  Ray ray = camera ? camera->ScreenPointToRay({screen, 0}) : Ray{{screen, point.z - 1000}, kForward};
  const float facing = glm::dot(ray.direction, normal);
  // facing nears zero as the ray turns parallel to the plane, and dividing by it would throw the
  // point off towards infinity.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float distance = glm::dot(point - ray.origin, normal) / facing;
  return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screen,
                                                                                const Camera* camera) {
  const auto world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
  if (!world) return std::nullopt;
  // The point lies on the plane through the rectangle's position, so its local z is about zero and
  // can be dropped.
  return Vector2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
  const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
  if (!local) return false;
  // This is in the same local space as the point, so rotation and scale need no handling here.
  // With x -50 and width 100, a local x of 50 still hits and 51 misses.
  const Rect r = rect.rect();
  // Both edges count, so that a point on the border of two rectangles hits the upper one.
  return local->x >= r.x && local->y >= r.y && local->x <= r.x + r.width && local->y <= r.y + r.height;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

}  // namespace wolf
