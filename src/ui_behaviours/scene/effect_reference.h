#pragma once

#include <functional>
#include <string>

#include "core/util/effect_placeholder.h"
#include "engine/scene/component.h"

namespace wolf {

class Animator;
class ClipAnimation;
class SceneObject;

// A placeholder for an effect: each time it is enabled it makes a fresh, inactive copy of `refer`
// below itself, shows it after `delay` seconds of game time (or at the end of the frame for none), and
// destroys it when disabled. The copy's renderers take `forceOrder`, or keep their authored orders
// shifted by the root canvas's order minus `startAutoOrder`.
class EffectReference : public Component, public IEffectPlaceholder {
 public:
  static void Describe(TypeBuilder<EffectReference, Component>& type);

  // Makes the effect object, unless it exists or there is no `refer`.
  void Create();
  // The effect object, made on first use, even while this is disabled. Logs an error without `refer`.
  Ref<SceneObject> instance();
  // Remembered and applied to each new effect object once it shows.
  void SetChildrenActive(bool value);
  // The first of each among the effect object's active objects, cached.
  Ref<Animator> childrenAnimator();
  Ref<ClipAnimation> childrenAnimation();
  // Gives the whole tree one layer, inactive parts included.
  static void SetReferLayer(Transform& rTrans, int nLayer);

  const std::string& layerName() const override { return forcedLayer; }
  void ForceLayer(const std::string& name) override;

  void OnEnable() override;
  void OnDisable() override;

  Ref<SceneObject> refer;  // A template, or an object to copy.
  Ref<SceneObject> _instance;
  std::function<void()> createEvent;  // After each creation.
  float delay = 0;                    // Seconds between creation and showing.
  bool isForceLayer = false;
  std::string forcedLayer;  // Scripts and content know it as `layerName`.
  bool childrenActive = true;
  bool setChildrenActive = false;
  Ref<Animator> _animator;
  Ref<ClipAnimation> _animation;
  int forceOrder = -1;  // -1: none.
  bool autoOrder = true;
  int startAutoOrder = 0;  // The canvas order that the authored sorting orders are relative to.

 private:
  Routine Show();
  void Order(SceneObject& copy) const;
};

}  // namespace wolf
