/*
 * Builds a tree in two phases: BuildObject and BuildItems create the objects with sleeping
 * components, then ReadComponents fills in the components' fields. The whole tree exists by then,
 * so a field may refer to an object that comes later in the data. ReadFields passes such
 * references to Resolve, which finds objects through FindInTree and assets through findAsset_.
 * Nothing resets roots_, components_ or isScene_, so a reader that has built one tree must not
 * build another.
 */
#include "engine/assets/content_reader.h"

#include <algorithm>

#include "engine/scene/layers.h"
#include "engine/types/convert.h"

namespace wolf {
namespace {

constexpr std::string_view kObjectFields[] = {"$type",  "name",     "tag",      "layer",
                                              "active", "position", "rotation", "scale"};

const TypeInfo& NamedType(const Data& name) {
  const TypeInfo* type = FindType(name.AsString());
  if (!type) throw Error("there is no class '{}'", name.AsString());
  return *type;
}

bool IsPartOfScene(const TypeInfo& type) {
  return type.IsA(TypeOf<Component>()) || type.IsA(TypeOf<SceneObject>());
}

// Marks an error that already names its object, so that the ancestors do not add theirs.
struct LocatedError : Error {
  using Error::Error;
};

// Adds the object's path to what a step throws. Calls nest as BuildObject descends, and the
// innermost one wins: an error in A/B is reported for 'A/B', and A passes it on unchanged.
template <class Step>
void At(const SceneObject& object, const Step& step) {
  try {
    step();
  } catch (const LocatedError&) {
    throw;
  } catch (const std::exception& error) {
    throw LocatedError("object '{}': {}", object.path(), error.what());
  }
}

void ReadObjectFields(SceneObject& object, const Data& data) {
  // All names are checked before any field is applied, so a misspelt one raises an error instead
  // of quietly leaving a default.
  for (const auto& field : data.fields()) {
    if (std::ranges::count(kObjectFields, field.first) == 0)
      throw Error("an object has no field '{}'", field.first);
  }
  Transform& transform = object.transform();
  // A parent's fields are read before its children are built, so a layer named only on the root
  // reaches its grandchildren too.
  const int inheritedLayer = transform.parent() ? transform.parent()->object().layer() : Layers::kDefault;
  object.SetLayer(data["layer"].isNil() ? inheritedLayer : Layers::Get(data["layer"].AsString()));
  object.tag = ReadValue(data["tag"], std::string());
  object.SetActive(ReadValue(data["active"], true));
  transform.SetLocalPosition(ReadValue(data["position"], Vector3(0)));
  transform.SetLocalEulerAngles(ReadValue(data["rotation"], Vector3(0)));
  const Data& scale = data["scale"];
  transform.SetLocalScale(scale.isNumber() ? Vector3(ReadValue<float>(scale)) : ReadValue(scale, Vector3(1)));
}

}  // namespace

Ref<Object> ContentReader::ReadAsset(const std::string& name, const Data& data,
                                     const std::function<void(Object&)>& created) {
  const TypeInfo& type = NamedType(data["$type"]);
  if (!type.IsA(TypeOf<SceneObject>())) {
    if (!type.IsA(TypeOf<Asset>())) throw Error("a {} is no asset", type.name);
    Ref<Object> asset = Make(type);
    asset->SetName(name);
    created(*asset);
    ReadFields(type, asset.get(), data, *this);
    asset->OnLoaded();
    return asset;
  }
  try {
    // 'ui/Button' names the root 'Button'. Without a slash, npos + 1 wraps to 0 and the whole name
    // is kept.
    SceneObject& root = BuildObject(data, name.substr(name.rfind('/') + 1), nullptr, true);
    created(root);
    ReadComponents();
    return &root;
  } catch (const std::exception&) {
    DestroyRoots();
    throw;
  }
}

std::vector<Ref<SceneObject>> ContentReader::ReadScene(const Data& data) {
  isScene_ = true;
  try {
    if (data.fields().size() > 1) throw Error("a scene holds only objects");
    BuildItems(data, nullptr, false);
    ReadComponents();
    return roots_;
  } catch (const std::exception&) {
    DestroyRoots();
    throw;
  }
}

void ContentReader::DestroyRoots() {
  for (const auto& root : roots_) DestroyImmediate(root);
}

SceneObject& ContentReader::BuildObject(const Data& data, std::string name, Transform* parent,
                                        bool isTemplate) {
  SceneObject& object = SceneObject::CreateUnpublished(std::move(name), parent, isTemplate);
  // Listed before its fields are read, so that DestroyRoots also finds a root whose building fails
  // halfway.
  if (!parent) roots_.emplace_back(&object);
  At(object, [&] {
    ReadObjectFields(object, data);
    BuildItems(data, &object, isTemplate);
  });
  return object;
}

void ContentReader::BuildItems(const Data& list, SceneObject* owner, bool isTemplate) {
  for (const Data& item : list.items()) {
    // A table without named fields is a nested list for the same owner: {A, {B, C}} builds the
    // same as {A, B, C}, and an empty table adds nothing.
    if (item.fields().empty()) {
      BuildItems(item, owner, isTemplate);
      continue;
    }
    if (item["$type"].isNil())
      throw Error("expected a component or an object, got a table with '{}'", item.fields()[0].first);
    const TypeInfo& type = NamedType(item["$type"]);
    if (type.IsA(TypeOf<SceneObject>())) {
      BuildObject(item, ReadValue<std::string>(item["name"], "Object"), owner ? &owner->transform() : nullptr,
                  isTemplate);
    } else if (!owner) {
      throw Error("a {} needs an object to sit on", type.name);
    } else {
      // One that an earlier component required is the one meant here.
      Component* component = owner->GetComponent(type);
      // Tells a component brought in by another from one already written in the data. If A
      // requires B, the first B in the data takes over the one A added; a second B finds that one
      // listed here and gets a component of its own.
      const auto isAuthored = [&](const auto& entry) { return entry.first == component; };
      if (!component || std::any_of(components_.rbegin(), components_.rend(), isAuthored))
        component = &owner->AddSleepingComponent(type);
      // Keeps the item's address, so the Data being read must stay alive until ReadComponents is
      // done.
      components_.emplace_back(component, &item);
    }
  }
}

void ContentReader::ReadComponents() {
  for (const auto& entry : components_) {
    current_ = &entry.first->object();
    At(*current_,
       [&] { ReadFields(entry.first->type(), static_cast<Object*>(entry.first), *entry.second, *this); });
  }
  // A second pass, so that OnLoaded runs only once all components of the tree have their fields.
  for (const auto& entry : components_) At(entry.first->object(), [&] { entry.first->OnLoaded(); });
}

// Walks the path step by step, from current_ if it begins with a dot, otherwise from the top of
// the scene or the template's root. In a scene, '..' from a root leads to the top, where the next
// step picks a root by name: '../Door/Handle' read on the root Lever goes to the top, to Door,
// then to Handle. In a template that step leaves the tree and throws.
SceneObject& ContentReader::FindInTree(std::string_view path) const {
  if (!current_) throw Error("only a component can refer to the object '{}'", path);
  // Null stands for the top of a scene.
  Transform* at = path.starts_with('.') ? &current_->transform()
                  : isScene_            ? nullptr
                                        : &roots_.front()->transform();
  for (std::string_view rest = path; !rest.empty();) {
    const std::string_view step = rest.substr(0, rest.find('/'));
    rest.remove_prefix(std::min(step.size() + 1, rest.size()));
    if (step.empty() || step == ".") continue;
    if (at && step == "..") {
      at = at->parent();
      if (!at && isScene_) continue;
    } else if (at) {
      at = at->Find(step);
    } else {
      const auto root =
          std::ranges::find_if(roots_, [&](const auto& object) { return object->name() == step; });
      if (root != roots_.end()) at = &(*root)->transform();
    }
    if (!at) break;
  }
  if (!at) throw Error("there is no object '{}'", path);
  return at->object();
}

// A plain string is a path if the field holds an object or component, otherwise an asset name;
// `$ref` and `$asset` say which one is meant regardless of the field. `$as` names the class wanted
// from what is found, such as one component of an object. False gives null.
Ref<Object> ContentReader::Resolve(const Data& reference, const TypeInfo& type) {
  if (reference == Data(false)) return nullptr;
  Ref<Object> found;
  const TypeInfo* wanted = reference["$as"].isNil() ? &type : &NamedType(reference["$as"]);
  if (reference.isString()) {
    if (IsPartOfScene(type)) {
      found = &FindInTree(reference.AsString());
    } else {
      found = findAsset_(reference.AsString());
    }
  } else if (const Data& path = reference["$ref"]; !path.isNil()) {
    found = &FindInTree(path.AsString());
  } else if (const Data& name = reference["$asset"]; !name.isNil()) {
    found = findAsset_(name.AsString());
  } else {  // Written in place.
    if (!reference["$type"].isNil()) wanted = &NamedType(reference["$type"]);
    if (IsPartOfScene(*wanted)) throw Error("expected the path of a {}", wanted->name);
    found = Make(*wanted);
    ReadFields(*wanted, found.get(), reference, *this);
    found->OnLoaded();
  }

  if (auto* object = Cast<SceneObject>(found); object && wanted->IsA(TypeOf<Component>())) {
    found = object->GetComponent(*wanted);
    if (!found) throw Error("'{}' has no {}", object->path(), wanted->name);
  }
  // `$as` and `$type` may name a class that does not fit the field, hence this last check.
  // findAsset_ must throw rather than give null, as its result is dereferenced here.
  if (!found->type().IsA(type))
    throw Error("'{}' is a {}, not a {}", found->name(), found->type().name, type.name);
  return found;
}

}  // namespace wolf
