#pragma once

#include "ui_kit/animation/tween_animation.h"

// The tweens that move, turn and scale their own object. v is the curve value; mix(a, b) follows v
// unclamped, so a curve that overshoots overshoots the motion too.
namespace wolf {

// Local scale = mix(from, to).
class ScaleAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<ScaleAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override;

  Vector3 from{0.5f};
  Vector3 to{1};
};

// Local Euler angles, in degrees, = mix(from, to).
class RotateAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<RotateAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override;

  Vector3 from{0};
  Vector3 to{180};
};

// Local position = mix(from, to). An axis whose isLockAxes component is exactly 1 stays where the
// object is: its current value is written into both `from` and `to` at every apply.
class LineAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<LineAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override;

  Vector3 isLockAxes{0, 0, 1};
  Vector3 from{0};
  Vector3 to{0};
};

// As LineAnimation, on the anchored position of its RectTransform: x and y only. Without a
// RectTransform it applies nothing.
class RTLineAnimation : public LineAnimation {
 public:
  static void Describe(TypeBuilder<RTLineAnimation, LineAnimation>& type) { type.Script(); }
  void TweenPlayIntervarl(float value) override;
};

// Local position on the quadratic Bezier curve from `from` through the pull of `cross` to `to`.
class BezierLineAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<BezierLineAnimation, TTweenAnimation>& type);
  static Vector3 GetPointAtTime(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t);
  void TweenPlayIntervarl(float value) override;

  Vector3 from{0};
  Vector3 cross{0};
  Vector3 to{0};
};

// Along the line from `from` to `to`, pushed sideways in the x-y plane by fantasyCurve(v) times the
// line's length times fantasyCurveRange (positive: to the left of the direction of travel). With
// IsLineDirection it also turns about z to follow the slope of fantasyCurve, 180 degrees more on a
// backward leg; while the frame time is 0 the angle stays as it is.
class FantasyLineAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<FantasyLineAnimation, TTweenAnimation>& type);
  void TweenLoadFrame() override;
  void TweenPlayIntervarl(float value) override;

  AnimationCurve fantasyCurve{{{0, 0, 0, 0}, {1, 0, 0, 0}}};
  float fantasyCurveRange = 1;
  Vector3 isLockAxes{0, 0, 1};
  Vector3 from{0};
  Vector3 to{0};
  bool IsLineDirection = false;
  float sinResult = 0;  // The sideways offset per unit of curve, set at each play.
  float cosResult = 0;
};

// cur = from..to by v, clamped to the ends; scripts read `cur`.
class ValueAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<ValueAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override { cur = Lerp(from, to, value); }

  float from = 0;
  float to = 0;
  float cur = 0;
};

}  // namespace wolf
