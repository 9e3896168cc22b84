/*
 * Drives a pack wolf through its states, with the same class serving the leader and the followers.
 * The leader is displaced through MoveTo, while a follower in walk or run steers its agent to a
 * slot computed from the leader's transform. BattleWithBear takes a wolf into or out of the bear
 * fight, where attackIdle and attackBear alternate until the controller ends the fight or the bear
 * is dead. Tick runs beside the states: it keeps the list of hunted deer and turns zero health
 * into death.
 */
#include "gameplay/animals/wolf.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/bear.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/panel_calls.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/levels/battle_ctrl.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CWolf> kTypes{TypeGroup::kHidden};

const std::vector<std::string> kBites{"wolf_attack1", "wolf_attack2", "wolf_attack3", "wolf_attack4",
                                      "wolf_attack5", "wolf_attack6", "wolf_attack7"};
const std::vector<std::string> kHurts{"wolf_hurt1", "wolf_hurt2", "wolf_hurt3"};
constexpr std::string_view kRunSound = "wolf_run";

// Removes every entry that is `item` or no longer alive.
template <class T, class U>
void Forget(std::vector<Ref<T>>& list, const U* item) {
  std::erase_if(list, [item](const Ref<T>& entry) { return !entry || entry.get() == item; });
}

// Can be null, so callers test the result before using it.
CBattleCtrl* Controller() { return CBattleCtrl::Instance().get(); }

}  // namespace

void CWolf::Describe(TypeBuilder<CWolf, CAnimal>& type) {
  type.Field("isAttackBear", &CWolf::isAttackBear, kScript | kReadOnly)
      .Field("attackPoint", &CWolf::attackPoint, kScript | kReadOnly)
      .Field("atk", &CWolf::atk, kBoth)
      .Field("HP", &CWolf::HP, kBoth)
      .Field("walkSpeed", &CWolf::walkSpeed, kBoth)
      .Field("runSpeed", &CWolf::runSpeed, kBoth)
      .Field("localPosFromHeader", &CWolf::localPosFromHeader, kScript)
      .Field("attackDis", &CWolf::attackDis, kBoth)
      .Field("disWithHeader", &CWolf::disWithHeader, kBoth)
      .Field("needFollowRange", &CWolf::needFollowRange, kBoth)
      .Field("closeDisntance", &CWolf::closeDisntance, kBoth)
      .Field("followNeedRunDistance", &CWolf::followNeedRunDistance, kBoth)
      .Field("isFollow", &CWolf::isFollow, kScript | kReadOnly)
      .Field("isCrouch", &CWolf::isCrouch, kScript | kReadOnly)
      .Property("currentHP", &CWolf::currentHP, &CWolf::SetCurrentHP)
      .Property("IsLeader", &CWolf::IsLeader)
      .Method("MoveTo", &CWolf::MoveTo)
      .Method("BattleWithBear", &CWolf::BattleWithBear)
      .Method("GetQueuePos", &CWolf::GetQueuePos)
      .Message("DontCrouch", &CWolf::DontCrouch);
}

CWolf::CWolf()
    : idle("Idle", {}, {}),
      walk("Walk", {}, {}),
      run("Run", {}, {}),
      attack("Attack", {}, {}),
      attackIdle("AttackIdle", {}, {}),
      attackBear("AttackBear", {}, {}) {}

void CWolf::Init() {
  CAnimal::Init();
  idle = CAnimalState(
      "Idle", [this] { IdleEnter(); }, [this](float) { IdleLoop(); });
  attackIdle = CAnimalState(
      "AttackIdle", [this] { AttackIdleEnter(); }, [this](float) { AttackIdleLoop(); });
  walk = CAnimalState(
      "Walk", [this] { WalkEnter(); }, [this](float) { MoveLoop(walk, walkSpeed); });
  run = CAnimalState(
      "Run", [this] { RunEnter(); }, [this](float) { MoveLoop(run, runSpeed); });
  attack = CAnimalState(
      "Attack", [this] { AttackEnter(); }, [this](float) { AttackLoop(); });
  attackBear = CAnimalState(
      "AttackBear", [this] { AttackBearEnter(); }, [this](float) { AttackBearLoop(); });
  // The states above were just rebuilt, so the change to idle must start from no current state.
  currentState = nullptr;
  ChangeState(idle);
}

