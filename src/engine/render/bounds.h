#pragma once

#include <array>

#include "engine/base/math.h"
#include "engine/types/object.h"

namespace wolf {

// An axis-aligned box.
struct Bounds {
  static void Describe(TypeBuilder<Bounds>& type);

  Vector3 center;
  Vector3 extents;  // Half the size; never negative.

  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  void Encapsulate(const Vector3& point);
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // The box around this one carried through `matrix`.
  Bounds Transformed(const Matrix4& matrix) const;
  bool operator==(const Bounds&) const = default;
};

// The six planes of a view volume, for culling; each keeps the inside at positive distance.
struct Frustum {
  explicit Frustum(const Matrix4& viewProjection);
  bool Intersects(const Bounds& bounds) const;

  std::array<Vector4, 6> planes;
};

}  // namespace wolf
