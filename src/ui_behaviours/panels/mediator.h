#pragma once

#include <functional>
#include <vector>

#include "core/audio/close_animation.h"
#include "ui_kit/references/refer_game_objects.h"

namespace wolf {

// The panel's open animation: plays every tween that it references forward, waits for the longest
// duration (delays not counted) in game time, then calls back. Empty entries are skipped; any other
// entry must be a TTweenAnimation. The play goes on, and calls back on time, while the panel is switched
// off: it runs on the animation singleton and steps the tweens on the frames that the engine skips.
class MediatorOpenAnim : public ReferGameObjects {
 public:
  using Callback = std::function<void()>;
  static void Describe(TypeBuilder<MediatorOpenAnim, ReferGameObjects>& type);

  void Play(Callback callback);
  void Stop();  // Drops the pending callback.
  Routine YieldPlay(Callback callback);

 private:
  std::vector<RoutineHandle> playing_;  // On the animation singleton.
};

// The panel's close animation: the same, backward. `onClosePlay` runs as each close starts, so that a
// sound of the panel's disappearance plays with it; a later setter replaces an earlier one.
class MediatorCloseAnim : public ReferGameObjects, public ICloseAnimation {
 public:
  using Callback = std::function<void()>;
  static void Describe(TypeBuilder<MediatorCloseAnim, ReferGameObjects>& type);

  void Play(Callback callback);
  void Stop();
  Routine YieldPlay(Callback callback);
  void SetOnClosePlay(Callback hook) override { onClosePlay = std::move(hook); }

  Callback onClosePlay;

 private:
  std::vector<RoutineHandle> playing_;
};

// The controller at the root of a panel, through which scripts open, close and dispose it. Each call
// drops what an earlier one left pending. Without an animation, or on a panel that is not active, the
// call completes at once.
class Mediator : public ReferGameObjects {
 public:
  using Callback = std::function<void()>;
  static void Describe(TypeBuilder<Mediator, ReferGameObjects>& type);

  // Activates the panel; `cb` runs when the open animation has finished.
  void Open(Callback cb);
  // `cb` runs when the close animation has finished, then the panel is deactivated.
  void Close(Callback cb);
  // As Close, but the panel is destroyed.
  void Dispose(Callback cb);

  void Wake() override;

  Ref<MediatorOpenAnim> openAnim;  // The first on the panel or its active children, when it woke.
  Ref<MediatorCloseAnim> closeAnim;

 protected:
  using ReferGameObjects::Dispose;  // The engine's, which the scripts' Dispose above leaves alone.

 private:
  void StopAnimations();
  void End(Callback cb, bool destroy);
  void Finish(const Callback& cb, bool destroy);
};

}  // namespace wolf
