#include "core/util/singleton_registry.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<SingtonMng> kTypes;

// The root object, kept apart from the map so that teardown is known after the map is emptied.
Ref<SceneObject>& RootObject() {
  static Ref<SceneObject> root;
  return root;
}

// While the root's tree is destroyed, its components are still reachable but their singletons must not
// be made again: a fresh root made from a destruction callback would outlive the restart.
bool IsTearingDown() { return RootObject() && RootObject()->isBeingDestroyed(); }

ISington& AsSington(Component& component) {
  auto* sington = dynamic_cast<ISington*>(&component);
  if (!sington) throw Error("{} is no registry singleton", component.type().name);
  return *sington;
}

}  // namespace

void SingtonMng::Describe(TypeBuilder<SingtonMng, Component>&) {}

SingtonMng::Map& SingtonMng::map() {
  static Map instances;
  return instances;
}

SingtonMng::Map& SingtonMng::mapDontDestroy() {
  static Map instances;
  return instances;
}

Component& SingtonMng::Get(const TypeInfo& type, bool dontDestroy) {
  Map& instances = dontDestroy ? mapDontDestroy() : map();
  if (const auto found = instances.find(&type); found != instances.end()) {
    if (found->second) return *found->second;
    instances.erase(found);  // Destroyed on its own: make it anew.
  }
  if (!dontDestroy && IsTearingDown())
    throw Error("{} is not available while the registry is torn down", type.name);

  Transform* parent = nullptr;
  if (!dontDestroy && &type != &TypeOf<SingtonMng>()) parent = &GetMono<SingtonMng>().transform();
  const Ref<SceneObject> object = SceneObject::Create(type.name, parent);
  if (dontDestroy) DontDestroyOnLoad(*object);
  const Ref<Component> component = object->AddComponent(type);
  ISington& sington = AsSington(*component);
  if (&type == &TypeOf<SingtonMng>()) RootObject() = object;
  instances.emplace(&type, component);
  sington.SingtonInit();
  return *component;
}

void SingtonMng::Push(const TypeInfo& type, Component& component) {
  AsSington(component);
  if (const auto found = map().find(&type); found != map().end() && found->second)
    throw Error("the registry holds a {} already", type.name);
  map()[&type] = &component;
}

bool SingtonMng::Contains(const TypeInfo& type) {
  const auto found = map().find(&type);
  return found != map().end() && found->second;
}

void SingtonMng::Destroy() { wolf::Destroy(&GetMono<SingtonMng>().object()); }

void SingtonMng::SingtonInit() { DontDestroyOnLoad(*this); }

void SingtonMng::OnDestroy() { map().clear(); }

}  // namespace wolf
