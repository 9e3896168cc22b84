/*
 * Moves, scales and turns the object as the tween's curve value runs. Most classes mix two ends
 * with Mix and write the result to the transform; the Bezier line bends towards a third point, and
 * the fantasy line adds a sideways curve to the straight path. The line tweens with locks first
 * overwrite the locked axes of their ends, so from and to can change while they play.
 */
#include "ui_kit/animation/transform_tweens.h"

#include <cmath>
#include <numbers>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ScaleAnimation, RotateAnimation, LineAnimation, RTLineAnimation, BezierLineAnimation,
                    FantasyLineAnimation, ValueAnimation>
    kTypes;

constexpr unsigned kBoth = kAuthored | kScript;

// Not clamped, so a curve can overshoot: from 0 to 10, value 1.1 gives 11.
Vector3 Mix(const Vector3& from, const Vector3& to, float value) { return from * (1 - value) + to * value; }

// Pins each locked axis of the first `axes` to where the object is now.
void LockAxes(const Vector3& locks, const Vector3& current, Vector3& from, Vector3& to, int axes = 3) {
  for (int axis = 0; axis < axes; ++axis) {
    // With both ends equal, the mix returns the current coordinate at every value. Only a lock of
    // exactly 1 counts.
    if (locks[axis] == 1) from[axis] = to[axis] = current[axis];
  }
}

}  // namespace

void ScaleAnimation::Describe(TypeBuilder<ScaleAnimation, TTweenAnimation>& type) {
  type.Field("from", &ScaleAnimation::from, kBoth).Field("to", &ScaleAnimation::to, kBoth);
}

void ScaleAnimation::TweenPlayIntervarl(float value) { transform().SetLocalScale(Mix(from, to, value)); }

void RotateAnimation::Describe(TypeBuilder<RotateAnimation, TTweenAnimation>& type) {
  type.Field("from", &RotateAnimation::from, kBoth).Field("to", &RotateAnimation::to, kBoth);
}

void RotateAnimation::TweenPlayIntervarl(float value) {
  transform().SetLocalEulerAngles(Mix(from, to, value));
}

void LineAnimation::Describe(TypeBuilder<LineAnimation, TTweenAnimation>& type) {
  type.Field("isLockAxes", &LineAnimation::isLockAxes, kBoth)
      .Field("from", &LineAnimation::from, kBoth)
      .Field("to", &LineAnimation::to, kBoth);
}

void LineAnimation::TweenPlayIntervarl(float value) {
  LockAxes(isLockAxes, transform().localPosition(), from, to);
  transform().SetLocalPosition(Mix(from, to, value));
}

void RTLineAnimation::TweenPlayIntervarl(float value) {
  RectTransform* rect = object().rectTransform();
  if (!rect) return;
  // Only x and y can be locked, as an anchored position has no z; z of from and to is left alone.
  LockAxes(isLockAxes, Vector3(rect->anchoredPosition(), 0), from, to, 2);
  rect->SetAnchoredPosition(Vector2(Mix(from, to, value)));
}

void BezierLineAnimation::Describe(TypeBuilder<BezierLineAnimation, TTweenAnimation>& type) {
  type.Field("from", &BezierLineAnimation::from, kBoth)
      .Field("cross", &BezierLineAnimation::cross, kBoth)
      .Field("to", &BezierLineAnimation::to, kBoth)
      .Method("GetPointAtTime", [](BezierLineAnimation&, const Vector3& p0, const Vector3& p1,
                                   const Vector3& p2, float t) { return GetPointAtTime(p0, p1, p2, t); });
}

Vector3 BezierLineAnimation::GetPointAtTime(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                            float t) {
  const float u = 1 - t;
  // The ends are met exactly, but `p1` only pulls: from 0 by 10 back to 0, the middle is 0.5 * 10
  // = 5.
  return u * u * p0 + 2 * t * u * p1 + t * t * p2;
}

void BezierLineAnimation::TweenPlayIntervarl(float value) {
  transform().SetLocalPosition(GetPointAtTime(from, cross, to, value));
}

void FantasyLineAnimation::Describe(TypeBuilder<FantasyLineAnimation, TTweenAnimation>& type) {
  type.Field("fantasyCurve", &FantasyLineAnimation::fantasyCurve, kBoth)
      .Field("fantasyCurveRange", &FantasyLineAnimation::fantasyCurveRange, kBoth)
      .Field("isLockAxes", &FantasyLineAnimation::isLockAxes, kBoth)
      .Field("from", &FantasyLineAnimation::from, kBoth)
      .Field("to", &FantasyLineAnimation::to, kBoth)
      .Field("IsLineDirection", &FantasyLineAnimation::IsLineDirection, kBoth);
}

void FantasyLineAnimation::TweenLoadFrame() {
  TTweenAnimation::TweenLoadFrame();
  // Prepares the sideways offset for the steps: the x-y direction of the line, scaled by its
  // length and fantasyCurveRange. From (0, 0) to (10, 0) with range 0.5, sinResult is 0 and
  // cosResult 5.
  const float angle = std::atan2(to.y - from.y, to.x - from.x);
  const float reach = glm::distance(from, to) * fantasyCurveRange;
  sinResult = reach * std::sin(angle);
  cosResult = reach * std::cos(angle);
}

void FantasyLineAnimation::TweenPlayIntervarl(float value) {
  LockAxes(isLockAxes, transform().localPosition(), from, to);
  const float bulge = fantasyCurve.Evaluate(value);
  // (-sin, cos) is the line's direction turned a quarter to the left, so on a line to the right a
  // bulge of 1 with cosResult 5 lifts the object by 5.
  transform().SetLocalPosition(Mix(from, to, value) + Vector3(-bulge * sinResult, bulge * cosResult, 0));
  const float frameTime = Time::deltaTime();
  // The slope below divides by the frame time, so a frame without time keeps the last rotation.
  if (!IsLineDirection || frameTime == 0) return;
  const float ahead = fantasyCurve.Evaluate(value + frameTime);
  // The slope is taken over one frame time ahead on the curve: a rise of 0.02 over 0.02 is slope
  // 1, which gives 45 degrees, or -135 when mClock is false.
  const float angle = std::atan((ahead - bulge) / frameTime) * 180 / std::numbers::pi_v<float>;
  transform().SetLocalEulerAngles({0, 0, mClock ? angle : angle - 180});
}

void ValueAnimation::Describe(TypeBuilder<ValueAnimation, TTweenAnimation>& type) {
  // `cur` is registered for scripts alone, while the two ends can also be authored.
  type.Field("from", &ValueAnimation::from, kBoth)
      .Field("to", &ValueAnimation::to, kBoth)
      .Field("cur", &ValueAnimation::cur, kScript);
}

}  // namespace wolf
