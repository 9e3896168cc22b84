/*
 * Runs tweens, which move a value from one end to the other over time. Construction calls Play,
 * which puts the tween in the Running list; in its frame phase the system calls StepAll, and each
 * Step adds time, runs begin_ once when the delay is over, and hands an eased position to apply_.
 * What is moved lies in those two functions alone: Of reads and writes a Transform, the others
 * call a setter. A tween that ends or is killed only clears running_, and StepAll drops it from
 * the list afterwards.
 */
#include "engine/tween/tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Tween, Ease, LoopType, TweenKind> kTypes{TypeGroup::kEngine};

// The tweens that run, in the order they started. A step walks those present when it began.
std::vector<Ref<Tween>>& Running() { return Immortal<std::vector<Ref<Tween>>>(); }

void Step() { Tween::StepAll(); }
const FrameSystem kSystem{Phase::kTweens, &Step};

using Easing = float (*)(float);
// Wraps a curve's static run as a plain function pointer from 0 to 1, so that curves of different
// types fit one table.
template <class Curve>
constexpr Easing kEasing = [](float t) { return Curve::run(t, 0.0f, 1.0f); };

// In the order of Ease.
constexpr Easing kEasings[] = {
    kEasing<tweeny::easing::linearEasing>,           kEasing<tweeny::easing::sinusoidalInEasing>,
    kEasing<tweeny::easing::sinusoidalOutEasing>,    kEasing<tweeny::easing::sinusoidalInOutEasing>,
    kEasing<tweeny::easing::quadraticInEasing>,      kEasing<tweeny::easing::quadraticOutEasing>,
    kEasing<tweeny::easing::quadraticInOutEasing>,   kEasing<tweeny::easing::cubicInEasing>,
    kEasing<tweeny::easing::cubicOutEasing>,         kEasing<tweeny::easing::cubicInOutEasing>,
    kEasing<tweeny::easing::quarticInEasing>,        kEasing<tweeny::easing::quarticOutEasing>,
    kEasing<tweeny::easing::quarticInOutEasing>,     kEasing<tweeny::easing::quinticInEasing>,
    kEasing<tweeny::easing::quinticOutEasing>,       kEasing<tweeny::easing::quinticInOutEasing>,
    kEasing<tweeny::easing::exponentialInEasing>,    kEasing<tweeny::easing::exponentialOutEasing>,
    kEasing<tweeny::easing::exponentialInOutEasing>, kEasing<tweeny::easing::circularInEasing>,
    kEasing<tweeny::easing::circularOutEasing>,      kEasing<tweeny::easing::circularInOutEasing>,
    kEasing<tweeny::easing::backInEasing>,           kEasing<tweeny::easing::backOutEasing>,
    kEasing<tweeny::easing::backInOutEasing>,        kEasing<tweeny::easing::elasticInEasing>,
    kEasing<tweeny::easing::elasticOutEasing>,       kEasing<tweeny::easing::elasticInOutEasing>,
    kEasing<tweeny::easing::bounceInEasing>,         kEasing<tweeny::easing::bounceOutEasing>,
    kEasing<tweeny::easing::bounceInOutEasing>,
};
// Catches a missing entry but not two in the wrong order.
static_assert(std::size(kEasings) == static_cast<std::size_t>(Ease::kInOutBounce) + 1);

// The lambda holds copies of both ends and the setter, since the caller's references may be gone
// when it runs. There is no begin function, as the ends are known. With an empty `set` the tween
// still runs and calls its callbacks, so it works as a timer.
template <class T>
Ref<Tween> ValueTween(Object* target, const T& from, const T& to, float duration,
                      std::function<void(T)> set) {
  return Make<Tween>(target, duration, nullptr, [=](float t) {
    if (set) set(LerpUnclamped(from, to, t));
  });
}

}  // namespace

float Evaluate(Ease ease, float t) {
  const auto index = static_cast<std::size_t>(ease);
  // A value outside the enum, also a negative one after the cast, gives linear progress.
  return index < std::size(kEasings) ? kEasings[index](t) : t;
}

