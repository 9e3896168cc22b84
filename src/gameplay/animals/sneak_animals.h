#pragma once

#include <vector>

#include "gameplay/animals/animal.h"

namespace wolf {

class CMonsterSneak;

// The stealth level's lone wolf, steered by the stick. Deer that see it flee; one it reaches dies in
// an ambush seen through a second camera. Its object is named "Wolf": the deer and bushes find it so.
class CWolfSneak : public CAnimal {
 public:
  static void Describe(TypeBuilder<CWolfSneak, CAnimal>& type);
  CWolfSneak();

  static constexpr int kHiddenLayer = 16;  // In a bush: the deer do not see this layer.
  Ref<SceneObject> main;                   // The normal camera, hidden during an ambush.
  Ref<SceneObject> followCamera;           // The ambush camera.
  CAnimalState idle, walk, run, attack;
  std::vector<Ref<CMonsterSneak>> monsters;    // The living deer.
  std::vector<Ref<CMonsterSneak>> curMonster;  // The deer that see it now.
  Ref<CMonsterSneak> attackTarget;

  void Init() override;
  void MoveTo(const Vector3& pos);
  void SetMonsters(std::vector<Ref<CMonsterSneak>> list) { monsters = std::move(list); }
  void AttackOver();

 protected:
  void Tick() override;
  void OnDisable() override;  // The wolf that goes takes its running sound with it.

 private:
  void AttackEnter();
  void AttackLoop();
};

// A stealth deer: rests and patrols, watching a 40-degree cone ahead; flees from the wolf it saw.
class CMonsterSneak : public CAnimal {
 public:
  static void Describe(TypeBuilder<CMonsterSneak, CAnimal>& type);
  CMonsterSneak();

  CAnimalState idle, patrol, run, death;
  float patrolRange = 20;  // Largest patrol step per axis.
  float idleTime = 0;
  Ref<CWolfSneak> hunter;
  Ref<Transform> enemy;
  Ref<CWolfSneak> wolf;
  float attackDis = 1.25f;
  float patrolSpeed = 8;
  float runSpeed = 8;
  Vector3 dest{0};

  void Init() override;
  void AddHunter(CWolfSneak* w) { hunter = w; }
  void RemHunter(CWolfSneak*) { hunter = nullptr; }
  void StartPatrol();
  Vector3 GetPatrolPos();
  void Death();
  void Reborn();

 protected:
  void Tick() override;

 private:
  void ShowMarker(bool shown);
  void RunEnter();
  void DeathEnter();
  bool Arrived() const;
};

}  // namespace wolf
