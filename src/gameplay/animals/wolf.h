#pragma once

#include <vector>

#include "gameplay/animals/animal.h"

namespace wolf {

class CMonster;

// One wolf of the player's pack. The leader has no `header` and is steered by the level controller;
// a follower keeps a formation slot behind the leader, kills deer within reach and, in the snow, bites
// the bear from the attack point it is given.
class CWolf : public CAnimal {
 public:
  static void Describe(TypeBuilder<CWolf, CAnimal>& type);
  CWolf();

  bool isAttackBear = false;
  Vector3 attackPoint{0};  // Zero: none.
  float atk = 10;          // Damage per bite on the bear.
  static constexpr float MaxHP = 100;
  float HP = 100;  // Never below 0.
  float walkSpeed = 1;
  float runSpeed = 8;
  CAnimalState idle, walk, run, attack, attackIdle, attackBear;
  Ref<CWolf> header;  // The leader; absent on the leader itself.
  Vector3 localPosFromHeader{0};
  float attackDis = 1;                  // Reach for killing a deer.
  float disWithHeader = 0;              // Shifts the formation along the leader's forward axis.
  Vector2 needFollowRange{0.5f, 0.5f};  // x: slot distance that ends following; y: that starts it.
  float closeDisntance = 1;             // Least distance to the leader for following to start.
  float followNeedRunDistance = 2;      // Slot distance from which a follower runs.
  bool isFollow = false;
  std::vector<Ref<CMonster>> monsters;
  std::vector<Ref<CMonster>> curMonster;  // The deer this wolf hunts now.
  bool isCrouch = false;                  // For 0.5 s after a kill: no following.
  Ref<CMonster> attackTarget;

  void Init() override;
  // A follower's leader. Once set, the wolf stays a follower even after the leader is gone.
  void SetHeader(CWolf* leader);
  bool IsLeader() const { return !hadHeader_; }
  bool isDead() const { return dead_; }

  float currentHP() const { return HP; }
  void SetCurrentHP(float value);   // Damage: hurt sound, clamp at 0.
  void MoveTo(const Vector3& pos);  // A relative agent move, while the agent is on.
  void BattleWithBear(bool isFight, const Vector3& target);
  void SetMonsters(std::vector<Ref<CMonster>> list) { monsters = std::move(list); }
  void DontCrouch() { isCrouch = false; }

  bool IsNeedFollowHeader();
  void CheckFollowRunOrWalk();
  bool CheckFollowerIdle();
  void FollowHandler(float speed);
  float GetHeaderDistance() const;
  Vector3 GetQueuePos() const;

 protected:
  void Tick() override;
  void OnDisable() override;  // A leader that goes takes its running sound with it.

 private:
  // The leader, when it is still alive; null for the leader itself and after the leader's death.
  CWolf* Leader() const;
  bool IsLeaderIdle() const;
  void StopRunSound() const;
  void PlayBite(float volume) const;
  void FaceBear();
  void IdleEnter();
  void IdleLoop();
  void WalkEnter();
  void RunEnter();
  void MoveLoop(CAnimalState& state, float speed);
  void AttackEnter();
  void AttackLoop();
  void AttackIdleEnter();
  void AttackIdleLoop();
  void AttackBearEnter();
  void AttackBearLoop();
  void Die();

  bool hadHeader_ = false;
  bool dead_ = false;
};

}  // namespace wolf
