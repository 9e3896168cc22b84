/*
 * Runs the pack level from Start, which readies deer, leader, followers and attack points before
 * it connects the stick, through the drag callbacks, which record the direction and switch the
 * leader's state, to FixedUpdate, which does the moving. In a bear fight, BattleWithBear gives
 * followers points by their index and SupWolf passes a dying holder's point on. Both work on
 * attackWolfs, which is filled during a fight and emptied when it ends.
 */
#include "gameplay/levels/battle_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/bear.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/levels/cam_follow.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/levels/steering.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/ui_mgr.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CBattleCtrl> kTypes{TypeGroup::kHidden};

// Adds world positions depth first, each parent before its own children, and leaves out `of`
// itself. The walk goes over a copy of the child list.
void Descendants(Transform& of, std::vector<Vector3>& out) {
  for (Transform* child : std::vector(of.children().begin(), of.children().end())) {
    out.push_back(child->position());
    Descendants(*child, out);
  }
}

}  // namespace

void CBattleCtrl::Describe(TypeBuilder<CBattleCtrl, Component>& type) {
  type.Field("joystick", &CBattleCtrl::joystick, kScript | kReadOnly)
      .Field("camFollow", &CBattleCtrl::camFollow, kBoth)
      .Field("wolf", &CBattleCtrl::wolf, kBoth)
      .Field("wolf2", &CBattleCtrl::wolf2, kBoth)
      .Field("allWolfs", &CBattleCtrl::allWolfs, kBoth)
      .Field("points", &CBattleCtrl::points, kBoth)
      .Field("bear", &CBattleCtrl::bear, kBoth)
      .Field("speed", &CBattleCtrl::speed, kBoth)
      .Field("rotateSpeed", &CBattleCtrl::rotateSpeed, kBoth)
      .Field("attackPoints", &CBattleCtrl::attackPoints, kScript | kReadOnly)
      .Field("isAttackBear", &CBattleCtrl::isAttackBear, kScript | kReadOnly)
      .Field("isDrag", &CBattleCtrl::isDrag, kScript | kReadOnly)
      .Field("monsters", &CBattleCtrl::monsters, kScript | kReadOnly)
      .StaticProperty("Instance", [] { return Ref<CBattleCtrl>(CBattleCtrl::Instance()); })
      .Method("DragStartCallBack", &CBattleCtrl::DragStartCallBack)
      .Method("DragCallBack", &CBattleCtrl::DragCallBack)
      .Method("DragEndCallBack", &CBattleCtrl::DragEndCallBack)
      .Method("BattleWithBear", &CBattleCtrl::BattleWithBear)
      .Method("DelayInit", &CBattleCtrl::DelayInit);
}

void CBattleCtrl::Start() {
  if (MonsterSpawn::instance) monsters = MonsterSpawn::instance->Init();
  for (const Ref<CMonster>& deer : monsters) deer->Init();
  if (wolf) {
    wolf->Init();
    wolf->monsters = monsters;
  }
  if (wolf && wolf2) {
    for (int i = 0; i < GameManager::WolfCount(); ++i) {
      const auto clone = Instantiate(Ref<SceneObject>(&wolf2->object()), wolf2->transform().parent().get());
      const Ref<CWolf> c = clone->GetComponent<CWolf>();
      const float rx = Random::Range(-0.7f, 0.7f);
      const float rz = Random::Range(-0.3f, 0.3f);
      const int column = i % 5;
      const int row = i / 5;  // Five wolves to a row.
      // Without the random shift, wolf 7 has column 2 and row 1, so its offset is (2 - 2.5) * 1.5
      // = -0.75 in x and 0 in z; wolf 0 gets -3.75 and -0.7.
      const Vector3 o((static_cast<float>(column) - 2.5f) * 1.5f + rx, 0,
                      static_cast<float>(row - 1) * 0.7f + rz);
      clone->SetActive(true);
      c->transform().SetPosition(wolf->transform().position() + o);
      c->localPosFromHeader = o;
      c->Init();
      c->monsters = monsters;
      c->SetHeader(wolf);
      allWolfs.push_back(c);
    }
  }
  if (points) {
    attackPoints.clear();
    Descendants(points->transform(), attackPoints);
  }
  if (wolf2) wolf2->object().SetActive(false);
  joystick = ConnectStick(*this);
}

// `dir` is the finger's screen position here and becomes a unit direction with the first drag
// report. Clearing `run` lets FixedUpdate ask for the run state once more, half a second into this
// drag.
void CBattleCtrl::DragStartCallBack(Vector2 value) {
  dir = value;
  isDrag = true;
  if (wolf) wolf->ChangeState(wolf->run);
  t = static_cast<float>(Time::time());
  run = false;
}

void CBattleCtrl::DragCallBack(Vector2 value) { dir = value; }

void CBattleCtrl::DragEndCallBack(Vector2 value) {
  dir = value;
  isDrag = false;
  if (wolf) wolf->ChangeState(isAttackBear ? wolf->attackIdle : wolf->idle);
}

void CBattleCtrl::FixedUpdate() {
  // An attack blocks steering but not the clock: if it ends 0.8 seconds into the drag, the next
  // step finds more than 0.5 gone and switches to run.
  if (!isDrag || !wolf || wolf->IsIn(wolf->attack)) return;
  if (static_cast<float>(Time::time()) - t > 0.5f && !run) {
    run = true;
    wolf->ChangeState(wolf->run);
  }
  Steer(dir, speed, rotateSpeed, Time::deltaTime(), wolf->transform(), camFollow.get(),
        [this](const Vector3& offset) { wolf->MoveTo(offset); });
}

// Followers beyond the last point join the fight with a zero vector and hold nothing, which makes
// them the reserve for SupWolf. With 5 followers and 3 points, 0 to 2 get points while 3 and 4
// wait.
void CBattleCtrl::BattleWithBear(bool isFight) {
  isAttackBear = isFight;
  for (std::size_t k = 0; k < allWolfs.size(); ++k) {
    const Ref<CWolf> follower = allWolfs[k];
    if (!follower) continue;
    if (!isFight) {
      follower->BattleWithBear(false, Vector3(0));
    } else if (k < attackPoints.size()) {
      follower->BattleWithBear(true, attackPoints[k]);
      attackWolfs.emplace_back(follower, attackPoints[k]);
    } else {
      follower->BattleWithBear(true, Vector3(0));
    }
  }
  if (!isFight) attackWolfs.clear();
}

// Hands the point of `dying` to the first follower in allWolfs that holds none. If followers 0 to
// 2 hold points and 1 dies, 3 takes over its point. With nobody free the point stays unheld, and
// the death of a wolf without a point changes nothing.
void CBattleCtrl::SupWolf(CWolf& dying) {
  const auto held =
      std::ranges::find_if(attackWolfs, [&](const auto& entry) { return entry.first.get() == &dying; });
  if (held == attackWolfs.end()) return;
  // Copied out first, as the erase destroys the entry.
  const Vector3 p = held->second;
  attackWolfs.erase(held);
  std::erase_if(attackWolfs, [](const auto& entry) { return !entry.first; });
  for (const Ref<CWolf>& follower : allWolfs) {
    if (!follower || follower.get() == &dying) continue;
    const bool holds =
        std::ranges::any_of(attackWolfs, [&](const auto& entry) { return entry.first == follower; });
    if (holds) continue;
    attackWolfs.emplace_back(follower, p);
    follower->BattleWithBear(true, p);
    return;
  }
}

void CBattleCtrl::DelayInit() {
  for (const Ref<CMonster>& deer : monsters) {
    if (deer) deer->Init();
  }
}

}  // namespace wolf
