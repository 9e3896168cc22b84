/*
 * Evaluates straight lines and quadratic curves, alone or chained into a group that is travelled
 * by length. Points of a single curve need no preparation, but a group places its points by the
 * stored lengths. CalLenth must therefore run after curves are added or changed and before the
 * group is asked for a point or direction.
 */
#include "core/util/bezier.h"

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Bezier, BezierGroup> kTypes;

constexpr float kDirectionStep = 0.0001f;  // The parameter step of a direction's chord.
constexpr float kDegenerate = 1e-10f;      // Squared length below which a line has no extent.

}  // namespace

void Bezier::Describe(TypeBuilder<Bezier, Object>& type) {
  type.Constructor([](Vector3 p0, Vector3 p1) { return Make<Bezier>(p0, p1); })
      .Constructor([](Vector3 p0, Vector3 p1, Vector3 p2) { return Make<Bezier>(p0, p1, p2); })
      .Field("p0", &Bezier::p0, kScript)
      .Field("p1", &Bezier::p1, kScript)
      .Field("p2", &Bezier::p2, kScript)
      .Field("length", &Bezier::length, kScript)
      .Field("powType", &Bezier::powType, kScript)
      .Property("step", [](const Bezier&) { return step; })
      .Method("GetPointAtTime", &Bezier::GetPointAtTime)
      .Method("GetDir", &Bezier::GetDir)
      .Method("CalLenth", &Bezier::CalLenth);
}

// A `powType` of 2 means a line from p0 to p1, where p2 is unused; any other value means a curve
// from p0 to p2, pulled towards p1.
Vector3 Bezier::GetPointAtTime(float t) const {
  if (powType == 2) return (1 - t) * p0 + t * p1;
  return (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2;
}

Vector3 Bezier::GetDir(float t) const {
  if (powType == 2) return Normalized(p1 - p0);
  // The direction is that of a short chord ahead of `t`, cut off at 1 so that it does not run past
  // the end of the curve.
  return Normalized(GetPointAtTime(std::min(t + kDirectionStep, 1.0f)) - GetPointAtTime(t));
}

void Bezier::CalLenth() {
  if (powType == 2) {
    length = glm::distance(p0, p1);
    return;
  }
  // Sums `step` straight chords, so the result approaches the true length from below.
  length = 0;
  Vector3 previous = p0;
  for (int i = 1; i <= step; ++i) {
    const Vector3 point = GetPointAtTime(static_cast<float>(i) / step);
    length += glm::distance(previous, point);
    previous = point;
  }
}

void BezierGroup::Describe(TypeBuilder<BezierGroup, Object>& type) {
  type.Constructor([] { return Make<BezierGroup>(); })
      .Field("beziers", &BezierGroup::beziers, kScript)
      .Field("length", &BezierGroup::length, kScript)
      .Method("AddBezier", &BezierGroup::AddBezier)
      .Method("CalLenth", &BezierGroup::CalLenth)
      .Method("GetPointAtTime", &BezierGroup::GetPointAtTime)
      .Method("GetDir", &BezierGroup::GetDir);
}

void BezierGroup::AddBezier(Bezier& bezier) {
  const Vector3 extent = bezier.p1 - bezier.p0;
  // The limit applies to the squared length, so lines shorter than about 0.00001 are dropped.
  // Curves are kept whatever their extent.
  if (bezier.powType == 2 && glm::dot(extent, extent) < kDegenerate) return;
  beziers.emplace_back(&bezier);
}

void BezierGroup::CalLenth() {
  length = 0;
  for (const Ref<Bezier>& bezier : beziers) {
    bezier->CalLenth();
    length += bezier->length;
  }
}

Vector3 BezierGroup::GetPointAtTime(float t) const {
  if (beziers.empty()) throw Error("the group holds no curve");
  // With lengths 3 and 1 and t = 0.875, `wanted` is 3.5. The first sum, 3, does not pass it; the
  // second, 4, does, and the local parameter is (3.5 - 4 + 1) / 1 = 0.5.
  const float wanted = length * t;
  float sum = 0;
  for (const Ref<Bezier>& bezier : beziers) {
    sum += bezier->length;
    // The second test keeps a curve without length from causing a division by zero.
    if (sum > wanted && bezier->length != 0)
      return bezier->GetPointAtTime((wanted - sum + bezier->length) / bezier->length);
  }
  // Reached at t = 1, where the sum equals `wanted` but does not exceed it.
  return beziers.back()->GetPointAtTime(1);
}

Vector3 BezierGroup::GetDir(float t) const {
  // The step counts along the whole group, so near a joint the chord can span two curves and blend
  // their directions.
  return Normalized(GetPointAtTime(std::min(t + kDirectionStep, 1.0f)) - GetPointAtTime(t));
}

}  // namespace wolf
