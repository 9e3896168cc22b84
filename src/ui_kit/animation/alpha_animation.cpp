/*
 * Turns the progress value of a tween into the alpha of a canvas group.
 */
#include "ui_kit/animation/alpha_animation.h"

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AlphaAnimation> kTypes;

}  // namespace

void AlphaAnimation::Describe(TypeBuilder<AlphaAnimation, TTweenAnimation>& type) {
  type.Field("from", &AlphaAnimation::from, kAuthored | kScript)
      .Field("to", &AlphaAnimation::to, kAuthored | kScript);
}

void AlphaAnimation::TweenPlayIntervarl(float value) {
  if (!group_) group_ = object().GetComponentInChildren<CanvasGroup>();
  // Linear in `value`: with the default from 1 and to 0, a value of 0.25 gives alpha 0.75.
  if (group_) group_->SetAlpha(from * (1 - value) + to * value);
}

}  // namespace wolf
