#include "ui_behaviours/panels/mediator.h"

#include <algorithm>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_kit/animation/animation_tool.h"
#include "ui_kit/animation/tween_animation.h"

namespace wolf {
namespace {

const RegisterTypes<MediatorOpenAnim, MediatorCloseAnim, Mediator> kTypes;

// Plays every tween of the holder in one direction and answers the longest duration, in seconds.
float PlayAll(ReferGameObjects& holder, bool forward, std::vector<Ref<TTweenAnimation>>& played) {
  float wait = 0;
  if (!holder.monos) return wait;
  // A copy: a tween's play may run callbacks that change the list.
  for (const Ref<Object>& entry : std::vector<Ref<Object>>(*holder.monos)) {
    if (!entry) continue;
    const Ref<TTweenAnimation> tween = Cast<TTweenAnimation>(entry.get());
    if (!tween) throw Error("{}: a panel animation plays only tweens", holder.object().path());
    wait = std::max(wait, tween->duration);
    tween->Stop();
    tween->isClock = forward;
    tween->Play();
    played.push_back(tween);
  }
  return wait;
}

// Steps the tweens on the frames that the engine does not (their panel switched off), until each ends.
Routine StepWhileSkipped(std::vector<Ref<TTweenAnimation>> tweens) {
  for (bool playing = true; playing;) {
    co_await EndOfFrame();
    playing = false;
    for (const Ref<TTweenAnimation>& tween : tweens) {
      if (!tween || !tween->isPlaying()) continue;
      playing = true;
      if (!tween->isActiveAndEnabled()) tween->StepIfMissed();
    }
  }
}

// The play routines run on the animation singleton, since a routine on the panel would end with the
// panel's deactivation, leaving its tweens half way and its script waiting for ever.
void StartOnSingleton(Routine routine, std::vector<RoutineHandle>& playing) {
  std::erase_if(playing, [](const RoutineHandle& running) { return !running || !running->keepWaiting(); });
  playing.push_back(AnimationTool::instance().StartRoutine(std::move(routine)));
}

void StopAll(Component& holder, std::vector<RoutineHandle>& playing) {
  holder.StopAllRoutines();
  for (const RoutineHandle& running : std::exchange(playing, {})) holder.StopRoutine(running);
}

// `playing` is the holder's list of routines, used while the holder lives.
Routine PlayAndWait(Ref<ReferGameObjects> holder, bool forward, std::function<void()> callback,
                    std::vector<RoutineHandle>* playing) {
  if (!holder) co_return;
  std::vector<Ref<TTweenAnimation>> played;
  const float wait = PlayAll(*holder, forward, played);
  StartOnSingleton(StepWhileSkipped(std::move(played)), *playing);
  co_await Seconds(wait);
  // A destroyed animation ends its routines, as the engine ends those of a destroyed host.
  if (holder && callback) callback();
}

bool CanRun(const Component* component) { return component && component->object().activeInHierarchy(); }

// Scripts may leave the callback out.
template <class T, void (T::*kMethod)(std::function<void()>)>
void WithOptional(T& self, std::optional<std::function<void()>> callback) {
  (self.*kMethod)(callback ? std::move(*callback) : nullptr);
}

}  // namespace

void MediatorOpenAnim::Describe(TypeBuilder<MediatorOpenAnim, ReferGameObjects>& type) {
  type.Method("Play", &WithOptional<MediatorOpenAnim, &MediatorOpenAnim::Play>)
      .Method("Stop", &MediatorOpenAnim::Stop);
}

void MediatorOpenAnim::Play(Callback callback) { StartOnSingleton(YieldPlay(std::move(callback)), playing_); }

void MediatorOpenAnim::Stop() { StopAll(*this, playing_); }

Routine MediatorOpenAnim::YieldPlay(Callback callback) {
  return PlayAndWait(this, true, std::move(callback), &playing_);
}

void MediatorCloseAnim::Describe(TypeBuilder<MediatorCloseAnim, ReferGameObjects>& type) {
  type.Method("Play", &WithOptional<MediatorCloseAnim, &MediatorCloseAnim::Play>)
      .Method("Stop", &MediatorCloseAnim::Stop);
}

void MediatorCloseAnim::Play(Callback callback) {
  if (onClosePlay) onClosePlay();
  StartOnSingleton(YieldPlay(std::move(callback)), playing_);
}

void MediatorCloseAnim::Stop() { StopAll(*this, playing_); }

Routine MediatorCloseAnim::YieldPlay(Callback callback) {
  return PlayAndWait(this, false, std::move(callback), &playing_);
}

void Mediator::Describe(TypeBuilder<Mediator, ReferGameObjects>& type) {
  type.Method("Open", &WithOptional<Mediator, &Mediator::Open>)
      .Method("Close", &WithOptional<Mediator, &Mediator::Close>)
      .Method("Dispose", &WithOptional<Mediator, &Mediator::Dispose>);
}

void Mediator::Wake() {
  openAnim = object().GetComponentInChildren<MediatorOpenAnim>();
  closeAnim = object().GetComponentInChildren<MediatorCloseAnim>();
}

void Mediator::StopAnimations() {
  if (openAnim) openAnim->Stop();
  if (closeAnim) closeAnim->Stop();
}

void Mediator::Open(Callback cb) {
  StopAnimations();
  object().SetActive(true);
  if (CanRun(openAnim)) {
    openAnim->Play(std::move(cb));
  } else if (cb) {
    cb();
  }
}

void Mediator::Close(Callback cb) { End(std::move(cb), false); }

void Mediator::Dispose(Callback cb) { End(std::move(cb), true); }

void Mediator::End(Callback cb, bool destroy) {
  StopAnimations();
  // A panel that is not active is closed already: closing it completes at once.
  if (!CanRun(closeAnim)) return Finish(cb, destroy);
  const Ref<Mediator> self(this);
  closeAnim->Play([self, cb = std::move(cb), destroy] {
    if (self) self->Finish(cb, destroy);
  });
}

void Mediator::Finish(const Callback& cb, bool destroy) {
  // Held: the callback may destroy the panel itself.
  const Ref<SceneObject> panel(&object());
  if (cb) cb();
  if (!panel) return;
  if (destroy) {
    wolf::Destroy(panel.get());
  } else {
    panel->SetActive(false);
  }
}

}  // namespace wolf
