/*
 * Runs one tween at a time on the component's own Transform. Restart stops the old tween and has
 * Build make a new one from the current settings, while Play resumes a tween that is still active.
 * The enable and disable callbacks share heldByDisable_ and started_ to choose between resuming
 * and starting over.
 */
#include "engine/tween/tween_player.h"

#include <memory>

#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TweenPlayer> kTypes{TypeGroup::kEngine};

}  // namespace

void TweenPlayer::Describe(TypeBuilder<TweenPlayer, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("kind", &TweenPlayer::kind, kBoth)
      .Field("from", &TweenPlayer::from, kBoth)
      .Field("to", &TweenPlayer::to, kBoth)
      .Field("useFrom", &TweenPlayer::useFrom, kBoth)
      .Field("relative", &TweenPlayer::relative, kBoth)
      .Field("duration", &TweenPlayer::duration, kBoth)
      .Field("delay", &TweenPlayer::delay, kBoth)
      .Field("ease", &TweenPlayer::ease, kBoth)
      .Field("loops", &TweenPlayer::loops, kBoth)
      .Field("loopType", &TweenPlayer::loopType, kBoth)
      .Field("playOnEnable", &TweenPlayer::playOnEnable, kBoth)
      .Field("onComplete", &TweenPlayer::onComplete, kScript)
      .Property("isPlaying", &TweenPlayer::isPlaying)
      .Method("Play", &TweenPlayer::Play)
      .Method("Restart", &TweenPlayer::Restart)
      .Method("Pause", &TweenPlayer::Pause)
      .Method("Kill",
              [](TweenPlayer& self, std::optional<bool> complete) { self.Kill(complete.value_or(false)); })
      .Message("Restart", &TweenPlayer::Restart);
}

Ref<Tween> TweenPlayer::Build() {
  auto tween =
      Tween::Of(kind, transform(), to, duration, useFrom ? std::optional(from) : std::nullopt, relative);
  // The callback tests this Ref when the tween ends, not when it is built.
  const Ref<TweenPlayer> self = this;
  tween->SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).OnComplete([self] {
    if (self) self->onComplete();
  });
  return tween;
}

void TweenPlayer::Play() {
  heldByDisable_ = false;
  // A stopped tween is still held but no longer active, so it falls through to Restart.
  if (tween_ && tween_->isActive()) return tween_->Play();
  Restart();
}

void TweenPlayer::Restart() {
  heldByDisable_ = false;
  if (tween_) tween_->Kill();
  // Built anew, so that changed settings count; the start is where the first run began.
  const bool ranBefore = tween_ != nullptr;
  // tween_ stays set after a run, so the start is taken only once: a move begun at x = 0 and
  // restarted at x = 1.2 goes back to 0, and a relative `to` of 2 ends at 2 again, not 3.2.
  const Vector3 start = ranBefore ? start_ : Tween::ValueOf(kind, transform());
  if (ranBefore && !useFrom) Tween::SetValueOf(kind, transform(), start);
  start_ = start;
  tween_ = Build();
}

void TweenPlayer::Pause() {
  if (tween_) tween_->Pause();
}

void TweenPlayer::Kill(bool complete) {
  if (tween_) tween_->Kill(complete);
}

void TweenPlayer::Start() {
  started_ = true;
  if (playOnEnable && !tween_) Restart();
}

void TweenPlayer::OnEnable() {
  if (heldByDisable_) return Play();
  // An enabling before Start plays nothing; Start does that, unless code has already made a tween.
  if (started_ && playOnEnable) Restart();
}

void TweenPlayer::OnDisable() {
  // Read before Pause, after which isPlaying is false.
  heldByDisable_ = isPlaying();
  Pause();
}

void TweenPlayer::OnDestroy() { Kill(); }

}  // namespace wolf
