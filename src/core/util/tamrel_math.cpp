/*
 * Intersects lines and rays with each other and with horizontal planes. The camera rectangle
 * builds on the rest: each view corner becomes a world ray, which is then cut with the plane.
 */
#include "core/util/tamrel_math.h"

#include "engine/base/error.h"

namespace wolf {

Vector2 TamrelMath::InterPoint(Vector2 pa, Vector2 pb, Vector2 dira, Vector2 dirb) {
  const float cross = Crossv2(dira, dirb);
  if (cross == 0) throw Error("parallel lines do not meet");
  // Crossing pa + s * dira = pb + u * dirb with dirb removes u and leaves s. With pa (0, 0), dira
  // (1, 0), pb (2, -1) and dirb (0, 1), s is 2 / 1 and the point is (2, 0).
  return pa + dira * (Crossv2(dirb, pa - pb) / cross);
}

float TamrelMath::GetPlaneCrossDistance(const Ray& ray, float planeHeight) {
  if (ray.direction.y == 0) throw Error("a ray parallel to the plane does not reach it");
  // Negative when the plane lies behind the origin. From height 10 with direction.y -0.5, the
  // plane at 0 is 20 away.
  return (planeHeight - ray.origin.y) / ray.direction.y;
}

Vector3 TamrelMath::GetPlaneCrossPoint(const Ray& ray, float planeHeight) {
  return ray.GetPoint(GetPlaneCrossDistance(ray, planeHeight));
}

Ray TamrelMath::GetTransformRay(const Transform& t, Vector3 relativeDir) {
  // The w of 0 keeps the transform's translation out of the direction.
  const Vector3 direction = Vector3(t.localToWorld() * Vector4(relativeDir, 0));
  return {t.position(), Normalized(direction)};
}

Rect TamrelMath::GetCameraToPlaneRect(const Camera& camera, float planeHeight) {
  constexpr float kRadiansPerDegree = 0.017453292f;
  // Half the view's height at distance 1: a field of view of 90 degrees gives 1.
  const float a = std::tan(camera.fieldOfView * 0.5f * kRadiansPerDegree);
  const float across = a * camera.aspect();
  const auto hit = [&](float x, float y) {
    return GetPlaneCrossPoint(GetTransformRay(camera.transform(), Normalized(Vector3(x, y, 1))), planeHeight);
  };
  const Vector3 topRight = hit(across, a), bottomRight = hit(across, -a), bottomLeft = hit(-across, -a);
  return {bottomLeft.x, bottomLeft.z, bottomRight.x - bottomLeft.x, topRight.z - bottomLeft.z};
}

}  // namespace wolf
