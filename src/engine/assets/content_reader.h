#pragma once

#include <functional>

#include "engine/scene/scene_object.h"
#include "engine/types/authoring.h"

namespace wolf {

// Builds objects from content; docs/content.md describes the data. Errors name the object's path.
class ContentReader : private ReadContext {
 public:
  // Gives the asset of that name, or throws.
  using AssetFinder = std::function<Ref<Object>(const std::string& name)>;
  explicit ContentReader(AssetFinder findAsset) : findAsset_(std::move(findAsset)) {}

  // A template or any other asset. `created` gets it before its fields are read, so that assets may
  // refer to each other.
  Ref<Object> ReadAsset(const std::string& name, const Data& data,
                        const std::function<void(Object&)>& created);
  // The unpublished roots of a scene.
  std::vector<Ref<SceneObject>> ReadScene(const Data& data);

 private:
  SceneObject& BuildObject(const Data& data, std::string name, Transform* parent, bool isTemplate);
  void BuildItems(const Data& list, SceneObject* owner, bool isTemplate);
  void ReadComponents();
  void DestroyRoots();
  Ref<Object> Resolve(const Data& reference, const TypeInfo& type) override;
  SceneObject& FindInTree(std::string_view path) const;

  AssetFinder findAsset_;
  std::vector<Ref<SceneObject>> roots_;
  std::vector<std::pair<Component*, const Data*>> components_;
  SceneObject* current_ = nullptr;  // Whose fields are being read.
  bool isScene_ = false;
};

}  // namespace wolf
