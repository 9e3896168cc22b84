/*
 * Keeps the list of enabled lights that the sun is picked from, and registers lights, fog, scene
 * settings and lightmaps with the type system. Lights enter the list in OnEnable and leave it in
 * OnDisable, so Light::sun() needs no search of the scene.
 */
#include "engine/render/lighting.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Light, FogMode, RenderSettings, LightmapData, LightmapSettings> kTypes{
    TypeGroup::kEngine};

std::vector<Light*>& Lights() { return Immortal<std::vector<Light*>>(); }

}  // namespace

void Light::Describe(TypeBuilder<Light, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("color", &Light::color, kBoth)
      .Field("intensity", &Light::intensity, kBoth)
      .Field("shadowStrength", &Light::shadowStrength, kBoth);
}

// The light enabled longest ago wins; null when none is enabled. With A then B enabled, A is the
// sun; disabling A hands over to B, and enabling A again puts it behind B.
Ref<Light> Light::sun() { return Lights().empty() ? nullptr : Lights().front(); }

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

void Describe(EnumBuilder<FogMode>& type) {
  type.Script().Value("Linear", FogMode::kLinear).Value("Exponential", FogMode::kExponential);
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& type) {
  // These fields are static: one set serves the whole program, and a script's change holds until
  // something writes the field again.
  type.Field("ambientLight", &RenderSettings::ambientLight, kScript)
      .Field("fog", &RenderSettings::fog, kScript)
      .Field("fogColor", &RenderSettings::fogColor, kScript)
      .Field("fogMode", &RenderSettings::fogMode, kScript)
      .Field("fogStartDistance", &RenderSettings::fogStartDistance, kScript)
      .Field("fogEndDistance", &RenderSettings::fogEndDistance, kScript)
      .Field("fogDensity", &RenderSettings::fogDensity, kScript)
      .Field("groundShadows", &RenderSettings::groundShadows, kScript)
      .Field("groundHeight", &RenderSettings::groundHeight, kScript);
}

void LightmapData::Describe(TypeBuilder<LightmapData>& type) {
  type.Field("lightmapColor", &LightmapData::lightmapColor, kAuthored | kScript);
}

void LightmapSettings::Describe(TypeBuilder<LightmapSettings>& type) {
  type.Field("lightmaps", &LightmapSettings::lightmaps, kScript);
}

}  // namespace wolf
