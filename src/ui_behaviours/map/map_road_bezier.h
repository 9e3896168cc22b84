#pragma once

#include <array>

#include "engine/base/curve.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// A road drawn as a textured ribbon along the cubic Bezier curve p1..p4 (local points), sampled every
// `smoothDelta` of the curve's parameter. The texture repeats every `gapDelta` units of length; v runs
// across the road.
class MapRoadBezier : public TRawImage {
 public:
  static void Describe(TypeBuilder<MapRoadBezier, TRawImage>& type);

  // Each field that shapes the road redraws it when set.
  Vector3 Point(float t) const;  // On the curve; t within 0..1.
  Vector3 p1() const { return points_[0]; }
  Vector3 p2() const { return points_[1]; }
  Vector3 p3() const { return points_[2]; }
  Vector3 p4() const { return points_[3]; }
  void SetP1(Vector3 point) { SetPoint(0, point); }
  void SetP2(Vector3 point) { SetPoint(1, point); }
  void SetP3(Vector3 point) { SetPoint(2, point); }
  void SetP4(Vector3 point) { SetPoint(3, point); }
  float widthStart() const { return widthStart_; }  // The full width.
  void SetWidthStart(float width);
  const AnimationCurve& widthCurve() const { return widthCurve_; }  // Of the width, over t.
  void SetWidthCurve(AnimationCurve curve);
  float smoothDelta() const { return smoothDelta_; }
  void SetSmoothDelta(float value);  // Above 0, else an error.
  float gapDelta() const { return gapDelta_; }
  void SetGapDelta(float value);  // Above 0, else an error.

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  void SetPoint(int index, Vector3 point);

  std::array<Vector3, 4> points_{};
  float widthStart_ = 20;
  AnimationCurve widthCurve_ = AnimationCurve({{0, 1, 0, 0}, {1, 1, 0, 0}});
  float smoothDelta_ = 0.1f;
  float gapDelta_ = 1000;
};

}  // namespace wolf
