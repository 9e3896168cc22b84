/*
 * Runs the deer that wolves hunt, and the spawner that places them. A deer idles until it has a
 * hunter, flees to a point, and idles again; Tick picks one hunter within reach as the killer and
 * puts that wolf into its attack. Once the death state is entered, a timer leads through Death and
 * ComeBack to the spawner, which calls Reborn on the deer and moves it to a fresh point. The
 * static instance links the two, and without it the deer revives in place.
 */
#include "gameplay/animals/monster.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/panel_calls.h"
#include "gameplay/animals/sneak_animals.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/scene_extension.h"

namespace wolf {
namespace {

// An agent halts at its stopping distance exactly: a little slack counts that as arrived, else a deer
// that reached the end of a flight would run on the spot for ever.
constexpr float kArrival = 0.05f;

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CMonster, MonsterSpawn> kTypes{TypeGroup::kHidden};

}  // namespace

void CMonster::Describe(TypeBuilder<CMonster, CAnimal>& type) {
  type.Field("runSpeed", &CMonster::runSpeed, kBoth)
      .Field("isAttack", &CMonster::isAttack, kScript | kReadOnly)
      .Field("hunter", &CMonster::hunter, kScript | kReadOnly)
      .Message("Death", &CMonster::Death);
}

CMonster::CMonster() : idle("Idle", {}, {}), run("Run", {}, {}), death("Death", {}, {}) {}

void CMonster::Init() {
  CAnimal::Init();
  idle = CAnimalState(
      "Idle", [this] { EnableAgent(false); }, [this](float) { IdleLoop(); });
  run = CAnimalState(
      "Run", [this] { RunEnter(); }, [this](float) { RunLoop(); });
  death = CAnimalState("Death", [this] { DeathEnter(); }, {});
  currentState = nullptr;
  ChangeState(idle);
}

// A wolf added twice is listed twice, and RemHunter takes out one entry per call.
void CMonster::AddHunter(CWolf* w) { hunter.emplace_back(w); }

void CMonster::RemHunter(CWolf* w) {
  const auto found = std::ranges::find(hunter, Ref<CWolf>(w));
  if (found != hunter.end()) hunter.erase(found);
}

void CMonster::Tick() {
  // Lost and dead wolves go first, because the loop below uses its entries without checking them.
  std::erase_if(hunter, [](const Ref<CWolf>& wolf) { return !wolf || wolf->isDead(); });
  if (isAttack) {
    // A kill cut short, before the bite landed, frees the deer again.
    const bool killing = killer_ && killer_->IsIn(killer_->attack) && killer_->attackTarget.get() == this;
    // While dying, isAttack stays set, so no second wolf can start a bite before Reborn clears it.
    if (IsIn(death) || killing) return;
    isAttack = false;
    killer_ = nullptr;
  }
  // Walks a copy, since the wolf's ChangeState runs code that may alter the hunter list. The
  // leader is passed over, as is a wolf already biting, and the first one that qualifies ends the
  // search.
  for (const Ref<CWolf>& wolf : std::vector(hunter)) {
    if (wolf->IsLeader()) continue;
    if (glm::distance(wolf->transform().position(), transform().position()) > wolf->attackDis) continue;
    if (wolf->IsIn(wolf->attack)) continue;
    if (isAttack) break;
    // The target has to be set before ChangeState, which runs the wolf's enter action at once.
    wolf->attackTarget = this;
    killer_ = wolf;
    isAttack = true;
    wolf->ChangeState(wolf->attack);
  }
}

void CMonster::IdleLoop() {
  if (!hunter.empty()) ChangeState(run);
}

// Each hunter adds a direction of length 1, so a far wolf counts as much as a near one. For a deer
// at the origin with wolves at (5, 0, 0) and (0, 0, 5), the sum (-1, 0, -1) becomes a flight to
// about (-14.1, 0, -14.1). Hunters on exactly opposite sides cancel out, and the target is then
// the deer's own position.
void CMonster::RunEnter() {
  EnableAgent(true);
  const Vector3 at = transform().position();
  Vector3 away(0);
  for (const Ref<CWolf>& wolf : hunter) {
    // Tick clears lost wolves only after the loop action, so one may still be listed here.
    if (!wolf) continue;
    const Vector3 step = at - wolf->transform().position();
    if (glm::length(step) > 0) away += glm::normalize(step);
  }
  // A zero vector cannot be normalized: it would give a target that is not a number.
  if (glm::length(away) > 0) away = glm::normalize(away);
  if (agent) agent->speed = runSpeed;
  dest = at + away * 20.0f;
  // Measured from the world origin, not from the hunters. A deer at (30, 0, 20) is about 36 away,
  // so it drops the flight direction and runs to a random point with x and z from -35 to 34.
  if (glm::length(at) >= 35) {
    const int a = Random::Range(-35, 35);
    const int b = Random::Range(-35, 35);
    dest = Vector3(a, 0, b);
  }
  if (agent) agent->SetDestination(dest);
}

void CMonster::RunLoop() {
  // Safe, or at the end of the flight: from idle it flees again at once while still hunted.
  const bool arrived =
      !agent || (!agent->pathPending() && agent->remainingDistance() < agent->stoppingDistance + kArrival);
  if (hunter.empty() || arrived) ChangeState(idle);
}

void CMonster::DeathEnter() {
  EnableAgent(false);
  // Calls the message registered under this name in Describe, 10 seconds later.
  Invoke("Death", 10);
  AudioMgr::Instance().PlayAudio({"deer_death"}, AudioType::EFFECT, 1, 1, 0);
  // Last: the counters' panels may fail, and the deer must still come back.
  panel_calls::CountKill(1, 1, transform().position());
}

void CMonster::Death() {
  MonsterSpawn::ComeBack(object(), [this] { Reborn(); });
}

void CMonster::Reborn() {
  // Has to come before ChangeState, which starts an animation only on an active object.
  SceneExtension::Show(object());
  ChangeState(run);
  isAttack = false;
  killer_ = nullptr;
}

void MonsterSpawn::Describe(TypeBuilder<MonsterSpawn, Component>& type) {
  type.Field("isSneakLevel", &MonsterSpawn::isSneakLevel, kBoth)
      .Field("spawnPoints", &MonsterSpawn::spawnPoints, kBoth)
      .Field("size", &MonsterSpawn::size, kBoth)
      .Field("count", &MonsterSpawn::count, kBoth)
      .Field("space", &MonsterSpawn::space, kBoth)
      .Field("y", &MonsterSpawn::y, kBoth)
      .Field("parent", &MonsterSpawn::parent, kBoth)
      .Field("monsters", &MonsterSpawn::monsters, kBoth)
      .Field("cms", &MonsterSpawn::cms, kScript | kReadOnly)
      .Field("cmss", &MonsterSpawn::cmss, kScript | kReadOnly)
      .Method("GetPos", &MonsterSpawn::GetPos);
}

// The spawner that woke last is the one that ComeBack uses.
void MonsterSpawn::Wake() { instance = this; }

// Fills the given list and mst in step, so one index means the same animal in both. The list must
// be the one that Draw counts: cmss when isSneakLevel is set, else cms.
template <class T>
void MonsterSpawn::Spawn(std::vector<Ref<T>>& spawned) {
  spawned.clear();
  mst.clear();
  if (monsters.empty()) return;
  const std::vector<Vector3> wolves = Wolves();  // None joins or moves while the herd comes in.
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject>& original = monsters[Random::Range(0, static_cast<int>(monsters.size()))];
    const Ref<SceneObject> clone = Cast<SceneObject>(Instantiate(original.get(), parent.get()).get());
    clone->SetActive(true);
    const Ref<T> animal = clone->GetComponent<T>();
    if (!animal) throw Error("the template '{}' has no {}", original->name(), TypeOf<T>().name);
    // Added before the position is drawn, so Draw's count already includes this animal.
    spawned.push_back(animal);
    mst.emplace_back(&clone->transform());
    clone->transform().SetPosition(ClearOf(wolves, false));
    clone->transform().SetEulerAngles(Vector3(0, Random::Range(0.0f, 360.0f), 0));
    // Switched on after the move, so the agent starts from the final position.
    if (const auto agent = clone->GetComponent<NavMeshAgent>()) agent->SetEnabled(true);
  }
}

