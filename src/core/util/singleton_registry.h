#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/scene_object.h"

// The registry of service components: each is made once, on first use, and kept across scene loads.
//
//   auto& helper = SingtonMng::GetMono<YieldHelper>();   // on "SingtonMng/YieldHelper"
//   SingtonMng::Destroy();                               // the soft restart: all go at the frame's end
//
// Main thread only.
namespace wolf {

// What a registry singleton offers: SingtonInit runs once, right after the registry has made it.
class ISington {
 public:
  virtual ~ISington() = default;
  virtual void SingtonInit() = 0;
};

// The registry, and the component on its root object "SingtonMng" (top level, survives scene loads).
// GetMono singletons live on children of the root and die with it; GetMonoDontDestroy ones stand alone
// and outlive Destroy.
class SingtonMng : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<SingtonMng, Component>& type);

  // The singleton of T, made on first use under the root. While the root is being torn down it hands
  // out only singletons that are still alive, and throws for any other.
  template <class T>
  static T& GetMono() {
    return static_cast<T&>(Get(TypeOf<T>(), false));
  }
  // The free-standing singleton of T, made on first use.
  template <class T>
  static T& GetMonoDontDestroy() {
    return static_cast<T&>(Get(TypeOf<T>(), true));
  }
  // Records an existing component as the singleton of T; throws when T has one already.
  template <class T>
  static T& PushMono(T& component) {
    Push(TypeOf<T>(), component);
    return component;
  }
  // Whether a live GetMono singleton of T exists. It never makes one.
  template <class T>
  static bool Contains() {
    return Contains(TypeOf<T>());
  }
  // Destroys the root, and with it every GetMono singleton, at the end of this frame. Until then they
  // are still handed out.
  static void Destroy();

  void SingtonInit() override;  // The root survives scene loads.
  void OnDestroy() override;    // Forgets every GetMono singleton.

 private:
  using Map = std::unordered_map<const TypeInfo*, Ref<Component>>;
  static Map& map();
  static Map& mapDontDestroy();
  static Component& Get(const TypeInfo& type, bool dontDestroy);
  static void Push(const TypeInfo& type, Component& component);
  static bool Contains(const TypeInfo& type);
};

}  // namespace wolf