void Describe(EnumBuilder<Ease>& type) {
  type.Script()
      .Value("Linear", Ease::kLinear)
      .Value("InSine", Ease::kInSine)
      .Value("OutSine", Ease::kOutSine)
      .Value("InOutSine", Ease::kInOutSine)
      .Value("InQuad", Ease::kInQuad)
      .Value("OutQuad", Ease::kOutQuad)
      .Value("InOutQuad", Ease::kInOutQuad)
      .Value("InCubic", Ease::kInCubic)
      .Value("OutCubic", Ease::kOutCubic)
      .Value("InOutCubic", Ease::kInOutCubic)
      .Value("InQuart", Ease::kInQuart)
      .Value("OutQuart", Ease::kOutQuart)
      .Value("InOutQuart", Ease::kInOutQuart)
      .Value("InQuint", Ease::kInQuint)
      .Value("OutQuint", Ease::kOutQuint)
      .Value("InOutQuint", Ease::kInOutQuint)
      .Value("InExpo", Ease::kInExpo)
      .Value("OutExpo", Ease::kOutExpo)
      .Value("InOutExpo", Ease::kInOutExpo)
      .Value("InCirc", Ease::kInCirc)
      .Value("OutCirc", Ease::kOutCirc)
      .Value("InOutCirc", Ease::kInOutCirc)
      .Value("InBack", Ease::kInBack)
      .Value("OutBack", Ease::kOutBack)
      .Value("InOutBack", Ease::kInOutBack)
      .Value("InElastic", Ease::kInElastic)
      .Value("OutElastic", Ease::kOutElastic)
      .Value("InOutElastic", Ease::kInOutElastic)
      .Value("InBounce", Ease::kInBounce)
      .Value("OutBounce", Ease::kOutBounce)
      .Value("InOutBounce", Ease::kInOutBounce);
}

void Describe(EnumBuilder<TweenKind>& type) {
  type.Script()
      .Value("Move", TweenKind::kMove)
      .Value("MoveLocal", TweenKind::kMoveLocal)
      .Value("Scale", TweenKind::kScale)
      .Value("Rotate", TweenKind::kRotate);
}

void Describe(EnumBuilder<LoopType>& type) {
  type.Script().Value("Restart", LoopType::kRestart).Value("Yoyo", LoopType::kYoyo);
}

void Tween::Describe(TypeBuilder<Tween, Object>& type) {
  using Callback = std::function<void()>;
  type.Function("Of",
                [](TweenKind kind, Transform& target, const Vector3& to, float duration,
                   std::optional<Vector3> from, std::optional<bool> relative) {
                  return Of(kind, target, to, duration, from, relative.value_or(false));
                })
      .Function("Move", &Move)
      .Function("MoveLocal", &MoveLocal)
      .Function("Scale", &Scale)
      .Function("Rotate", &Rotate)
      .Function("Float", &Float)
      .Function("Vector", &Vector)
      .Function("Color", &Tint)
      .Function("KillAll",
                [](Object* target, std::optional<bool> complete) {
                  return KillAll(target, complete.value_or(false));
                })
      .Method("SetDelay", &Tween::SetDelay)
      .Method("SetEase", Pick<Ease>(&Tween::SetEase))
      .Method("SetEase", Pick<const AnimationCurve&>(&Tween::SetEase))
      .Method("SetLoops",
              [](Tween& self, int loops, std::optional<LoopType> type) -> Tween& {
                return self.SetLoops(loops, type.value_or(LoopType::kRestart));
              })
      .Method("SetUnscaled",
              [](Tween& self, std::optional<bool> unscaled) -> Tween& {
                return self.SetUnscaled(unscaled.value_or(true));
              })
      .Method("OnUpdate",
              [](Tween& self, Callback callback) -> Tween& { return self.OnUpdate(std::move(callback)); })
      .Method("OnComplete",
              [](Tween& self, Callback callback) -> Tween& { return self.OnComplete(std::move(callback)); })
      .Method("Kill", [](Tween& self, std::optional<bool> complete) { self.Kill(complete.value_or(false)); })
      .Method("Pause", &Tween::Pause)
      .Method("Play", &Tween::Play)
      .Method("Restart", &Tween::Restart)
      .Method("Complete", &Tween::Complete)
      .Property("isPlaying", &Tween::isPlaying)
      .Property("isActive", &Tween::isActive)
      .Property("duration", &Tween::duration)
      .Property("elapsed", &Tween::elapsed);
}

