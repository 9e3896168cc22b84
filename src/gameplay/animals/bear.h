#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "gameplay/animals/animal.h"

namespace wolf {

class CWolf;

// The bear of the snow: it fights while the pack leader is within reach, with three timed attacks whose
// hit boxes are on for a tenth of a second each, and pays 20 food and a kill when it dies.
class CBear : public CAnimal {
 public:
  static void Describe(TypeBuilder<CBear, CAnimal>& type);
  CBear();

  Ref<CWolf> header;                      // The leader, whose distance starts and ends the fight.
  std::vector<Ref<SceneObject>> atkTris;  // The hit boxes of attacks 1, 2 and 3.
  bool isFight = false;
  bool isAlive = true;
  static constexpr float MaxHP = 1000;
  float HP = 1000;  // Never below 0.
  CAnimalState idle, attackReady, attack1, attack2, attack3, death;

  void Start() override;
  void Init() override;
  float currentHP() const { return HP; }
  void SetCurrentHP(float value);
  void ChangeAttack();

 protected:
  void Tick() override;

 private:
  // Shows a hit box inside [from, to) seconds of the state, then goes back to idle at `end`.
  void AttackLoop(CAnimalState& state, int box, float from, float to, float end);
  void SetBox(int box, bool active);
  void Engage();  // Starts and ends the fight by the leader's distance; dies at no health.
};

// A bear's hit box: every collider of the wolves' tag that enters it loses `atk` health.
class AttackTri : public Component, public TriggerHandler {
 public:
  static void Describe(TypeBuilder<AttackTri, Component>& type);
  std::string tagStr;
  float atk = 0;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wolf
