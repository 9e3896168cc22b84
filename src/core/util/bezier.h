#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/types/object.h"

namespace wolf {

// A straight line (two points) or a quadratic curve (three), evaluated at t; t is not clamped.
class Bezier : public Object {
 public:
  static void Describe(TypeBuilder<Bezier, Object>& type);
  static constexpr int step = 100;  // Segments of the length measurement.

  Bezier(Vector3 p0, Vector3 p1) : p0(p0), p1(p1), powType(2) {}
  Bezier(Vector3 p0, Vector3 p1, Vector3 p2) : p0(p0), p1(p1), p2(p2), powType(3) {}

  Vector3 GetPointAtTime(float t) const;
  // A line's direction; for a curve the unit chord from t to min(t + 0.0001, 1), zero at t >= 1.
  Vector3 GetDir(float t) const;
  // A line's length; a curve's as 100 chords.
  void CalLenth();

  Vector3 p0, p1, p2;
  float length = 0;
  int powType;  // The number of control points: 2 or 3.
};

// Curves joined end to end and walked by length: t = 0.5 is halfway along the whole chain.
class BezierGroup : public Object {
 public:
  static void Describe(TypeBuilder<BezierGroup, Object>& type);

  // A line whose points coincide is left out.
  void AddBezier(Bezier& bezier);
  void CalLenth();
  // These need at least one curve, and CalLenth to have run; past the end: the last curve's end.
  Vector3 GetPointAtTime(float t) const;
  Vector3 GetDir(float t) const;

  std::vector<Ref<Bezier>> beziers;
  float length = 0;
};

}  // namespace wolf
