/*
 * Runs the stealth hunt from both ends, with the wolf and the deer as state machines that hold
 * references to one another. The wolf's Tick works out which deer see it and makes itself their
 * hunter, which sends them from idle or patrol into flight. The deer's Tick does the reverse: the
 * nearest living deer in reach names itself the wolf's target and starts the attack.
 * GlobalParameter::isAttack, set there and cleared in AttackOver, keeps a second ambush from
 * starting meanwhile. A killed deer leaves the wolf's list and rejoins it on rebirth.
 */
#include "gameplay/animals/sneak_animals.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/panel_calls.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/flow/global_parameter.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/framework/scene_extension.h"

namespace wolf {
namespace {

// An agent halts at its stopping distance exactly: a little slack counts that as arrived, else a deer
// that reached the end of a flight would run on the spot for ever.
constexpr float kArrival = 0.05f;

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CWolfSneak, CMonsterSneak> kTypes{TypeGroup::kHidden};

constexpr std::string_view kRunSound = "wolf_run";
constexpr float kPatrolBound = 45;  // Patrol targets stay inside the open square of this half side.

// Without the manager nothing plays; and a wolf that goes at the end must not make one.
void StopRunSound() {
  if (AudioMgr* audio = AudioMgr::Existing()) audio->StopAudio(kRunSound, 0);
}

}  // namespace

void CWolfSneak::Describe(TypeBuilder<CWolfSneak, CAnimal>& type) {
  type.Field("main", &CWolfSneak::main, kBoth)
      .Field("followCamera", &CWolfSneak::followCamera, kBoth)
      .Method("MoveTo", &CWolfSneak::MoveTo)
      .Method("AttackOver", &CWolfSneak::AttackOver);
}

CWolfSneak::CWolfSneak()
    : idle("Idle", {}, {}), walk("Walk", {}, {}), run("Run", {}, {}), attack("Attack", {}, {}) {}

void CWolfSneak::Init() {
  CAnimal::Init();
  idle = CAnimalState("Idle",
                      [this] {
                        StopRunSound();
                        idle.minTime = 0.5f;
                        EnableAgent(false);
                      },
                      {});
  walk = CAnimalState("Walk",
                      [this] {
                        StopRunSound();
                        EnableAgent(true);
                        walk.minTime = 1;
                      },
                      {});
  run =
      CAnimalState("Run",
                   [this] {
                     EnableAgent(true);
                     run.minTime = 1;
                     AudioMgr::Instance().PlayLoopAudio({std::string(kRunSound)}, AudioType::EFFECT, 1, 1, 0);
                   },
                   {});
  attack = CAnimalState(
      "Attack", [this] { AttackEnter(); }, [this](float) { AttackLoop(); });
  // The state objects were just replaced, so the old current state is dropped and the change to
  // idle starts from none.
  currentState = nullptr;
  ChangeState(idle);
}

void CWolfSneak::MoveTo(const Vector3& pos) {
  if (agent && agent->enabled()) agent->Move(pos);
}

void CWolfSneak::Tick() {
  const Vector3 at = transform().position();
  // Walks a copy, because the loop erases from curMonster. A deer notices the wolf under 11 units
  // but lets go only beyond 25, so one hovering near the sight limit does not flicker between
  // flight and patrol.
  for (const Ref<CMonsterSneak>& deer : std::vector(curMonster)) {
    if (deer && glm::distance(deer->transform().position(), at) <= 25) continue;
    if (deer) deer->RemHunter(this);
    std::erase(curMonster, deer);
  }
  for (const Ref<CMonsterSneak>& deer : monsters) {
    if (!deer || glm::distance(deer->transform().position(), at) >= 11) continue;
    const Vector3 f = deer->transform().forward();
    const Vector3 d = at - deer->transform().position();
    // Taking the forward vector's own y leaves the height difference out of the angle. A deer
    // facing (0, 0, 1) with the wolf at offset (2, 0.5, 8) gets the flat vector (2, 0, 8), about
    // 14 degrees off, and sees it; at (4, 0.5, 8) it is about 27 degrees and does not.
    const Vector3 flat(d.x, f.y, d.z);
    if (glm::length(flat) == 0) continue;
    // Rounding can push the quotient just past -1 with the wolf straight behind; acos would then
    // give NaN, the comparison below would be false, and the deer would see backwards.
    const float cosine = std::clamp(glm::dot(f, flat) / (glm::length(f) * glm::length(flat)), -1.0f, 1.0f);
    if (glm::degrees(std::acos(cosine)) > 20 + 1e-3f) continue;
    // The hidden layer only prevents new sightings: a deer already in curMonster goes on fleeing
    // until the distance rule above releases it.
    if (std::ranges::find(curMonster, deer) != curMonster.end() || object().layer() == kHiddenLayer) continue;
    deer->AddHunter(this);
    curMonster.push_back(deer);
  }
}

void CWolfSneak::OnDisable() { StopRunSound(); }

void CWolfSneak::AttackEnter() {
  if (main) SceneExtension::Hide(*main);
  if (followCamera) SceneExtension::Show(*followCamera);
  StopRunSound();
  AudioMgr::Instance().PlayAudio({"wolf_attack1", "wolf_attack2", "wolf_attack3", "wolf_attack4",
                                  "wolf_attack5", "wolf_attack6", "wolf_attack7"},
                                 AudioType::EFFECT, 1, 1, 0);
  if (attackTarget) transform().LookAt(attackTarget->transform().position());
  EnableAgent(false);
}

// The wolf is pinned to the deer's position and the deer turned to the wolf's heading on each
// pass. The deer is sent to its death state from 0.2 s, and the ambush closes at 2.3 s, or at once
// when the target is gone.
void CWolfSneak::AttackLoop() {
  const float t = attack.elapsed();
  if (attackTarget) {
    transform().SetPosition(attackTarget->transform().position());
    attackTarget->transform().SetRotation(transform().rotation());
    if (t >= 0.2f) attackTarget->ChangeState(attackTarget->death);
  }
  if (t >= 2.3f || !attackTarget) {
    AttackOver();
    attackTarget = nullptr;
  }
}

// Undoes what AttackEnter did to the cameras and lets the deer's Tick start attacks again. It does
// not move the wolf out of its attack state, and that Tick also refuses a wolf still in it.
void CWolfSneak::AttackOver() {
  if (main) SceneExtension::Show(*main);
  if (followCamera) SceneExtension::Hide(*followCamera);
  GlobalParameter::isAttack = false;
  EventCenter::Instance().EventTrigger("攻击结束摇杆");
}

void CMonsterSneak::Describe(TypeBuilder<CMonsterSneak, CAnimal>& type) {
  type.Field("patrolRange", &CMonsterSneak::patrolRange, kBoth)
      .Field("attackDis", &CMonsterSneak::attackDis, kBoth)
      .Field("patrolSpeed", &CMonsterSneak::patrolSpeed, kBoth)
      .Field("runSpeed", &CMonsterSneak::runSpeed, kBoth)
      .Field("hunter", &CMonsterSneak::hunter, kScript | kReadOnly)
      .Method("GetPatrolPos", &CMonsterSneak::GetPatrolPos)
      .Message("Death", &CMonsterSneak::Death);
}

CMonsterSneak::CMonsterSneak()
    : idle("Idle", {}, {}), patrol("Walk", {}, {}), run("Run", {}, {}), death("Death", {}, {}) {}

void CMonsterSneak::Init() {
  CAnimal::Init();
  idle = CAnimalState(
      "Idle",
      [this] {
        ShowMarker(true);
        EnableAgent(false);
        idleTime = Random::Range(3.0f, 10.0f);
      },
      [this](float) {
        if (hunter) return ChangeState(run);
        if (idle.elapsed() >= idleTime) ChangeState(patrol);
      });
  run = CAnimalState(
      "Run", [this] { RunEnter(); },
      [this](float) {
        // A deer that arrives while still hunted passes through patrol, whose loop sees the hunter
        // and sends it back here, so RunEnter picks a fresh destination from the new position.
        if (!hunter || Arrived()) ChangeState(patrol);
      });
  patrol = CAnimalState(
      "Walk",
      [this] {
        ShowMarker(true);
        EnableAgent(true);
        if (agent) agent->speed = patrolSpeed;
        StartPatrol();
      },
      [this](float) {
        if (hunter) return ChangeState(run);
        if (Arrived()) ChangeState(idle);
      });
  death = CAnimalState("Death", [this] { DeathEnter(); }, {});
  if (const auto found = SceneObject::Find("Wolf")) {
    enemy = &found->transform();
    wolf = found->GetComponent<CWolfSneak>();
  }
  currentState = nullptr;
  ChangeState(patrol);
}

bool CMonsterSneak::Arrived() const {
  // A deer without an agent counts as arrived, so its run and patrol states can still end. While a
  // path is pending the remaining distance is not consulted.
  return !agent || (!agent->pathPending() && agent->remainingDistance() < agent->stoppingDistance + kArrival);
}

// The marker is taken to be the last child, so a child appended after it would be shown and hidden
// in its place.
void CMonsterSneak::ShowMarker(bool shown) {
  Transform& self = transform();
  if (self.childCount() == 0) return;
  SceneObject& marker = self.GetChild(self.childCount() - 1).object();
  if (shown) {
    SceneExtension::Show(marker);
  } else {
    SceneExtension::Hide(marker);
  }
}

void CMonsterSneak::StartPatrol() {
  if (agent) agent->SetDestination(GetPatrolPos());
}

Vector3 CMonsterSneak::GetPatrolPos() {
  const Vector3 at = transform().position();
  // Each axis steps by half to all of patrolRange, in either direction: 10 to 20 units at the
  // default 20, so a target never lies right beside the deer. From x = 40 a step of +10 gives 50
  // and is refused, while -15 gives 25 and passes.
  const auto draw = [this](float& step) {
    step = Random::Range(0.5f * patrolRange, patrolRange) * (Random::Value() < 0.5f ? 1.0f : -1.0f);
  };
  // A deer far out could draw for ever: the draws are bounded, then the target is pulled inside.
  for (int attempt = 0; attempt < 32; ++attempt) {
    float a = 0;
    float b = 0;
    draw(a);
    draw(b);
    const Vector3 p = at + Vector3(a, 0, b);
    if (std::abs(p.x) < kPatrolBound && std::abs(p.z) < kPatrolBound) return p;
  }
  // At x = 80 with the default range no draw can get below 60, so the deer is sent to x = 44
  // instead, with z clamped the same way.
  const float inside = kPatrolBound - 1;
  return {std::clamp(at.x, -inside, inside), at.y, std::clamp(at.z, -inside, inside)};
}

void CMonsterSneak::Tick() {
  if (GlobalParameter::isAttack || !wolf || wolf->monsters.empty()) return;
  const Vector3 wolfAt = wolf->transform().position();
  float least = INFINITY;
  for (const Ref<CMonsterSneak>& deer : wolf->monsters) {
    if (deer) least = std::min(least, glm::distance(deer->transform().position(), wolfAt));
  }
  if (least > attackDis || wolf->IsIn(wolf->attack)) return;
  // Of two deer 1.0 and 1.2 away, both within 1.25, only the first attacks. The exact comparison
  // works because least came from the same distance calculation. On a tie, the deer that ticks
  // first sets isAttack and the other returns at the top.
  if (glm::distance(transform().position(), wolfAt) != least) return;
  wolf->attackTarget = this;
  GlobalParameter::isAttack = true;
  wolf->ChangeState(wolf->attack);
}

void CMonsterSneak::RunEnter() {
  ShowMarker(false);
  EnableAgent(true);
  const Vector3 at = transform().position();
  Vector3 away = hunter ? at - hunter->transform().position() : Vector3(0);
  // Normalizing a zero vector would give NaN. With no hunter, or one on the same spot, away stays
  // zero and the destination is the deer's own position.
  if (glm::length(away) > 0) away = glm::normalize(away);
  if (agent) agent->speed = runSpeed;
  // With the deer at the origin and the wolf at (3, 0, 4), away is (-0.6, 0, -0.8) and dest is
  // (-12, 0, -16). Unlike a patrol target, it is not held inside kPatrolBound.
  dest = at + away * 20.0f;
  if (agent) agent->SetDestination(dest);
}

void CMonsterSneak::DeathEnter() {
  EnableAgent(false);
  ShowMarker(false);
  // Off the list, the dead deer no longer counts as the nearest in the deer's Tick, nor can it see
  // the wolf.
  if (wolf) std::erase(wolf->monsters, Ref<CMonsterSneak>(this));
  // The string has to match the message name registered in Describe.
  Invoke("Death", 10);
  AudioMgr::Instance().PlayAudio({"deer_death"}, AudioType::EFFECT, 1, 1, 0);
  // Last: the counters' panels may fail, and the deer must still come back.
  panel_calls::CountKill(1, 1, transform().position());
}

void CMonsterSneak::Death() {
  MonsterSpawn::ComeBack(object(), [this] { Reborn(); });
}

void CMonsterSneak::Reborn() {
  SceneExtension::Show(object());
  ShowMarker(true);
  // Restores the entry DeathEnter erased; without it this deer would not notice the wolf again.
  if (wolf) wolf->monsters.emplace_back(this);
  ChangeState(patrol);
}

}  // namespace wolf
