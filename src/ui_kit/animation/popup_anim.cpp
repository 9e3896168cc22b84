/*
 * Builds the effect once in Start from two added tweens, scale and alpha, and leaves the running
 * to them. Both last kPopSeconds, so they end together.
 */
#include "ui_kit/animation/popup_anim.h"

#include "core/util/quick_acess_utils.h"
#include "engine/types/type_builder.h"
#include "ui_kit/animation/alpha_animation.h"
#include "ui_kit/animation/transform_tweens.h"

namespace wolf {
namespace {

const RegisterTypes<PopupAnim> kTypes;

constexpr float kPopSeconds = 0.3f;

}  // namespace

void PopupAnim::Start() {
  QuickAcessUtils::CheckComponent<CanvasGroup>(object());
  const auto scale = object().AddComponent<ScaleAnimation>();
  scale->isAutoPlay = true;
  scale->duration = kPopSeconds;
  scale->from = Vector3(0.5f);
  scale->to = Vector3(1);
  // Played only after the fields are set, so this run uses these ends and this duration.
  scale->Play(0);
  const auto alpha = object().AddComponent<AlphaAnimation>();
  alpha->isAutoPlay = true;
  alpha->duration = kPopSeconds;
  alpha->from = 0;
  alpha->to = 1;
  alpha->Play(0);
}

}  // namespace wolf
