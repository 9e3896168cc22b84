/*
 * Passes the target's place to a material each frame as one vector, and sets that vector to zero
 * when there is no target or the component is disabled.
 */
#include "gameplay/levels/clear_sight.h"

#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ClearSight> kTypes{TypeGroup::kHidden};

constexpr std::string_view kTarget = "_SightTarget";

}  // namespace

void ClearSight::Describe(TypeBuilder<ClearSight, Component>& type) {
  type.Field("target", &ClearSight::target, kAuthored)
      .Field("material", &ClearSight::material, kAuthored)
      .Field("radius", &ClearSight::radius, kAuthored)
      .Field("height", &ClearSight::height, kAuthored);
}

void ClearSight::LateUpdate() {
  if (!material) return;
  if (!target) {
    material->SetVector(kTarget, Vector4(0));
    return;
  }
  // Position goes in xyz and radius in w: with the default radius and height, a target at (2, 0,
  // 5) gives (2, 0.8, 5, 1.6).
  material->SetVector(kTarget, Vector4(target->position() + Vector3(0, height, 0), radius));
}

void ClearSight::OnDisable() {
  if (material) material->SetVector(kTarget, Vector4(0));
}

}  // namespace wolf