void CWolf::SetHeader(CWolf* leader) {
  header = leader;
  hadHeader_ = leader != nullptr;
}

CWolf* CWolf::Leader() const { return hadHeader_ ? header.get() : nullptr; }

bool CWolf::IsLeaderIdle() const {
  const CWolf* leader = Leader();
  return leader && leader->IsIn(leader->idle);
}

void CWolf::StopRunSound() const {
  // The running sound belongs to the leader alone; without this test a follower settling into idle
  // or walk would silence it while the leader still runs.
  if (!IsLeader()) return;
  // Without the manager nothing plays; and a wolf that goes at the end must not make one.
  if (AudioMgr* audio = AudioMgr::Existing()) audio->StopAudio(kRunSound, 0);
}

void CWolf::OnDisable() { StopRunSound(); }

void CWolf::PlayBite(float volume) const {
  AudioMgr::Instance().PlayAudio(kBites, AudioType::EFFECT, volume, 1, 0);
}

// The new value is compared with the old HP before it is stored, so only a loss that the wolf
// survives plays a hurt sound. From HP 20, a value of -5 plays none, stops the running sound and
// stores 0. Death itself waits for Tick, which checks HP.
void CWolf::SetCurrentHP(float value) {
  if (value > 0 && value < HP) AudioMgr::Instance().PlayAudio(kHurts, AudioType::EFFECT, 1, 0.2f, 0);
  if (value <= 0) StopRunSound();
  HP = std::max(value, 0.0f);
  panel_calls::AddWolfBar(*this);
}

void CWolf::MoveTo(const Vector3& pos) {
  if (agent && agent->enabled()) agent->Move(pos);
}

void CWolf::BattleWithBear(bool isFight, const Vector3& target) {
  isAttackBear = isFight;
  // A zero target leaves an earlier attack point in force, so a repeated call to fight sends the
  // wolf running to the point it already had. With no point at all it waits in attackIdle. Leaving
  // the fight clears the point.
  if (isFight && target != Vector3(0)) attackPoint = target;
  if (!isFight) attackPoint = Vector3(0);
  if (!isFight) {
    ChangeState(idle);
  } else if (attackPoint != Vector3(0)) {
    ChangeState(run);
  } else {
    ChangeState(attackIdle);
  }
}

// Starting and continuing have different tests. A wolf not yet following needs its slot farther
// than needFollowRange.y and the leader at least closeDisntance away; once isFollow is set, only
// the slot distance against needFollowRange.x counts. With the defaults, a slot 0.6 away starts
// nothing if the leader is 0.9 away, but keeps a following wolf going.
bool CWolf::IsNeedFollowHeader() {
  if (isCrouch || !Leader()) return false;
  const float d = GetHeaderDistance();
  if (!isFollow && d > needFollowRange.y)
    return glm::distance(Leader()->transform().position(), transform().position()) >= closeDisntance;
  return isFollow && d >= needFollowRange.x;
}

void CWolf::CheckFollowRunOrWalk() {
  // Waiting for the state's time to be enough keeps a slot distance that wavers around the limit
  // from flipping the gait on each pass. At the default limit of 2, 1.9 gives walk and 2.0 gives
  // run.
  if (!currentState || !currentState->isTimeEnough()) return;
  ChangeState(GetHeaderDistance() >= followNeedRunDistance ? run : walk);
}

// Settles a follower by its distance to the leader, not to its slot: with the defaults, within 0 +
// 0.5 + 1 = 1.5 units of an idle leader. True means the state has already changed, so the caller
// must stop.
bool CWolf::CheckFollowerIdle() {
  const CWolf* leader = Leader();
  if (!leader || !leader->IsIn(leader->idle)) return false;
  if (glm::distance(leader->transform().position(), transform().position()) >
      disWithHeader + needFollowRange.x + 1)
    return false;
  ChangeState(idle);
  return true;
}

