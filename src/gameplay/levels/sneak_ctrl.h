#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace wolf {

class CCamFollow;
class CMonsterSneak;
class CWolfSneak;
class JoyStick;

// The stealth level: one wolf under the stick and the spawner's watching deer.
class CSneakCtrl : public Component {
 public:
  static void Describe(TypeBuilder<CSneakCtrl, Component>& type);

  Ref<JoyStick> joystick;  // The stick of the joystick panel; without the panel the level runs unsteered.
  Ref<CCamFollow> camFollow;
  Ref<CWolfSneak> wolf;
  float speed = 1;
  float rotateSpeed = 0.1f;
  bool isDrag = false;
  Vector2 dir{0};
  float t = 0;
  bool run = false;
  std::vector<Ref<CMonsterSneak>> monsters;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void DragStartCallBack(Vector2 value);
  void DragCallBack(Vector2 value);
  void DragEndCallBack(Vector2 value);
  void AttackOver();  // The ambush ended: back to running or standing, by the stick.
  void DelayInit();
};

// A bush: the wolf inside is on the hidden layer, half transparent, and the screen is tinted.
class HideOnBush : public Component, public TriggerHandler {
 public:
  static void Describe(TypeBuilder<HideOnBush, Component>& type);
  int layerTemp = 0;  // The wolf's layer outside bushes.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static void Tint(SceneObject& wolf, float alpha);
};

}  // namespace wolf
