#pragma once

#include <utility>
#include <vector>

#include "gameplay/framework/singletons.h"

namespace wolf {

class CBear;
class CCamFollow;
class CMonster;
class CWolf;
class JoyStick;

// The pack hunt of one level: spawns the deer, clones the followers into formation behind the leader,
// steers the leader by the stick and, in the snow, hands out the points from which the pack bites the bear.
class CBattleCtrl : public MonoSingleton<CBattleCtrl> {
 public:
  static void Describe(TypeBuilder<CBattleCtrl, Component>& type);

  Ref<JoyStick> joystick;  // The stick of the joystick panel; without the panel the level runs unsteered.
  Ref<CCamFollow> camFollow;
  Ref<CWolf> wolf;                   // The leader.
  Ref<CWolf> wolf2;                  // The follower template, hidden at start.
  std::vector<Ref<CWolf>> allWolfs;  // The followers.
  Ref<SceneObject> points;           // Its descendants mark the attack points.
  Ref<CBear> bear;
  std::vector<Vector3> attackPoints;
  // Who holds which point during a fight, in the order given. A list, as a map's keys could die.
  std::vector<std::pair<Ref<CWolf>, Vector3>> attackWolfs;
  bool isAttackBear = false;
  float speed = 1;           // Of the leader under the stick, units per second.
  float rotateSpeed = 0.1f;  // Of the camera's drift, degrees per second at full sideways deflection.
  bool isDrag = false;
  Vector2 dir{0};
  float t = 0;
  bool run = false;
  std::vector<Ref<CMonster>> monsters;

  void Start() override;
  void FixedUpdate() override;

  void DragStartCallBack(Vector2 value);
  void DragCallBack(Vector2 value);
  void DragEndCallBack(Vector2 value);
  void BattleWithBear(bool isFight);
  void SupWolf(CWolf& dying);
  void DelayInit();
};

}  // namespace wolf
