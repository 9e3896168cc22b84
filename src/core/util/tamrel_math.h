#pragma once

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace wolf {

// Plane geometry for the ground plane y = h, and helpers between the plane's 2-D and 3-D forms.
class TamrelMath {
 public:
  static float Crossv2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
  // Where the lines pa + s * dira and pb + u * dirb meet. Parallel lines throw.
  static Vector2 InterPoint(Vector2 pa, Vector2 pb, Vector2 dira, Vector2 dirb);
  // Along a ray of unit direction to the plane y = planeHeight. A ray parallel to it throws.
  static float GetPlaneCrossDistance(const Ray& ray, float planeHeight);
  static Vector3 GetPlaneCrossPoint(const Ray& ray, float planeHeight);
  // From the transform's position along relativeDir turned by its rotation and scale.
  static Ray GetTransformRay(const Transform& t, Vector3 relativeDir);
  // The part of the plane y = planeHeight that the camera sees, as (x, z) from the bottom-left view
  // corner's hit, reaching the bottom-right hit's x and the top-right hit's z.
  static Rect GetCameraToPlaneRect(const Camera& camera, float planeHeight);
  static Vector2 V3t2(Vector3 v) { return {v.x, v.z}; }
  static Vector3 V2t3(Vector2 v) { return {v.x, 0, v.y}; }
};

}  // namespace wolf
