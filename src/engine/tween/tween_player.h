#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/types/event.h"

namespace wolf {

// A tween of its own Transform, written in content:
//   TweenPlayer { kind = "Scale", to = { 1.2, 1.2, 1.2 }, duration = 0.3, ease = "OutBack", loops = 2,
//   loopType = "Yoyo" }
// It starts where the object is, or at `from` when `useFrom` is set; `relative` makes `to` an offset
// from the start. It first plays before the first update, so that code that adds it can set it up;
// then on every enabling. Disabling the component pauses it.
class TweenPlayer : public Component {
 public:
  static void Describe(TypeBuilder<TweenPlayer, Component>& type);

  TweenKind kind = TweenKind::kMove;
  Vector3 from;
  Vector3 to;
  bool useFrom = false;
  bool relative = false;
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::kLinear;
  int loops = 1;
  LoopType loopType = LoopType::kRestart;
  bool playOnEnable = true;
  Event<> onComplete;

  void Play();     // Goes on from where it is, or starts.
  void Restart();  // From the start, with the settings as they are now.
  void Pause();
  void Kill(bool complete = false);
  bool isPlaying() const { return tween_ && tween_->isPlaying(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<Tween> Build();

  Ref<Tween> tween_;
  Vector3 start_;  // Where the first run began.
  bool heldByDisable_ = false;
  bool started_ = false;
};

}  // namespace wolf
