/*
 * Copies an object tree or a single asset. For a tree, the Cloner builds all objects and
 * components first and records each original with its copy, then copies fields through that map,
 * runs OnLoaded, attaches the copy to its parent and publishes it. The pairs accumulate in the
 * Cloner, so each copy uses a fresh one.
 */
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/types/authoring.h"

namespace wolf {

// Builds the whole tree first, so that references can be remapped while the fields are copied.
class Cloner {
 public:
  Ref<Object> Clone(SceneObject& tree, Object& wanted, Transform* parent) {
    // Checked before anything is built, so a refusal leaves nothing to undo.
    if (parent) parent->object().CheckCanAdopt();
    const Ref<SceneObject> copy = &CopyStructure(tree, nullptr);
    const CloneMap clones(pairs_);
    try {
      for (const auto& [from, to] : pairs_) {
        // Transforms already got their placement in CopyStructure.
        if (!Cast<Transform>(to)) CopyFields(to->type(), to, from, clones);
      }
      // A separate pass, so each OnLoaded finds the fields of the whole copy filled in.
      for (const auto& pair : pairs_) pair.second->OnLoaded();
      copy->name_ += "(Clone)";
      copy->transform().SetParent(parent, false);
    } catch (const std::exception&) {
      DestroyImmediate(copy);
      throw;
    }
    // For a component this is its counterpart in the copy, not the new root.
    Ref<Object> result = clones(&wanted);
    SceneObject::Publish({&copy, 1});
    return result;
  }

 private:
  SceneObject& CopyStructure(SceneObject& from, Transform* parent) {
    SceneObject& to = SceneObject::CreateUnpublished(from.name_, parent, false);
    to.tag = from.tag;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    // Parents are recorded before their children; an object with 3 components adds 4 pairs.
    pairs_.emplace_back(&from, &to);
    for (Component* component : from.components_)
      pairs_.emplace_back(component, &to.Attach(component->type()));
    to.transform_->CopyPlacement(*from.transform_);
    for (Transform* child : from.transform_->children()) CopyStructure(child->object(), to.transform_);
    return to;
  }

  std::vector<std::pair<Object*, Object*>> pairs_;
};

Ref<Object> Instantiate(Object* original, Transform* parent) {
  if (!original || !original->isAlive()) throw Error("there is nothing to instantiate");
  if (auto* object = Cast<SceneObject>(original)) return Cloner().Clone(*object, *object, parent);
  if (auto* component = Cast<Component>(original))
    return Cloner().Clone(component->object(), *component, parent);
  if (!Cast<Asset>(original)) throw Error("a {} cannot be instantiated", original->type().name);

  Ref<Object> copy = Make(original->type());
  CopyFields(copy->type(), copy.get(), original, {});
  copy->SetName(original->name() + "(Clone)");
  copy->OnLoaded();
  return copy;
}

}  // namespace wolf