void CWolf::FollowHandler(float speed) {
  if (IsLeader()) return;
  // The fight comes before the formation: a wolf sent to the bear heads for its attack point and
  // ignores its slot.
  if (isAttackBear) {
    EnableAgent(true);
    agent->speed = speed;
    agent->SetDestination(attackPoint);
    if (glm::distance(transform().position(), attackPoint) <= 0.8f) ChangeState(attackIdle);
  } else if (IsNeedFollowHeader()) {
    // Switches IsNeedFollowHeader to its continuing test; IdleEnter resets it.
    isFollow = true;
    EnableAgent(true);
    agent->speed = speed;
    agent->SetDestination(GetQueuePos());
    CheckFollowRunOrWalk();
    if (agent->isStopped()) ChangeState(idle);
  } else {
    ChangeState(idle);
  }
}

float CWolf::GetHeaderDistance() const { return glm::distance(GetQueuePos(), transform().position()); }

Vector3 CWolf::GetQueuePos() const {
  const CWolf* leader = Leader();
  // Without a living leader the slot is the wolf's own position, which makes GetHeaderDistance
  // zero.
  if (!leader) return transform().position();
  const Transform& at = leader->transform();
  const Vector3 slot = at.TransformPoint(localPosFromHeader);
  const Vector3 p = slot + at.forward() * disWithHeader;
  // Outside this rectangle the shift goes from the slot towards the world origin instead of along
  // the leader's forward axis. Take an unscaled leader at (30, 0, 0) facing +x, a local offset of
  // (0, 0, -2) and disWithHeader 3: the slot is (28, 0, 0), the forward shift gives x = 31, which
  // is out, and the result is (25, 0, 0).
  if (std::abs(p.x) <= 30 && std::abs(p.z) <= 25) return p;
  const Vector3 fromCentre = at.position();
  const float length = glm::length(fromCentre);
  // A leader standing exactly on the origin gives no direction to divide out, so the plain slot is
  // used.
  return length > 0 ? slot - fromCentre / length * disWithHeader : slot;
}

void CWolf::IdleEnter() {
  StopRunSound();
  idle.minTime = 0.5f;
  EnableAgent(false);
  isFollow = false;
}

void CWolf::IdleLoop() {
  // While the leader idles, a follower stays where it is even if its slot is out of range.
  if (IsLeaderIdle()) return;
  if (Leader() && IsNeedFollowHeader()) CheckFollowRunOrWalk();
}

void CWolf::WalkEnter() {
  StopRunSound();
  EnableAgent(true);
  walk.minTime = 1;
}

void CWolf::RunEnter() {
  EnableAgent(true);
  run.minTime = 1;
  if (IsLeader()) AudioMgr::Instance().PlayLoopAudio({std::string(kRunSound)}, AudioType::EFFECT, 1, 1, 0);
}

void CWolf::MoveLoop(CAnimalState& state, float speed) {
  // The return matters: IdleEnter has just switched the agent off, and going on would switch it
  // back on. The first half second is exempt, so a wolf that has just set off is not stopped at
  // once.
  if (Leader() && state.elapsed() >= 0.5f && CheckFollowerIdle()) return;
  EnableAgent(true);
  FollowHandler(speed);
}

void CWolf::AttackEnter() {
  StopRunSound();
  if (attackTarget) Tween::Move(transform(), attackTarget->transform().position(), 0.2f);
  EnableAgent(false);
  PlayBite(1);
}

// The kill runs on the state's clock: the tween from AttackEnter closes in until 0.2 s, the deer
// is then put to death and followed, from 0.4 s the wolf is set exactly on it, and at 2.4 s it
// lets go.
void CWolf::AttackLoop() {
  const float t = attack.elapsed();
  if (!attackTarget) {  // The deer went away under the wolf.
    ChangeState(idle);
    return;
  }
  if (t >= 0.2f) {
    transform().SetRotation(attackTarget->transform().rotation());
    // The previous tween is ended before a new one starts, since this branch runs on each pass and
    // the tweens would otherwise pile up on one transform.
    Tween::KillAll(&transform());
    Tween::Move(transform(), attackTarget->transform().position(), 0.2f);
    attackTarget->ChangeState(attackTarget->death);
  }
  if (t >= 0.4f) {
    Tween::KillAll(&transform());
    transform().SetPosition(attackTarget->transform().position());
  }
  if (t >= 2.4f) {
    attackTarget = nullptr;
    // Blocks IsNeedFollowHeader, so the wolf rests in idle until the delayed DontCrouch message
    // clears it.
    isCrouch = true;
    ChangeState(idle);
    Invoke("DontCrouch", 0.5f);
  }
}

