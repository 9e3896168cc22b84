/*
 * Gives boxes their containment, overlap and transform arithmetic, and turns a view-projection
 * matrix into six planes that camera drawing tests renderer boxes against.
 */
#include "engine/render/bounds.h"

#include "engine/types/type_builder.h"

namespace wolf {

void Bounds::Describe(TypeBuilder<Bounds>& type) {
  type.Field("center", &Bounds::center, kAuthored | kScript)
      .Field("extents", &Bounds::extents, kAuthored | kScript)
      .Property("size", &Bounds::size)
      .Property("min", &Bounds::min)
      .Property("max", &Bounds::max)
      .Method("Contains", &Bounds::Contains)
      .Method("Intersects", &Bounds::Intersects);
}

void Bounds::Encapsulate(const Vector3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

bool Bounds::Contains(const Vector3& point) const {
  return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
}

// Boxes that only touch count as meeting: on an axis with centres 0 and 3 and extents 1 and 2, the
// test is 3 <= 3.
bool Bounds::Intersects(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  // The extents of the box along each world axis are the absolute sums of its rotated axes.
  const Vector3 center3 = matrix * Vector4(center, 1);
  const glm::mat3 absolute(glm::abs(Vector3(matrix[0])), glm::abs(Vector3(matrix[1])),
                           glm::abs(Vector3(matrix[2])));
  return {center3, absolute * extents};
}

Frustum::Frustum(const Matrix4& m) {
  const glm::mat4 t = glm::transpose(m);
  // In clip space the inside is -w <= x, y, z <= w, so each plane is the last row plus or minus
  // another. The transpose turns glm's columns into rows.
  planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vector4& plane : planes) plane /= std::max(glm::length(Vector3(plane)), 1e-20f);
}

bool Frustum::Intersects(const Bounds& bounds) const {
  for (const Vector4& plane : planes) {
    const Vector3 normal(plane);
    // The farthest the box extends along the normal. Only a box wholly behind one plane is
    // rejected, so one outside near a corner can still pass.
    const float reach = glm::dot(glm::abs(normal), bounds.extents);
    if (glm::dot(normal, bounds.center) + plane.w + reach < 0) return false;
  }
  return true;
}

}  // namespace wolf
