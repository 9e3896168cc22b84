#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/transform.h"

namespace wolf {

// What a search for T gives: a Ref for a component class, a pointer (good for this frame) for an interface.
template <class T>
using Found = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T*>;

enum class Search { kActiveOnly, kIncludeInactive };

// A node of the scene: a name, a Transform and components.
class SceneObject final : public Object {
 public:
  static void Describe(TypeBuilder<SceneObject, Object>& type);

  // A new, active object, at the origin of its parent and on its layer.
  static Ref<SceneObject> Create(std::string name = "Object", Transform* parent = nullptr);
  // The first active object of that name at any depth; "A/B" names a child of one, "/A" a root.
  static Ref<SceneObject> Find(std::string_view path);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> roots();
  // Every T of the scene, in tree order.
  template <class T>
  static std::vector<Found<T>> FindAll(Search search = Search::kActiveOnly) {
    std::vector<Found<T>> found;
    for (Transform* root : Roots(false)) root->object().VisitDown(search, Collector<T>(found));
    return found;
  }

  const std::string& name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  std::string path() const;  // "Root/Child/This"
  std::string tag;
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; see Layers.

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }  // Loaded as an asset: never active, gets no callbacks.
  bool isBeingDestroyed() const { return isDying_; }

  Transform& transform() const { return *transform_; }
  Ref<RectTransform> rectTransform() const {
    return Cast<RectTransform>(transform_);
  }  // Null for a plain one.
  // The Transform is first. Valid until a component is added or removed.
  std::span<Component* const> components() const { return components_; }

  // On an active object, Wake and OnEnable run inside the call.
  Ref<Component> AddComponent(const TypeInfo& type);
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()).get());
  }

  // T is a component class or an interface. Searches up and down include this object.
  Ref<Component> GetComponent(const TypeInfo& type) const;
  template <class T>
  Found<T> GetComponent() const {
    for (Component* component : components_) {
      if (T* found = Cast<T>(component)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Found<T>> GetComponents() const {
    std::vector<Found<T>> found;
    for (Component* component : components_) Collector<T>(found)(*component);
    return found;
  }
  template <class T>
  Found<T> GetComponentInParent(Search search = Search::kActiveOnly) const {
    for (const Transform* at = transform_; at; at = at->parent_) {
      if (search == Search::kActiveOnly && !at->object().activeInHierarchy_) continue;
      if (auto found = at->object().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // These always look at this object; kActiveOnly leaves out children that are switched off.
  template <class T>
  Found<T> GetComponentInChildren(Search search = Search::kActiveOnly) const {
    T* found = nullptr;
    VisitSelfAndDown(search, [&](Component& component) { return (found = Cast<T>(&component)) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<Found<T>> GetComponentsInChildren(Search search = Search::kActiveOnly) const {
    std::vector<Found<T>> found;
    VisitSelfAndDown(search, Collector<T>(found));
    return found;
  }

  // Calls the Message of that name on every component that has it; false when none has.
  bool SendMessage(std::string_view message, const Data& argument = {});
  // Runs a guarded callback on each woken component, if this object is active. It may change anything.
  void Notify(const std::function<void(Component&)>& callback);
  static void NotifyAll(const std::function<void(Component&)>& callback);

  // For loaders: builds a tree that gets no callbacks until its root is published. A template never is.
  static SceneObject& CreateUnpublished(std::string name, Transform* parent, bool isTemplate);
  Component& AddSleepingComponent(const TypeInfo& type);
  static void Publish(std::span<const Ref<SceneObject>> roots);
  // Destroys every root that does not survive scene loads, or every root.
  static void DestroyScene(bool includeSurvivors);

 private:
  friend class Component;
  friend class Transform;
  friend void DontDestroyOnLoad(Object& object);
  friend class Cloner;
  using Visitor = std::function<bool(Component&)>;  // True ends the walk.

  SceneObject() = default;
  static std::vector<Transform*>& Roots(bool ofTemplates);
  template <class T>
  static auto Collector(std::vector<Found<T>>& found) {
    return [&found](Component& component) {
      if (T* match = Cast<T>(&component)) found.push_back(match);
      return false;
    };
  }
  bool VisitSelfAndDown(Search search, const Visitor& visit) const;
  bool VisitDown(Search search, const Visitor& visit) const;

  void Dispose() override;
  static void DestroyTrees(std::span<SceneObject* const> trees);
  void CheckCanAdopt() const;
  void ParentChanged();
  void UpdateActivity(std::vector<Component*>& affected);
  void RefreshActivity();
  Component& Attach(const TypeInfo& type);  // Without what it requires.

  std::string name_;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  std::uint8_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isPublished_ = true;
  bool isTemplate_ = false;
  bool isDying_ = false;
  bool survivesSceneLoads_ = false;  // Counts only on a root.
};

// Keeps a root object, given itself or by a component, through scene loads.
void DontDestroyOnLoad(Object& object);

// Copies an object with its whole tree, keeping its local placement, and names it "<name>(Clone)".
// Authored fields are copied; references into the tree then point into the copy. For a component the
// result is its counterpart in the copy. An asset is copied field by field. Throws for null.
Ref<Object> Instantiate(Object* original, Transform* parent = nullptr);
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
  return static_cast<T*>(Instantiate(static_cast<Object*>(&*original), parent).get());
}

}  // namespace wolf
