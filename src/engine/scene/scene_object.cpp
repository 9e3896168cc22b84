/*
 * Keeps the tree of scene objects and decides which of them are active, how components join them
 * and how they are destroyed. An object is active only if it, its parent and its published state
 * allow it; a change updates the flags of the tree first and refreshes the affected components
 * afterwards. Searches walk the same tree from the root lists, by activity where asked. Callbacks
 * may change the tree, so code that runs them works from copied lists or finds its place again by
 * instance id.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/scene/layers.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<SceneObject> kTypes{TypeGroup::kEngine};

// Templates have their own list, so Find, roots and DestroyScene, which read the scene list, do
// not meet them.
struct RootLists {
  std::vector<Transform*> scene;
  std::vector<Transform*> templates;
};

// Walks the active objects in tree order until `visit` returns true.
bool VisitActive(std::span<Transform* const> transforms, const std::function<bool(SceneObject&)>& visit) {
  // An inactive object hides its whole subtree. The root list is walked in place, so `visit` must
  // not add or remove roots; the visitors here only collect.
  return std::ranges::any_of(transforms, [&](Transform* transform) {
    SceneObject& object = transform->object();
    return object.activeInHierarchy() && (visit(object) || VisitActive(transform->children(), visit));
  });
}

// Filters by a TypeInfo known only at run time, for script calls that cannot name a template
// argument. Subclasses of `type` stay in.
std::vector<Ref<Component>> OfType(std::vector<Ref<Component>> components, const TypeInfo& type) {
  std::erase_if(components, [&](const Ref<Component>& component) { return !component->type().IsA(type); });
  return components;
}

std::vector<Ref<Component>> OfTypeBelow(SceneObject& object, const TypeInfo& type,
                                        std::optional<bool> includeInactive) {
  // A missing flag counts as false, so inactive children are left out unless the caller passes
  // true.
  return OfType(object.GetComponentsInChildren<Component>(includeInactive == true ? Search::kIncludeInactive
                                                                                  : Search::kActiveOnly),
                type);
}

}  // namespace

void SceneObject::Describe(TypeBuilder<SceneObject, Object>& type) {
  type.Constructor([](const std::optional<std::string>& name, Transform* parent) {
        return Create(name.value_or("Object"), parent);
      })
      .Function("Find", &Find)
      .Function("FindWithTag", &FindWithTag)
      .Field("tag", &SceneObject::tag, kScript)
      .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
      .Property("activeSelf", &SceneObject::activeSelf)
      .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
      .Property("transform", &SceneObject::transform)
      .Method("SetActive", &SceneObject::SetActive)
      .Method("SendMessage", &SceneObject::SendMessage)
      .Method("AddComponent",
              [](SceneObject& self, const TypeInfo& added) { return self.AddComponent(added); })
      .Method("GetComponent",
              [](SceneObject& self, const TypeInfo& wanted) { return self.GetComponent(wanted); })
      .Method("GetComponents",
              [](SceneObject& self, const TypeInfo& wanted) {
                return OfType(self.GetComponents<Component>(), wanted);
              })
      .Method("GetComponentsInChildren", &OfTypeBelow)
      .Method("GetComponentInChildren",
              [](SceneObject& self, const TypeInfo& wanted, std::optional<bool> includeInactive) {
                const auto found = OfTypeBelow(self, wanted, includeInactive);
                return found.empty() ? Ref<Component>() : found.front();
              })
      .Method("GetComponentInParent", [](SceneObject& self, const TypeInfo& wanted) {
        Ref<Component> found;
        // Climbs through inactive objects as well, whereas the C++ template skips them by default.
        for (Transform* at = self.transform_; at && !found; at = at->parent_)
          found = at->object().GetComponent(wanted);
        return found;
      });
}

std::vector<Transform*>& SceneObject::Roots(bool ofTemplates) {
  auto& lists = Immortal<RootLists>();
  return ofTemplates ? lists.templates : lists.scene;
}

// Only a root starts unpublished: a child counts as published and stays inactive because its
// parent is. So Publish need only set the flag on the root to release the whole tree. The new
// object is inactive until its activity is next updated.
SceneObject& SceneObject::CreateUnpublished(std::string name, Transform* parent, bool isTemplate) {
  auto& object = *new SceneObject();
  detail::Adopt(object, TypeOf<SceneObject>(), detail::Handle::Owner::kScene);
  object.name_ = std::move(name);
  object.isTemplate_ = isTemplate;
  object.isPublished_ = parent != nullptr;

  // Always room for a rectangle, so that it can become one in place.
  Transform& transform = *new RectTransform();
  // Adopted as a plain Transform although the memory holds a RectTransform; Attach changes the
  // type later without moving the object, so pointers to it stay valid.
  detail::Adopt(transform, TypeOf<Transform>(), detail::Handle::Owner::kScene);
  transform.object_ = &object;
  transform.transform_ = object.transform_ = &transform;
  object.components_.reserve(3);
  // The Transform must be the first component: UpdateActivity skips the first entry, and Notify
  // starts after the Transform's id.
  object.components_.push_back(&transform);
  transform.Link(parent);
  return object;
}

// All roots get their flags before the first Refresh, so a callback in one root already sees the
// others as active.
void SceneObject::Publish(std::span<const Ref<SceneObject>> roots) {
  std::vector<Component*> affected;
  for (const Ref<SceneObject>& root : roots) {
    root->isPublished_ = true;
    root->UpdateActivity(affected);
  }
  for (Component* component : affected) component->Refresh();
}

Ref<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
  // Checked before anything is built, so a refused parent leaves no stray object behind.
  if (parent) parent->object().CheckCanAdopt();
  Ref<SceneObject> object = &CreateUnpublished(std::move(name), nullptr, false);
  object->isPublished_ = true;
  object->layer_ = parent ? parent->object().layer_ : 0;
  object->transform_->SetParent(parent, false);
  object->RefreshActivity();
  return object;
}

// For "/A/B" the leading slash goes and `path` becomes "A/B" with `slash` at 1. A root named "A"
// then matches the first part, and its transform is asked for "B". Without the leading slash, an
// "A" at any depth will do. If "B" is absent or inactive there, the walk goes on to the next "A".
Ref<SceneObject> SceneObject::Find(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  if (fromRoot) path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  Ref<SceneObject> found;
  VisitActive(Roots(false), [&](SceneObject& object) {
    if (fromRoot && object.transform_->parent_) return false;
    if (object.name_ == path) {
      found = &object;
    } else if (slash != std::string_view::npos && object.name_ == path.substr(0, slash)) {
      const auto below = object.transform_->Find(path.substr(slash + 1));
      if (below && below->object().activeInHierarchy_) found = &below->object();
    }
    return found != nullptr;
  });
  return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
  const auto found = FindAllWithTag(tag);
  return found.empty() ? Ref<SceneObject>() : found.front();
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<SceneObject>> found;
  VisitActive(Roots(false), [&](SceneObject& object) {
    if (object.tag == tag) found.emplace_back(&object);
    return false;
  });
  return found;
}

// Gives handles in a list of their own, so the caller can add or destroy roots while going through
// it. Inactive roots are included.
std::vector<Ref<SceneObject>> SceneObject::roots() {
  std::vector<Ref<SceneObject>> objects;
  for (Transform* root : Roots(false)) objects.emplace_back(&root->object());
  return objects;
}

std::string SceneObject::path() const {
  return transform_->parent_ ? transform_->parent_->object().path() + "/" + name_ : name_;
}

// Changes this object alone; its children keep their layers.
void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) throw Error("there is no layer {}", layer);
  layer_ = static_cast<std::uint8_t>(layer);
}

// Setting the same value again does nothing. Under an inactive parent the new value is stored, and
// takes effect when the parent becomes active.
void SceneObject::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) RefreshActivity();
}

// The flags of the whole tree change before any callback runs, so each sees the final state.
void SceneObject::UpdateActivity(std::vector<Component*>& affected) {
  const Transform* parent = transform_->parent_;
  const bool active = activeSelf_ && isPublished_ && !isTemplate_ && !isDying_ &&
                      (!parent || parent->object().activeInHierarchy_);
  // If this flag stays the same, those below are right already, since each depends only on its own
  // object and its parent.
  if (std::exchange(activeInHierarchy_, active) == active) return;
  // Leaves out the Transform, which is the first entry.
  affected.insert(affected.end(), components_.begin() + 1, components_.end());
  for (Transform* child : transform_->children_) child->object().UpdateActivity(affected);
}

void SceneObject::RefreshActivity() {
  transform_->BumpRevision();
  std::vector<Component*> affected;
  UpdateActivity(affected);
  for (Component* component : affected) component->Refresh();
}

void SceneObject::CheckCanAdopt() const {
  if (isDying_) throw Error("'{}' is being destroyed", name_);
  if (isTemplate_) throw Error("the template '{}' cannot take children; instantiate it", name_);
}

// Activity is settled first, and an object that ends up inactive is told nothing. The transforms
// are collected up front as handles, and each is checked again because an earlier callback may
// have destroyed it.
void SceneObject::ParentChanged() {
  RefreshActivity();
  if (!activeInHierarchy_) return;
  for (const auto& transform : GetComponentsInChildren<Transform>()) {
    if (transform) transform->object().Notify([](Component& component) { component.OnParentChanged(); });
  }
}

// Attaches what the type requires first, so a required component stands before the one that needs
// it. Nothing is refreshed here; that is left to AddComponent or Publish. Requirements must not
// form a circle, because a type is attached only after its requirements and the recursion would
// not end.
Component& SceneObject::AddSleepingComponent(const TypeInfo& type) {
  for (const auto required : type.requirements) {
    if (!GetComponent(required())) AddSleepingComponent(required());
  }
  return Attach(type);
}

Component& SceneObject::Attach(const TypeInfo& type) {
  // An object has exactly one Transform, so asking for another returns the present one, turned
  // into a rectangle if that was asked for.
  if (type.IsA(TypeOf<Transform>())) {
    if (&type == &TypeOf<RectTransform>() && !transform_->isRect_) {
      // Valid because CreateUnpublished allocates every Transform as a RectTransform.
      auto& rect = static_cast<RectTransform&>(*transform_);
      detail::Adopt(rect, type, detail::Handle::Owner::kScene);
      rect.isRect_ = true;
      // Derives the offset from the present place: local position (100, 50) with the anchor point
      // at (40, 20) gives (60, 30).
      rect.anchoredPosition_ = Vector2(rect.localPosition_) - rect.AnchorPoint();
      rect.rect_ = {};  // So that rectangles below it are arranged anew.
      rect.Arrange();
    }
    return *transform_;
  }
  if (!type.IsA(TypeOf<Component>()) || !type.construct)
    throw Error("a {} cannot be added to an object", type.name);
  // DestroyTrees has already listed the components it will detach, so one added now would be
  // missed.
  if (isDying_) throw Error("'{}' is being destroyed", name_);

  auto& component = static_cast<Component&>(*type.construct());
  detail::Adopt(component, type, detail::Handle::Owner::kScene);
  component.object_ = this;
  component.transform_ = transform_;
  components_.push_back(&component);
  return component;
}

// Refreshes what this call attached, requirements included. If the list held only the Transform
// and A requires B, `before` is 1 and B is refreshed before A. The new entries are copied first,
// since a Refresh can run callbacks that change components_. For a Transform nothing was appended,
// so nothing is refreshed.
Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
  const std::size_t before = components_.size();
  Ref<Component> component = &AddSleepingComponent(type);
  for (Component* added :
       std::vector(components_.begin() + std::min(before, components_.size()), components_.end()))
    added->Refresh();
  return component;
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const {
  const auto found =
      std::ranges::find_if(components_, [&](Component* component) { return component->type().IsA(type); });
  return found == components_.end() ? nullptr : *found;
}

// Looks at this object whatever its state, then at its children through VisitDown. The walk stops
// at the first true, and `visit` must not change the lists it walks.
bool SceneObject::VisitSelfAndDown(Search search, const Visitor& visit) const {
  return std::ranges::any_of(components_, [&](Component* component) { return visit(*component); }) ||
         std::ranges::any_of(transform_->children_,
                             [&](Transform* child) { return child->object().VisitDown(search, visit); });
}

bool SceneObject::VisitDown(Search search, const Visitor& visit) const {
  // Tests activeSelf_, not activeInHierarchy_, so a search that starts below an inactive parent
  // still finds components.
  return (activeSelf_ || search == Search::kIncludeInactive) && VisitSelfAndDown(search, visit);
}

// Goes through Notify, so only woken components of an active object can hear the message;
// otherwise the result is false.
bool SceneObject::SendMessage(std::string_view message, const Data& argument) {
  bool heard = false;
  Notify([&](Component& component) {
    if (!component.type().FindMessage(message)) return;
    heard = true;
    component.Call(message, argument);
  });
  return heard;
}

void SceneObject::Notify(const std::function<void(Component&)>& callback) {
  // Instance ids rise along the list, which finds our place again whatever a callback adds or removes.
  const int newest = components_.back()->instanceId();
  for (int last = transform_->instanceId(); activeInHierarchy_;) {
    const auto next = std::ranges::upper_bound(components_, last, {}, &Component::instanceId);
    if (next == components_.end() || (*next)->instanceId() > newest) return;
    last = (*next)->instanceId();
    // The pointer is captured by value, because `next` is no longer valid once the callback
    // changes the list.
    if ((*next)->isAwake_) Guarded([&, component = *next] { callback(*component); });
  }
}

void SceneObject::NotifyAll(const std::function<void(Component&)>& callback) {
  // The list is taken before the first callback, so objects created by callbacks are not visited
  // and destroyed ones are skipped.
  for (const auto& transform : FindAll<Transform>()) {
    if (transform) transform->object().Notify(callback);
  }
}

// Everything is disabled, then told, then emptied, so that OnDestroy can still use its neighbours.
void SceneObject::DestroyTrees(std::span<SceneObject* const> trees) {
  std::vector<SceneObject*> objects;
  std::vector<Component*> components;
  // Marks a tree and lists it, parents before children. The exchange keeps an object from being
  // listed twice, when one tree lies inside another or a callback destroys something already
  // dying.
  const auto doom = [&](const auto& self, SceneObject& object) -> void {
    if (std::exchange(object.isDying_, true)) return;
    // Set directly, without UpdateActivity, so that the Refresh calls below find every object of
    // the trees inactive.
    object.activeInHierarchy_ = false;
    objects.push_back(&object);
    components.insert(components.end(), object.components_.begin(), object.components_.end());
    for (Transform* child : object.transform_->children_) self(self, child->object());
  };
  for (SceneObject* tree : trees) doom(doom, *tree);

  for (Component* component : components) component->Refresh();
  for (Component* component : components) component->NotifyDestroy();
  for (Component* component : components) component->Detach();
  for (SceneObject* object : objects) object->Retire();
  // Only the tops are unlinked here, after all their objects have been retired.
  for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) (*tree)->transform_->Unlink();
}

void SceneObject::Dispose() {
  // An object that is already part of a running destruction is left to it.
  if (!isDying_) DestroyTrees(std::array{this});
}

void SceneObject::DestroyScene(bool includeSurvivors) {
  // The roots are copied out first, since destroying them changes the list being read. Roots that
  // are still unpublished stay, even when survivors go.
  std::vector<SceneObject*> trees;
  for (Transform* root : Roots(false)) {
    SceneObject& object = root->object();
    if (object.isPublished_ && !object.isDying_ && (includeSurvivors || !object.survivesSceneLoads_))
      trees.push_back(&object);
  }
  DestroyTrees(trees);
}

// A component stands for its object; for anything that is neither a component nor a scene object
// the call does nothing.
void DontDestroyOnLoad(Object& object) {
  auto* component = Cast<Component>(&object);
  if (SceneObject* target = component ? &component->object() : Cast<SceneObject>(&object))
    target->survivesSceneLoads_ = true;
}

}  // namespace wolf
