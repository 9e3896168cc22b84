/*
 * Copies a level's light and fog settings into the global RenderSettings whenever the component is
 * enabled; nothing is restored on disable, so the values last until other code sets them.
 */
#include "gameplay/levels/level_look.h"

#include "engine/render/lighting.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<LevelLook> kTypes{TypeGroup::kHidden};

}  // namespace

void LevelLook::Describe(TypeBuilder<LevelLook, Component>& type) {
  type.Field("ambientLight", &LevelLook::ambientLight, kBoth)
      .Field("fog", &LevelLook::fog, kBoth)
      .Field("fogColor", &LevelLook::fogColor, kBoth)
      .Field("fogStartDistance", &LevelLook::fogStartDistance, kBoth)
      .Field("fogEndDistance", &LevelLook::fogEndDistance, kBoth);
}

void LevelLook::OnEnable() {
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  // Start and end distances shape linear fog; the exponential modes use a density.
  RenderSettings::fogMode = FogMode::kLinear;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
}

}  // namespace wolf
