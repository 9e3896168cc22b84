/*
 * Forwards each call to every tween in a list, through one shared loop that skips the empty
 * entries.
 */
#include "ui_kit/animation/anim_group.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AnimGroup> kTypes;

}  // namespace

void AnimGroup::Describe(TypeBuilder<AnimGroup, Component>& type) {
  type.Field("anims", &AnimGroup::anims, kAuthored | kScript)
      .Method("Play", &AnimGroup::Play)
      .Method("Revert", &AnimGroup::Revert)
      .Method("Stop", &AnimGroup::Stop)
      .Method("SetDelay", &AnimGroup::SetDelay)
      .Method("SetDuration", &AnimGroup::SetDuration);
}

template <class Action>
void AnimGroup::ForEach(const Action& action) {
  // Walks a copy, because an insertion into `anims` during the loop could invalidate its
  // iterators; a tween added meanwhile is first reached by the next call.
  for (const Ref<TTweenAnimation>& tween : std::vector(anims)) {
    if (tween) action(*tween);
  }
}

void AnimGroup::Play() {
  ForEach([](TTweenAnimation& tween) {
    // isClock carries the direction, true here and false in Revert, so both can use the same
    // Play(0).
    tween.isClock = true;
    tween.Play(0);
  });
}

void AnimGroup::Revert() {
  ForEach([](TTweenAnimation& tween) {
    tween.isClock = false;
    tween.Play(0);
  });
}

void AnimGroup::Stop(int frame) {
  ForEach([frame](TTweenAnimation& tween) { tween.Stop(frame); });
}

void AnimGroup::SetDelay(float delay) {
  ForEach([delay](TTweenAnimation& tween) { tween.delay = delay; });
}

void AnimGroup::SetDuration(float duration) {
  ForEach([duration](TTweenAnimation& tween) { tween.duration = duration; });
}

}  // namespace wolf