// `hasTarget_` remembers that a target was given, so that an empty `target_` later means it was
// destroyed and not that there never was one. A duration that is NaN or infinite becomes 0, which
// finishes on the first step after the delay.
Tween::Tween(Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply)
    : target_(target),
      hasTarget_(target != nullptr),
      duration_(std::isfinite(duration) ? duration : 0),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {
  Play();
}

Ref<Tween> Tween::Of(TweenKind kind, Transform& target, const Vector3& to, float duration,
                     std::optional<Vector3> from, bool relative) {
  // The ends are settled when the tween starts, after its delay.
  auto ends = std::make_shared<std::pair<Vector3, Vector3>>();
  Ref<Transform> held = &target;
  // Both functions copy the shared_ptr, so apply reads the ends that begin wrote. They may
  // dereference `held` because Step and Kill return first when the target is gone.
  return Make<Tween>(
      &target, duration,
      [=] {
        ends->first = from ? *from : ValueOf(kind, *held);
        // With no `from`, a relative move by (2, 0, 0) from (1, 0, 0) ends at (3, 0, 0).
        ends->second = relative ? ends->first + to : to;
      },
      [=](float t) { SetValueOf(kind, *held, LerpUnclamped(ends->first, ends->second, t)); });
}

Ref<Tween> Tween::Float(Object* target, float from, float to, float duration,
                        std::function<void(float)> set) {
  return ValueTween(target, from, to, duration, std::move(set));
}

Ref<Tween> Tween::Vector(Object* target, const Vector3& from, const Vector3& to, float duration,
                         std::function<void(Vector3)> set) {
  return ValueTween(target, from, to, duration, std::move(set));
}

Ref<Tween> Tween::Tint(Object* target, const Color& from, const Color& to, float duration,
                       std::function<void(Color)> set) {
  return ValueTween(target, from, to, duration, std::move(set));
}

Vector3 Tween::ValueOf(TweenKind kind, const Transform& transform) {
  switch (kind) {
    case TweenKind::kMove:
      return transform.position();
    case TweenKind::kMoveLocal:
      return transform.localPosition();
    case TweenKind::kScale:
      return transform.localScale();
    // Blended as plain angles and not along the shortest arc: from 350 to 10 degrees turns back by
    // 340.
    case TweenKind::kRotate:
      return transform.localEulerAngles();
  }
  return {};
}

void Tween::SetValueOf(TweenKind kind, Transform& transform, const Vector3& value) {
  switch (kind) {
    case TweenKind::kMove:
      return transform.SetPosition(value);
    case TweenKind::kMoveLocal:
      return transform.SetLocalPosition(value);
    case TweenKind::kScale:
      return transform.SetLocalScale(value);
    case TweenKind::kRotate:
      return transform.SetLocalEulerAngles(value);
  }
}

