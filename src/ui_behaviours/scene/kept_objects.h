#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace wolf {

class SceneObject;

// Keeps its object across scene loads until the soft restart clears them all.
class StaticSceneGameObject : public Component {
 public:
  static void Describe(TypeBuilder<StaticSceneGameObject, Component>& type);

  static inline std::vector<Ref<SceneObject>> gos;  // In order of waking.
  // Destroys every kept object, in order, and empties the list.
  static void ClearAllStaticGameObject();

  void Wake() override;
};

// Releases an asset when its holder is destroyed: the script that fills the holder names its first
// child after the asset that it loaded.
class DestroyAutoUnload : public Component {
 public:
  static void Describe(TypeBuilder<DestroyAutoUnload, Component>& type);
  void UnLoad();
  void OnDestroy() override { UnLoad(); }
};

// Added by the start-up; it shows nothing.
class DevelopmentTips : public Component {
 public:
  static void Describe(TypeBuilder<DevelopmentTips, Component>& type);
};

}  // namespace wolf
