/*
 * Drives a bear that idles until the leader comes near, then roars and alternates between a second
 * of idling and a random attack. The loop actions built in Init time each state; Tick runs after
 * them, starts or ends the fight by distance, and turns off the hit boxes of attacks that are not
 * current. Damage to wolves goes out through AttackTri on those boxes. Damage to the bear comes in
 * through SetCurrentHP, which only stores the health and updates the bar: the next Engage turns
 * zero health into death.
 */
#include "gameplay/animals/bear.h"

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/panel_calls.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/scene_extension.h"
#include "gameplay/levels/battle_ctrl.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/ui_mgr.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CBear, AttackTri> kTypes{TypeGroup::kHidden};

void Play(const char* clip) { AudioMgr::Instance().PlayAudio({clip}, AudioType::EFFECT, 1, 1, 0); }

void Fight(bool isFight) {
  if (CBattleCtrl* controller = CBattleCtrl::Instance().get()) controller->BattleWithBear(isFight);
}

}  // namespace

void CBear::Describe(TypeBuilder<CBear, CAnimal>& type) {
  type.Field("header", &CBear::header, kBoth)
      .Field("atkTris", &CBear::atkTris, kBoth)
      .Field("HP", &CBear::HP, kBoth)
      .Field("isFight", &CBear::isFight, kScript | kReadOnly)
      .Field("isAlive", &CBear::isAlive, kScript | kReadOnly)
      .Property("currentHP", &CBear::currentHP, &CBear::SetCurrentHP)
      .Method("ChangeAttack", &CBear::ChangeAttack);
}

// CAnimalState has no default constructor, so the states start with bare names here and get their
// actions in Init.
CBear::CBear()
    : idle("Idle", {}, {}),
      attackReady("AttackReady", {}, {}),
      attack1("Attack1", {}, {}),
      attack2("Attack2", {}, {}),
      attack3("Attack3", {}, {}),
      death("Death", {}, {}) {}

void CBear::Start() { Init(); }

void CBear::Init() {
  CAnimal::Init();
  // A new fight spends 1.8 seconds in attackReady and 1 second here, so the first attack comes
  // after about 2.8 seconds.
  idle = CAnimalState("Idle", {}, [this](float) {
    if (isFight && idle.elapsed() >= 1) ChangeAttack();
  });
  attackReady = CAnimalState(
      "AttackReady", [] { Play("bear_ready"); },
      [this](float) {
        if (attackReady.elapsed() >= 1.8f) ChangeState(idle);
      });
  attack1 = CAnimalState(
      "Attack1", [] { Play("bear_attack1"); }, [this](float) { AttackLoop(attack1, 0, 0.5f, 0.6f, 1.0f); });
  attack2 = CAnimalState(
      "Attack2", [] { Play("bear_attack2"); }, [this](float) { AttackLoop(attack2, 1, 2.2f, 2.3f, 3.6f); });
  attack3 = CAnimalState(
      "Attack3", [] { Play("bear_attack3"); }, [this](float) { AttackLoop(attack3, 2, 1.0f, 1.1f, 2.3f); });
  death = CAnimalState(
      "Death",
      [this] {
        // Keeps Tick from calling Engage again, so neither distance nor health can move the bear
        // out of this state.
        isAlive = false;
        if (header) header->isAttackBear = false;
        Fight(false);
        panel_calls::CountKill(20, 5, transform().position());
      },
      [this](float) {
        if (death.elapsed() >= 5) Destroy(&object());
      });
  // Lets Init run a second time: if idle were still current, ChangeState would return without
  // entering it.
  currentState = nullptr;
  ChangeState(idle);
}

// Negative health is stored as 0: 30 health less 50 damage leaves 0. Without a bar on screen only
// the stored value changes.
void CBear::SetCurrentHP(float value) {
  HP = std::max(value, 0.0f);
  if (const auto bar = UIMgr::Instance().GetUI<BearHPPanel>(false, UILayer::Middle)) bar->UpdateHP(HP);
}

void CBear::ChangeAttack() {
  switch (Random::Range(1, 4)) {
    case 1:
      return ChangeState(attack1);
    case 2:
      return ChangeState(attack2);
    default:
      return ChangeState(attack3);
  }
}

// An index past the list or an empty entry is ignored; a negative index must not be passed. A box
// already in the wanted state is left alone, so this can be called every frame.
void CBear::SetBox(int box, bool active) {
  if (box >= static_cast<int>(atkTris.size()) || !atkTris[box]) return;
  SceneObject& hitBox = *atkTris[box];
  if (hitBox.activeSelf() == active) return;
  if (active) {
    SceneExtension::Show(hitBox);
  } else {
    SceneExtension::Hide(hitBox);
  }
}

// The order of the tests matters. In attack2 at 2.25 seconds only the first holds and the box is
// on; at 2.4 both hold, and the second leaves it off. At 3.6 the bear goes back to idle.
void CBear::AttackLoop(CAnimalState& state, int box, float from, float to, float end) {
  const float t = state.elapsed();
  if (t >= from) SetBox(box, true);
  if (t >= to) SetBox(box, false);
  if (t >= end) ChangeState(idle);
}

void CBear::Tick() {
  if (isAlive) Engage();
  // A box is on only inside its attack, however the attack was left.
  const CAnimalState* attacks[] = {&attack1, &attack2, &attack3};
  for (int box = 0; box < 3; ++box) {
    if (!IsIn(*attacks[box])) SetBox(box, false);
  }
}

// Without a leader the distance is infinite, which ends a running fight and starts none. Between 8
// and 10 nothing changes, so a leader hovering at the edge does not switch the fight on and off.
void CBear::Engage() {
  const auto distance = [this] {
    return header ? glm::distance(header->transform().position(), transform().position()) : INFINITY;
  };
  if (distance() <= 8 && !isFight) {
    isFight = true;
    // Health is not restored when a fight ends, so the bar opens with what the last one left.
    if (const auto bar = UIMgr::Instance().GetUI<BearHPPanel>(true, UILayer::Bottom))
      bar->InitHP(MaxHP, HP, 4);
    ChangeState(attackReady);
    Fight(true);
  }
  if (distance() > 10 && isFight) {
    isFight = false;
    UIMgr::Instance().HideUI<BearHPPanel>();
    ChangeState(idle);
    Fight(false);
  }
  // Comes last so that death overrides a state chosen above in the same frame.
  if (HP <= 0) ChangeState(death);
}

void AttackTri::Describe(TypeBuilder<AttackTri, Component>& type) {
  type.Field("tagStr", &AttackTri::tagStr, kBoth).Field("atk", &AttackTri::atk, kBoth);
}

void AttackTri::OnTriggerEnter(Collider& other) {
  if (other.object().tag != tagStr) return;
  const auto wolf = other.object().GetComponent<CWolf>();
  if (!wolf) return;
  wolf->SetCurrentHP(wolf->HP - atk);
  panel_calls::ShowDamage(wolf->transform().position(), atk, Color(1, 1, 1, 1), 30);
}

}  // namespace wolf