std::vector<Ref<CMonster>> MonsterSpawn::Init() {
  Spawn(cms);
  return cms;
}

std::vector<Ref<CMonsterSneak>> MonsterSpawn::InitSneak() {
  Spawn(cmss);
  return cmss;
}

Vector3 MonsterSpawn::GetPos(bool isReborn) { return ClearOf(Wolves(), isReborn); }

std::vector<Vector3> MonsterSpawn::Wolves() {
  std::vector<Vector3> wolves;
  for (const Ref<SceneObject>& wolf : SceneObject::FindAllWithTag(kWolfTag))
    wolves.push_back(wolf->transform().position());
  return wolves;
}

// Only x and z are compared, so height does not matter. If no draw is clear, the last one is used
// anyway.
Vector3 MonsterSpawn::ClearOf(const std::vector<Vector3>& wolves, bool isReborn) {
  // A deer placed near a wolf would be seen, hunted or bitten before the player has touched anything:
  // the point is drawn again, a bounded number of times, until it lies clear of every wolf.
  const auto clear = [&](const Vector3& at) {
    return std::ranges::none_of(wolves, [&](const Vector3& wolf) {
      return glm::distance(Vector2(at.x, at.z), Vector2(wolf.x, wolf.z)) < kClearOfWolves;
    });
  };
  Vector3 at = Draw(isReborn);
  for (int attempt = 1; attempt < kDraws && !clear(at); ++attempt) at = Draw(isReborn);
  return at;
}