void CWolf::FaceBear() {
  const CBattleCtrl* controller = Controller();
  if (controller && controller->bear) transform().LookAt(controller->bear->transform().position());
}

void CWolf::AttackIdleEnter() {
  StopRunSound();
  FaceBear();
}

void CWolf::AttackIdleLoop() {
  const CBattleCtrl* controller = Controller();
  // The fight is over, or the bear is gone: nothing left to bite.
  if (!controller || !controller->isAttackBear || !controller->bear || !controller->bear->isAlive) {
    ChangeState(idle);
    return;
  }
  FaceBear();
  // Together with the 1.1 s in AttackBearLoop this sets the pace: about one bite every 2.6 s.
  if (attackIdle.elapsed() < 1.5f) return;
  // From an attack point, or the leader when it stands right by the bear.
  const bool inReach =
      attackPoint != Vector3(0) ||
      (IsLeader() && glm::distance(transform().position(), controller->bear->transform().position()) < 2.5f);
  if (inReach) ChangeState(attackBear);
}

void CWolf::AttackBearEnter() {
  StopRunSound();
  FaceBear();
  PlayBite(0.7f);
}

void CWolf::AttackBearLoop() {
  CBattleCtrl* controller = Controller();
  if (!controller || !controller->isAttackBear || !controller->bear || !controller->bear->isAlive) {
    ChangeState(idle);  // No bite lands once the fight is over.
    return;
  }
  if (attackBear.elapsed() < 1.1f) return;
  CBear& bear = *controller->bear;
  bear.SetCurrentHP(bear.HP - atk);
  panel_calls::ShowDamage(bear.transform().position(), atk, Color(1, 0, 0, 1), 50);
  // Leaving the state right after the damage is what limits each attack to a single bite.
  ChangeState(attackIdle);
}

void CWolf::Tick() {
  // Die sets dead_ first, so a further Tick on the same wolf cannot run the death twice.
  if (dead_) return;
  const Vector3 at = transform().position();
  // Iterates over a copy because Forget edits curMonster. Hunting starts under 10 units and ends
  // beyond 20, so a deer between the two keeps whichever status it had.
  for (const Ref<CMonster>& deer : std::vector(curMonster)) {
    if (deer && glm::distance(deer->transform().position(), at) > 20) {
      deer->RemHunter(this);
      Forget(curMonster, deer.get());
    }
  }
  // The loop above skips entries whose deer no longer exists; passing null drops just those.
  Forget(curMonster, static_cast<CMonster*>(nullptr));
  for (const Ref<CMonster>& deer : monsters) {
    if (!deer || std::ranges::find(curMonster, deer) != curMonster.end()) continue;
    if (glm::distance(deer->transform().position(), at) < 10) {
      deer->AddHunter(this);
      curMonster.push_back(deer);
    }
  }
  if (HP <= 0) Die();
}

void CWolf::Die() {
  dead_ = true;
  for (const Ref<CMonster>& deer : curMonster) {
    if (deer) deer->RemHunter(this);
  }
  curMonster.clear();
  if (CBattleCtrl* controller = Controller()) {
    // The wolf leaves allWolfs before SupWolf is called, so the controller handles the vacated
    // attack point with a list that no longer holds it.
    Forget(controller->allWolfs, this);
    if (attackPoint != Vector3(0)) controller->SupWolf(*this);
  }
  panel_calls::RemoveWolfBar(*this);
  Destroy(&object());
  // Last: the stored pack and the way back may fail in their panels, and the wolf is gone all the same.
  if (IsLeader()) {
    GameManager::SetNextSceneId(1);
  } else {
    GameManager::SetWolfCount(GameManager::WolfCount() - 1);
  }
}

}  // namespace wolf
