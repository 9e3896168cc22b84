/*
 * Resolves names to references through two parallel lists and releases those references once. Get
 * searches names from the front and uses the position it finds as the index into monos, so
 * reordering one list without the other changes what a name yields. The holder's Destroy goes
 * through TGUIUtils::Destroy_ReferGameObject, which scripts can also call directly, and the
 * emptied monos then marks the released state for Get and Length.
 */
#include "ui_kit/references/refer_game_objects.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ReferGameObjects, TGUIUtils> kTypes;

}  // namespace

void ReferGameObjects::Describe(TypeBuilder<ReferGameObjects, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("names", &ReferGameObjects::names, kBoth)
      .Field("monos", &ReferGameObjects::monos, kBoth)
      .Field("isDestroyed", &ReferGameObjects::isDestroyed, kScript)
      .Property("Length", &ReferGameObjects::Length)
      .Method("Get", &ReferGameObjects::Get)
      .Method("HasKey", &ReferGameObjects::HasKey)
      .Method("SaveCache", &ReferGameObjects::SaveCache)
      .Method("GetCache", &ReferGameObjects::GetCache)
      .Method("Destroy", &ReferGameObjects::Destroy);
}

Ref<Object> ReferGameObjects::Get(const std::string& name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) {
    Log::Warning("{}ReferGameObjects : not found the key [{}]", object().name(), name);
    return nullptr;
  }
  if (!monos) {
    Log::Warning("{}ReferGameObjects : released, so no reference for the key [{}]", object().name(), name);
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(found - names.begin());
  // The lists may differ in length: with three names and two references, the third name has index
  // 2 and stops here before the subscript.
  if (index >= monos->size() || !(*monos)[index]) {
    Log::Warning("{}ReferGameObjects : no reference for the key [{}]", object().name(), name);
    return nullptr;
  }
  return (*monos)[index];
}

bool ReferGameObjects::HasKey(const std::string& key) const {
  return std::ranges::find(names, key) != names.end();
}

ScriptValue ReferGameObjects::GetCache(const std::string& key) const {
  const auto found = cache.find(key);
  // Uses find, so asking for an unknown key adds no entry. The cache outlives a release.
  return found == cache.end() ? ScriptValue() : found->second;
}

void ReferGameObjects::Destroy() { TGUIUtils::Destroy_ReferGameObject(this); }

void TGUIUtils::Describe(TypeBuilder<TGUIUtils>& type) {
  type.Function("Destroy_ReferGameObject", &TGUIUtils::Destroy_ReferGameObject)
      .Function("Destroy_Object", &TGUIUtils::Destroy_Object);
}

void TGUIUtils::Destroy_ReferGameObject(ReferGameObjects* holder) {
  if (!holder || holder->isDestroyed || !holder->monos) return;
  holder->isDestroyed = true;
  // Emptying the optional makes Length give 0, while names stays, so HasKey still answers true.
  holder->monos.reset();
}

}  // namespace wolf