Vector3 MonsterSpawn::Draw(bool isReborn) {
  if (spawnPoints.empty() || isReborn) {
    // A square around the world origin, with space as a margin: size 50 and space 5 give -45 to
    // 45. Here y is the height itself, while below it is added to the spawn point's height.
    const float x = Random::Range(space - size, size - space);
    const float z = Random::Range(space - size, size - space);
    return {x, y, z};
  }
  const int points = static_cast<int>(spawnPoints.size());
  const int n = static_cast<int>(isSneakLevel ? cmss.size() : cms.size());
  const int per = count / points;
  // Shares the herd out in order. With count 10 and 3 points, per is 3: n from 1 to 2 gives point
  // 0, 3 to 5 point 1, and 6 to 8 point 2. At 9 and 10 k is 3 and is brought back to 2. With fewer
  // animals than points per is 0, and all go to point 0.
  int k = per == 0 ? 0 : n / per;
  if (k == points) --k;
  // Needed when the remainder is large: count 11 with 4 points gives k = 5 for the last animal,
  // which becomes 3.
  k = std::clamp(k, 0, points - 1);
  const float x = Random::Range(-size, size);
  const float z = Random::Range(-size, size);
  const Vector3 centre = spawnPoints[k] ? spawnPoints[k]->position() : Vector3(0);
  return centre + Vector3(x, y, z);
}

// The animal is hidden here, so the callback has to show it again.
void MonsterSpawn::ComeBack(SceneObject& animal, const std::function<void()>& reborn) {
  SceneExtension::Hide(animal);
  // Without a spawner the animal comes back where it fell.
  if (instance) {
    instance->Reborn(animal, reborn);
  } else {
    reborn();
  }
}

void MonsterSpawn::Reborn(SceneObject& obj, const std::function<void()>& action) {
  if (action) action();
  obj.transform().SetPosition(GetPos(true));
}

}  // namespace wolf
