#pragma once

#include <vector>

#include "ui_kit/animation/tween_animation.h"

namespace wolf {

// Plays a list of tweens together. Empty entries are skipped; a new delay or duration takes effect at
// each tween's next play.
class AnimGroup : public Component {
 public:
  static void Describe(TypeBuilder<AnimGroup, Component>& type);

  void Play();    // Each forward from its start.
  void Revert();  // Each backward from its end.
  void Stop(int frame);
  void SetDelay(float delay);
  void SetDuration(float duration);

  std::vector<Ref<TTweenAnimation>> anims;

 private:
  // Calls `action` on each tween present now, so that a callback may change the list.
  template <class Action>
  void ForEach(const Action& action);
};

}  // namespace wolf
