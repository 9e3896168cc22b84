#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/script/script_value.h"

namespace wolf {

// Named references that a template carries, so that scripts reach the parts of an instance by name:
//   holder:Get("Title")  the object or component authored under that name
// Entry i of `names` names entry i of `monos`. It also keeps script values for the instance. Releasing
// (Destroy, or the destruction of its object) drops the references, not the objects they name.
class ReferGameObjects : public Component {
 public:
  static void Describe(TypeBuilder<ReferGameObjects, Component>& type);

  // The reference under the first entry of that name. An unknown name, one without a reference, or a
  // released holder logs a warning and gives none.
  Ref<Object> Get(const std::string& name);
  bool HasKey(const std::string& key) const;
  int Length() const { return monos ? static_cast<int>(monos->size()) : 0; }
  void SaveCache(const std::string& key, ScriptValue value) { cache[key] = std::move(value); }
  ScriptValue GetCache(const std::string& key) const;
  void Destroy();  // Releases once; later calls do nothing.
  void OnDestroy() override { Destroy(); }

  std::vector<std::string> names;
  std::optional<std::vector<Ref<Object>>> monos{std::in_place};  // None once released.
  bool isDestroyed = false;
  std::map<std::string, ScriptValue, std::less<>> cache;
};

// Helpers of the kit's components.
class TGUIUtils {
 public:
  static void Describe(TypeBuilder<TGUIUtils>& type);

  // Drops the holder's references and marks it released; nothing for one already released.
  static void Destroy_ReferGameObject(ReferGameObjects* holder);
  static void Destroy_Object(Object* /*object*/) {}  // Kept for scripts; it destroys nothing.
};

}  // namespace wolf
