/*
 * Builds the mesh of a curved road: it samples a cubic Bezier curve, sets a pair of vertices
 * across the road at each sample and joins neighbouring pairs with two triangles. The setters
 * store a value and mark the vertices dirty, which leads to OnPopulateMesh running again with the
 * new shape. The setters of smoothDelta and gapDelta refuse values that the mesh loop could not
 * work with.
 */
#include "ui_behaviours/map/map_road_bezier.h"

#include "engine/base/error.h"
#include "engine/types/type_builder.h"
#include "engine/ui/vertex_helper.h"

namespace wolf {
namespace {
const RegisterTypes<MapRoadBezier> kTypes;
}

void MapRoadBezier::Describe(TypeBuilder<MapRoadBezier, TRawImage>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Property("p1", &MapRoadBezier::p1, &MapRoadBezier::SetP1, kBoth)
      .Property("p2", &MapRoadBezier::p2, &MapRoadBezier::SetP2, kBoth)
      .Property("p3", &MapRoadBezier::p3, &MapRoadBezier::SetP3, kBoth)
      .Property("p4", &MapRoadBezier::p4, &MapRoadBezier::SetP4, kBoth)
      .Property("widthStart", &MapRoadBezier::widthStart, &MapRoadBezier::SetWidthStart, kBoth)
      .Property("widthCurve", &MapRoadBezier::widthCurve, &MapRoadBezier::SetWidthCurve, kBoth)
      .Property("smoothDelta", &MapRoadBezier::smoothDelta, &MapRoadBezier::SetSmoothDelta, kBoth)
      .Property("gapDelta", &MapRoadBezier::gapDelta, &MapRoadBezier::SetGapDelta, kBoth);
}

void MapRoadBezier::SetPoint(int index, Vector3 point) {
  // The checked access throws for an index outside 0..3, a negative one included, since it turns
  // into a huge unsigned value.
  points_.at(static_cast<std::size_t>(index)) = point;
  SetVerticesDirty();
}

void MapRoadBezier::SetWidthStart(float width) {
  widthStart_ = width;
  SetVerticesDirty();
}

void MapRoadBezier::SetWidthCurve(AnimationCurve curve) {
  widthCurve_ = std::move(curve);
  SetVerticesDirty();
}

void MapRoadBezier::SetSmoothDelta(float value) {
  // Written as a negation so that NaN is refused too. With a step of 0 the sampling loop would
  // never reach t = 1.
  if (!(value > 0)) throw Error("MapRoadBezier.smoothDelta must be above 0, not {}", value);
  smoothDelta_ = value;
  SetVerticesDirty();
}

void MapRoadBezier::SetGapDelta(float value) {
  if (!(value > 0)) throw Error("MapRoadBezier.gapDelta must be above 0, not {}", value);
  gapDelta_ = value;
  SetVerticesDirty();
}

Vector3 MapRoadBezier::Point(float t) const {
  const float u = 1 - t;
  const auto& [p1, p2, p3, p4] = points_;
  // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return u * u * u * p1 + 3 * u * u * t * p2 + 3 * t * t * u * p3 + t * t * t * p4;
}

void MapRoadBezier::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const Color32 tint = Color32::From(color());
  Vector3 previous{0};
  float u = 0;
  int pairs = 0;
  for (int step = 0;; ++step) {
    // The cap puts the last sample exactly on p4 whatever the step: 0.4 samples 0, 0.4, 0.8 and 1.
    const float t = std::min(static_cast<float>(step) * smoothDelta_, 1.0f);
    const Vector3 p = Point(t);
    // The last direction looks back, and is normalised like the others so the width holds.
    const Vector3 d = t < 1 ? Normalized(Point(std::min(t + smoothDelta_, 1.0f)) - p)
                            : Normalized(p - Point(std::max(1 - smoothDelta_, 0.0f)));
    const Vector3 n = glm::cross(d, kForward);
    // Half the width goes to each side of the curve: 20 with a curve value of 1 gives 10.
    const float w = widthCurve_.Evaluate(t) * widthStart_ * 0.5f;
    const Vector3 left = p + n * w;
    // Length is measured along the left edge, and both vertices of a pair share u. With gapDelta
    // at 1000, 250 units of road advance u by 0.25.
    if (pairs > 0) u += glm::distance(left, previous) / gapDelta_;
    previous = left;
    vertices.AddVert(left, tint, {u, 0});
    vertices.AddVert(p - n * w, tint, {u, 1});
    ++pairs;
    if (t >= 1) break;
  }
  // Pair k holds vertices 2k and 2k + 1. Both triangles wind the same way, so they face the same
  // side; four pairs give six triangles.
  for (int k = 0; k + 1 < pairs; ++k) {
    vertices.AddTriangle(2 * k, 2 * k + 1, 2 * k + 2);
    vertices.AddTriangle(2 * k + 3, 2 * k + 2, 2 * k + 1);
  }
}

}  // namespace wolf
