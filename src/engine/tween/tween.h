#pragma once

#include <functional>
#include <optional>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/types/object.h"

namespace wolf {

class Transform;

enum class Ease {
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInBack,
  kOutBack,
  kInOutBack,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBounce,
  kOutBounce,
  kInOutBounce,
};
void Describe(EnumBuilder<Ease>& type);
// The eased fraction of `t`, which runs from 0 to 1.
float Evaluate(Ease ease, float t);

// The value of a Transform that a tween changes: world position, local position, local scale, or local
// rotation in Euler degrees.
enum class TweenKind { kMove, kMoveLocal, kScale, kRotate };
void Describe(EnumBuilder<TweenKind>& type);

// How a tween of several loops goes round: from the start again, or back and forth.
enum class LoopType { kRestart, kYoyo };
void Describe(EnumBuilder<LoopType>& type);

// A value that changes over time, in the frame's tween step:
//   Tween::Move(transform, {0, 2, 0}, 0.5f)->SetDelay(0.2f).SetEase(Ease::kOutBack).OnComplete(done);
// A tween has a target and ends, silently, when its target is destroyed. The start values of
// Move, Scale and Rotate are taken when the tween first starts, after its delay, and Restart goes
// back to them. A duration of 0 or less finishes at the first step. The ease is linear unless set.
class Tween : public Object {
 public:
  static void Describe(TypeBuilder<Tween, Object>& type);
  Tween(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply);

  // Without `from` it starts where the Transform is then; `relative` makes `to` an offset from the start.
  static Ref<Tween> Of(TweenKind kind, Transform& target, const Vector3& to, float duration,
                       std::optional<Vector3> from = {}, bool relative = false);
  static Ref<Tween> Move(Transform& target, const Vector3& to, float duration) {
    return Of(TweenKind::kMove, target, to, duration);
  }
  static Ref<Tween> MoveLocal(Transform& target, const Vector3& to, float duration) {
    return Of(TweenKind::kMoveLocal, target, to, duration);
  }
  static Ref<Tween> Scale(Transform& target, const Vector3& to, float duration) {
    return Of(TweenKind::kScale, target, to, duration);
  }
  static Ref<Tween> Rotate(Transform& target, const Vector3& eulerTo, float duration) {
    return Of(TweenKind::kRotate, target, eulerTo, duration);
  }
  // Hands each value to `set`: for fades, colours and anything else. `target` may be null.
  static Ref<Tween> Float(Object* target, float from, float to, float duration,
                          std::function<void(float)> set);
  static Ref<Tween> Vector(Object* target, const Vector3& from, const Vector3& to, float duration,
                           std::function<void(Vector3)> set);
  static Ref<Tween> Tint(Object* target, const Color& from, const Color& to, float duration,
                         std::function<void(Color)> set);
  // The value that a tween of `kind` changes.
  static Vector3 ValueOf(TweenKind kind, const Transform& transform);
  static void SetValueOf(TweenKind kind, Transform& transform, const Vector3& value);
  // Kills every tween of `target`; returns how many there were.
  static int KillAll(Object* target, bool complete = false);
  static int runningCount();

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);                     // Over 0..1 of the time.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);  // -1 loops for ever.
  Tween& SetUnscaled(bool unscaled = true);                        // Runs on during a pause.
  Tween& OnUpdate(std::function<void()> callback);                 // After every change.
  Tween& OnComplete(std::function<void()> callback);               // After the last.

  // Stops it where it is; with `complete`, it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  void Pause() { paused_ = true; }
  void Play();
  void Restart();  // From the start, with its delay.
  void Complete() { Kill(true); }

  bool isPlaying() const { return running_ && !paused_; }
  bool isActive() const { return running_; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }  // Since it started, delay included.
  Object* target() const { return target_.get(); }

  // For the frame.
  static void StepAll();

 private:
  bool Step(float seconds);  // False once it is done.
  void ApplyAt(float played);
  void Finish();

  Ref<Object> target_;
  bool hasTarget_;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::kRestart;
  Ease ease_ = Ease::kLinear;  // As tweeny has it.
  std::optional<AnimationCurve> curve_;
  bool unscaled_ = false;
  bool running_ = false;
  bool paused_ = false;
  bool begun_ = false;
  bool listed_ = false;  // In the list of running tweens, which drops stopped ones after each step.
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> onUpdate_, onComplete_;
};

}  // namespace wolf
