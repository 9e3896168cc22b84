/*
 * Ties small components to object lifetime: one lists objects that survive scene loads in a shared
 * static list and can destroy them together, one unloads an asset by its first child's name, and
 * one has no behaviour.
 */
#include "ui_behaviours/scene/kept_objects.h"

#include "core/assets/loader.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<StaticSceneGameObject, DestroyAutoUnload, DevelopmentTips> kTypes;

}  // namespace

void StaticSceneGameObject::Describe(TypeBuilder<StaticSceneGameObject, Component>& /*type*/) {}

// An object that wakes during the loop joins the new, emptied list, so this call does not destroy
// it.
void StaticSceneGameObject::ClearAllStaticGameObject() {
  // Taken first: destroying one may wake or destroy others.
  for (const Ref<SceneObject>& kept : std::exchange(gos, {})) Destroy(kept.get());
}

void StaticSceneGameObject::Wake() {
  DontDestroyOnLoad(object());
  gos.emplace_back(&object());
}

void DestroyAutoUnload::Describe(TypeBuilder<DestroyAutoUnload, Component>& /*type*/) {}

void DestroyAutoUnload::UnLoad() {
  // An empty holder has no child to take the asset's name from.
  if (transform().childCount() == 0) return;
  Loader::UnLoadAssetWithName(transform().GetChild(0).object().name());
}

void DevelopmentTips::Describe(TypeBuilder<DevelopmentTips, Component>& /*type*/) {}

}  // namespace wolf
