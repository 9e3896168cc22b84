/*
 * Moves the object by random offsets from a stored rest position. Play stores that position,
 * OnUpdate adds a new offset to it whenever enough time has gathered, and Stop restores it.
 */
#include "ui_kit/animation/shake_animation.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ShakeAnimation> kTypes;

constexpr float kFullTurn = 6.2831855f;

}  // namespace

void ShakeAnimation::Describe(TypeBuilder<ShakeAnimation, TrunkAnimation>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("shakeRange", &ShakeAnimation::shakeRange, kBoth)
      .Field("shakeRate", &ShakeAnimation::shakeRate, kBoth)
      .Field("lookX", &ShakeAnimation::lookX, kBoth)
      .Field("lookY", &ShakeAnimation::lookY, kBoth);
}

void ShakeAnimation::Play() {
  t = 0;
  SetPlaying(true);
  isCache = true;
  cachePos = transform().localPosition();
}

void ShakeAnimation::Stop() {
  SetPlaying(false);
  // Without a held position, as on a second Stop, the object stays where it is.
  if (isCache) transform().SetLocalPosition(cachePos);
  isCache = false;
}

void ShakeAnimation::OnUpdate(float /*step*/) {
  if (!isPlaying()) return;
  t += Time::unscaledDeltaTime();
  if (t < shakeRate) return;
  // The excess is dropped: at a rate of 0.1 with frames of 0.04 s, jolts come every 0.12 s.
  t = 0;
  const float angle = Random::Range(0.0f, kFullTurn);
  const Vector3 jolt(lookX ? 0 : shakeRange * std::sin(angle), lookY ? 0 : shakeRange * std::cos(angle), 0);
  // Added to the rest position, not the current one, so jolts do not add up.
  transform().SetLocalPosition(cachePos + jolt);
}

}  // namespace wolf