int Tween::KillAll(Object* target, bool complete) {
  // Otherwise null would match each tween that was made without a target.
  if (!target) return 0;
  // A copy: a completion may start or kill other tweens.
  const std::vector<Ref<Tween>> running = Running();
  int killed = 0;
  for (const auto& tween : running) {
    if (tween && tween->running_ && tween->target_.get() == target) {
      tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

int Tween::runningCount() {
  return static_cast<int>(
      std::ranges::count_if(Running(), [](const Ref<Tween>& tween) { return tween->running_; }));
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // A curve takes precedence over `ease_` wherever a value is computed, so it has to go for the
  // ease to count.
  curve_.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  curve_ = curve;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Negative means endless and is stored as -1; 0 counts as 1.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void Tween::Play() {
  paused_ = false;
  running_ = true;
  // `listed_` stays true until StepAll drops the entry, so a tween that ends and is restarted in
  // the same step, as from its own OnComplete, is not listed twice and stepped at double speed.
  if (!std::exchange(listed_, true)) Running().emplace_back(this);
}

void Tween::Restart() {
  // `elapsed_` includes the delay, which therefore runs again. `begun_` stays set, so the ends
  // settled the first time are used again.
  elapsed_ = 0;
  Play();
}

void Tween::Kill(bool complete) {
  if (!running_) return;
  // Cleared first, so a Kill from a callback below returns at once and a Restart there is not
  // undone.
  running_ = false;
  if (!complete || (hasTarget_ && !target_)) return;
  // A tween killed during its delay has no ends yet; they are settled before the end value is
  // applied.
  if (!std::exchange(begun_, true) && begin_) begin_();
  // The end of the last loop: where a yoyo of an even count began.
  const bool back = loopType_ == LoopType::kYoyo && loops_ > 0 && loops_ % 2 == 0;
  apply_(back ? 0.0f : curve_ ? curve_->Evaluate(1) : Evaluate(ease_, 1));
  Finish();
}

void Tween::Finish() {
  if (onUpdate_) onUpdate_();
  if (onComplete_) onComplete_();
}

void Tween::ApplyAt(float played) {
  float t = 1;
  bool back = false;
  if (duration_ > 0) {
    const float loop = std::floor(played / duration_);
    t = played / duration_ - loop;
    if (loops_ > 0 && loop >= static_cast<float>(loops_)) {
      // After exactly 3 loops of 2 seconds, 6 / 2 - 3 would give t 0, the start; the last loop has
      // to rest at its end.
      t = 1;
      back = loopType_ == LoopType::kYoyo && loops_ % 2 == 0;
    } else {
      back = loopType_ == LoopType::kYoyo && static_cast<long>(loop) % 2 == 1;
    }
  }
  if (back) t = 1 - t;
  apply_(curve_ ? curve_->Evaluate(t) : Evaluate(ease_, t));
}

bool Tween::Step(float seconds) {
  if (!running_) return false;
  // Tested before the pause, so a paused tween whose target is gone still leaves the list.
  if (hasTarget_ && !target_) return running_ = false;
  if (paused_) return true;
  elapsed_ += seconds;
  const float played = elapsed_ - delay_;
  if (played < 0) return true;
  if (!std::exchange(begun_, true) && begin_) begin_();
  const bool done = duration_ <= 0 || (loops_ > 0 && played >= duration_ * static_cast<float>(loops_));
  // The last step is cut to the exact total, so the end value does not depend on the frame's
  // length.
  ApplyAt(done ? std::max(duration_, 0.0f) * static_cast<float>(loops_) : played);
  if (done) {
    // Cleared before the callbacks, so that a Restart in OnComplete holds; StepAll looks at
    // `running_` and not at the result.
    running_ = false;
    Finish();
    return false;
  }
  if (onUpdate_) onUpdate_();
  return running_;
}

void Tween::StepAll() {
  auto& running = Running();
  const std::size_t count = running.size();
  // Goes by index because a callback may add tweens and so move the vector's storage. Those lie
  // beyond `count` and get their first step next time.
  for (std::size_t i = 0; i < count && i < running.size(); ++i) {
    // A Ref of its own, as a callback may drop the list's.
    const Ref<Tween> tween = running[i];
    if (!tween) continue;
    const float seconds = tween->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    Guarded([&] { tween->Step(seconds); });
  }
  // Dropped only after the walk, so that no index shifts under it. Clearing `listed_` lets a later
  // Play list the tween again.
  std::erase_if(running, [](const Ref<Tween>& tween) {
    if (tween && tween->running_) return false;
    if (tween) tween->listed_ = false;
    return true;
  });
}

}  // namespace wolf
