#pragma once

#include "engine/scene/scene_object.h"

namespace wolf {

class Graphic;

// Shortcuts on scene objects and components, the gameplay's way of switching things on and off.
struct SceneExtension {
  static SceneObject& Show(SceneObject& object);  // Activates it.
  static SceneObject& Hide(SceneObject& object);  // Deactivates it.
  // The same red, green and blue with the given alpha.
  static Graphic& SetAlpha(Graphic& graphic, float alpha);

  // One axis of the world position, local position or local scale; the other two stay.
  static void SetPosX(Component& component, float x);
  static void SetPosY(Component& component, float y);
  static void SetPosZ(Component& component, float z);
  static void SetLocalPosX(Component& component, float x);
  static void SetLocalPosY(Component& component, float y);
  static void SetLocalPosZ(Component& component, float z);
  static void SetLocalScaleX(Component& component, float x);
  static void SetLocalScaleY(Component& component, float y);
  static void SetLocalScaleZ(Component& component, float z);
};

}  // namespace wolf
