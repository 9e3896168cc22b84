/*
 * Runs tweens and waits on behalf of objects that may be switched off or destroyed meanwhile. A
 * Yield helper sets up the object's own tween, then PlayThen or OnSingleton hands PlayToEnd to the
 * singleton, and the caller waits for it to finish. The show, hide and destroy helpers share
 * PlayThen, which activates the target first and applies the outcome last. Objects are held
 * through Ref and checked again after each wait.
 */
#include "ui_kit/animation/animation_tool.h"

#include <memory>

#include "core/util/quick_acess_utils.h"
#include "engine/types/type_builder.h"
#include "ui_kit/animation/alpha_animation.h"
#include "ui_kit/animation/transform_tweens.h"

namespace wolf {
namespace {

const RegisterTypes<AnimationTool> kTypes;

// The object's scale tween, set to go from (from, from, 1) to (to, to, 1).
ScaleAnimation& PrepareScale(SceneObject& object, float duration, float from, float to) {
  // The values overwrite those of the object's one scale tween and stay there, so two helpers
  // scaling the same object share a single set.
  ScaleAnimation& scale = *QuickAcessUtils::CheckComponent<ScaleAnimation>(object);
  scale.from = {from, from, 1};
  scale.to = {to, to, 1};
  scale.duration = duration;
  return scale;
}

AlphaAnimation& PrepareAlpha(SceneObject& object, float duration, float from, float to) {
  AlphaAnimation& fade = *QuickAcessUtils::CheckComponent<AlphaAnimation>(object);
  fade.from = from;
  fade.to = to;
  fade.duration = duration;
  return fade;
}

}  // namespace

// Two signals are needed: the handle tells that the routine is no longer running, the flag that it
// reached its end.
Routine AnimationTool::OnSingleton(Routine routine) {
  // Shared, because either the waiting routine or the one on the singleton may go first.
  const auto finished = std::make_shared<bool>(false);
  // The lambda captures nothing and takes its data as parameters, which live in the coroutine's
  // frame; captures would die with the temporary lambda while the routine is still suspended.
  const RoutineHandle running =
      instance().StartRoutine([](Routine inner, std::shared_ptr<bool> flag) -> Routine {
        co_await std::move(inner);
        *flag = true;
      }(std::move(routine), finished));
  while (running && running->keepWaiting()) co_await EndOfFrame();
  // Cut short with the singleton, as by the soft restart: the caller is never told that it is over.
  if (!*finished) co_await WaitUntil([] { return false; });
}

Routine AnimationTool::PlayToEnd(Ref<TrunkAnimation> animation) {
  if (!animation) co_return;
  animation->Play();
  while (animation && animation->isPlaying()) {
    co_await EndOfFrame();
    // Checked after the frame's wait, when the tween may be gone or finished. One that is inactive
    // or disabled gets its step here, as otherwise isPlaying might never turn false and the loop
    // would not end.
    if (animation && animation->isPlaying() && !animation->isActiveAndEnabled()) animation->StepIfMissed();
  }
}

Routine AnimationTool::Wait(float time) {
  // Incremented before use, so overlapping waits get different ids, the first being 1.
  const std::int64_t id = ++waitId;
  co_await OnSingleton(instance().WaitTime(time, id));
}

// Sets the position at once, without a tween, and relative to the parent.
void AnimationTool::TranslateTo(Transform* target, float x, float y, float z) {
  if (target) target->SetLocalPosition({x, y, z});
}

void AnimationTool::TranslateTo(SceneObject* target, float x, float y, float z) {
  if (target) TranslateTo(&target->transform(), x, y, z);
}

void AnimationTool::RotateTo(Transform* target, float x, float y, float z) {
  if (target) target->SetLocalEulerAngles({x, y, z});
}

void AnimationTool::RotateTo(SceneObject* target, float x, float y, float z) {
  if (target) RotateTo(&target->transform(), x, y, z);
}

void AnimationTool::Alpha(SceneObject* object, float duration, float from, float to) {
  if (!object) return;
  AlphaAnimation& fade = *QuickAcessUtils::CheckComponent<AlphaAnimation>(*object);
  // Stop comes before PrepareAlpha, so it still sees the previous from, to and duration. The tween
  // is then played directly, not through PlayToEnd, so nothing here steps it while its object is
  // inactive.
  fade.Stop(0);
  PrepareAlpha(*object, duration, from, to).Play(0);
}

// Leaves the object's active state alone, unlike the show, hide and destroy fades.
Routine AnimationTool::YieldAlpha(Ref<SceneObject> object, float duration, float from, float to) {
  if (!object) co_return;
  co_await OnSingleton(PlayToEnd(&PrepareAlpha(*object, duration, from, to)));
}

Routine AnimationTool::FadeThen(Ref<SceneObject> object, float duration, float from, float to, After after) {
  if (!object) co_return;
  // The fade's settings are written before PlayThen activates the object.
  co_await PlayThen(&PrepareAlpha(*object, duration, from, to), after);
}

Routine AnimationTool::YieldShowObjectWithAlpha(Ref<SceneObject> object, float duration) {
  return FadeThen(std::move(object), duration, 0, 1, After::kShow);
}

void AnimationTool::ShowObjectWithAlpha(SceneObject* object, float duration) {
  // The raw pointer becomes a Ref for the routine, which goes on after this call returns.
  if (object) Start(YieldShowObjectWithAlpha(object, duration));
}

Routine AnimationTool::YieldHideObjectWithAlpha(Ref<SceneObject> object, float duration) {
  return FadeThen(std::move(object), duration, 1, 0, After::kHide);
}

void AnimationTool::HideObjectWithAlpha(SceneObject* object, float duration) {
  if (object) Start(YieldHideObjectWithAlpha(object, duration));
}

Routine AnimationTool::YieldDestroyObjectWithAlpha(Ref<SceneObject> object, float duration) {
  return FadeThen(std::move(object), duration, 1, 0, After::kDestroy);
}

void AnimationTool::DestroyObjectWithAlpha(SceneObject* object, float duration) {
  if (object) Start(YieldDestroyObjectWithAlpha(object, duration));
}

// Takes `to` before `from`, the reverse of the show, hide and destroy helpers; swapped arguments
// would still compile.
Routine AnimationTool::YieldScale(Ref<SceneObject> object, float duration, float to, float from) {
  if (!object) co_return;
  // The x scale starts both axes: an object at (2, 3, 1) begins at (2, 2, 1). As -1 means
  // "current", it cannot be asked for as a real start.
  const float start = from == -1 ? object->transform().localScale().x : from;
  ScaleAnimation& scale = PrepareScale(*object, duration, start, to);
  co_await OnSingleton(PlayToEnd(&scale));
}

void AnimationTool::Scale(SceneObject* object, float duration, float to, float from) {
  if (object) Start(YieldScale(object, duration, to, from));
}

Routine AnimationTool::ScaleThen(Ref<SceneObject> object, float duration, float from, float to, After after) {
  if (!object) co_return;
  co_await PlayThen(&PrepareScale(*object, duration, from, to), after);
  // Done after the object is deactivated, so the jump back is not seen: hiding from 1 to 0 leaves
  // a scale of 1, not 0.
  if (after == After::kHide && object) object->transform().SetLocalScale({from, from, 1});
}

Routine AnimationTool::YieldShowObjectWithScale(Ref<SceneObject> object, float duration, float from,
                                                float to) {
  return ScaleThen(std::move(object), duration, from, to, After::kShow);
}

void AnimationTool::ShowObjectWithScale(SceneObject* object, float duration, float from, float to) {
  if (object) Start(YieldShowObjectWithScale(object, duration, from, to));
}

Routine AnimationTool::YieldHideObjectWithScale(Ref<SceneObject> object, float duration, float from,
                                                float to) {
  return ScaleThen(std::move(object), duration, from, to, After::kHide);
}

void AnimationTool::HideObjectWithScale(SceneObject* object, float duration, float from, float to) {
  if (object) Start(YieldHideObjectWithScale(object, duration, from, to));
}

Routine AnimationTool::YieldDestroyObjectWithScale(Ref<SceneObject> object, float duration, float from,
                                                   float to) {
  return ScaleThen(std::move(object), duration, from, to, After::kDestroy);
}

void AnimationTool::DestroyObjectWithScale(SceneObject* object, float duration, float from, float to) {
  if (object) Start(YieldDestroyObjectWithScale(object, duration, from, to));
}

// Plays the given animation with its settings as they are, unlike the fade and scale helpers.
Routine AnimationTool::YieldPlayNShow(Ref<TrunkAnimation> animation) {
  return PlayThen(animation, After::kShow);
}

Routine AnimationTool::YieldPlayNHide(Ref<TrunkAnimation> animation) {
  return PlayThen(animation, After::kHide);
}

Routine AnimationTool::YieldPlayNDestroy(Ref<TrunkAnimation> animation) {
  return PlayThen(animation, After::kDestroy);
}

Routine AnimationTool::PlayThen(Ref<TrunkAnimation> animation, After after) {
  if (!animation) co_return;
  // The object is hidden or destroyed even when its tween went first.
  const Ref<SceneObject> target(&animation->object());
  // Applies to hiding and destroying too, so an inactive target appears for the length of its
  // animation.
  target->SetActive(true);
  // If the singleton's routine is cut short, this wait never ends, and the target is neither
  // hidden nor destroyed.
  co_await OnSingleton(PlayToEnd(animation));
  // The target itself may have been destroyed during the animation.
  if (!target) co_return;
  if (after == After::kHide) target->SetActive(false);
  if (after == After::kDestroy) wolf::Destroy(target.get());
}

}  // namespace wolf
