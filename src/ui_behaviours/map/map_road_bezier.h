#pragma once

#include "engine/base/curve.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// A road drawn as a textured ribbon along the cubic Bezier curve p1..p4 (local points), sampled every
// `smoothDelta` of the curve's parameter. The texture repeats every `gapDelta` units of length; v runs
// across the road.
class MapRoadBezier : public TRawImage {
 public:
  static void Describe(TypeBuilder<MapRoadBezier, TRawImage>& type);

  Vector3 Point(float t) const;  // On the curve; t within 0..1.
  float smoothDelta() const { return smoothDelta_; }
  void SetSmoothDelta(float value);  // Above 0, else an error.
  float gapDelta() const { return gapDelta_; }
  void SetGapDelta(float value);  // Above 0, else an error.

  Vector3 p1{0}, p2{0}, p3{0}, p4{0};
  float widthStart = 20;                                                     // The full width.
  AnimationCurve widthCurve = AnimationCurve({{0, 1, 0, 0}, {1, 1, 0, 0}});  // Of the width, over t.

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  float smoothDelta_ = 0.1f;
  float gapDelta_ = 1000;
};

}  // namespace wolf
