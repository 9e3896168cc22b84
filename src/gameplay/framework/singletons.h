#pragma once

#include <string_view>

#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"

// The gameplay's own singletons, apart from the framework's registry.
namespace wolf {

// One T for the whole process, made on first use and never destroyed or replaced.
template <class T>
class Singleton {
 public:
  static T& Instance() { return Immortal<T>(); }
};

// A component T on the shared host object "SingletonMono", which survives scene loads. A destroyed
// instance, or a lost host, is made again on the next use.
template <class T>
class SingletonMono : public Component {
 public:
  static constexpr std::string_view SingletonName = "SingletonMono";

  static T& Instance() {
    if (!instance_) {
      Ref<SceneObject> host = SceneObject::Find(SingletonName);
      if (!host) {
        host = SceneObject::Create(std::string(SingletonName));
        DontDestroyOnLoad(*host);
      }
      instance_ = host->AddComponent<T>();
    }
    return *instance_;
  }
  // The live instance, without making one: null before the first use and once it is gone.
  static T* Existing() { return instance_.get(); }

 private:
  static inline Ref<T> instance_;
};

// The scene component T that woke last, or null before the first one wakes. It is kept as it is, even
// once destroyed, so that callers can tell "never" from "gone".
template <class T>
class MonoSingleton : public Component {
 public:
  static const Ref<T>& Instance() { return m_instance; }

  void Wake() override { m_instance = static_cast<T*>(this); }

 private:
  static inline Ref<T> m_instance;
};

}  // namespace wolf
