/*
 * Puts the animals' damage, kills and health bars on the level's panels; each helper fetches its
 * panel anew from UIMgr and skips the call when none comes back.
 */
#include "gameplay/animals/panel_calls.h"

#include <fmt/format.h>

#include "gameplay/flow/game_manager.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/start_panels.h"
#include "gameplay/panels/ui_mgr.h"

namespace wolf::panel_calls {

void ShowDamage(const Vector3& at, float damage, const Color& color, int size) {
  if (const auto panel = UIMgr::Instance().GetUI<DamageTextPanel>(true, UILayer::Bottom))
    panel->ShowDamage(at, fmt::format("{}", damage), color, size);
}

void ShowMeat(int count, const Vector3& at) {
  if (const auto panel = UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Middle))
    panel->ShowMeatAni(count, at);
}

void AddScore() {
  if (const auto panel = UIMgr::Instance().GetUI<JoystickPanel>(false, UILayer::Middle)) panel->AddScore();
}

// The food goes into GameManager's store before a panel is asked for, so a missing panel costs the
// icons or the kill counter but not the food.
void CountKill(int food, int meat, const Vector3& at) {
  GameManager::SetResCount(GameManager::ResCount() + food);
  ShowMeat(meat, at);
  AddScore();
}

void AddWolfBar(CWolf& wolf) {
  if (const auto panel = UIMgr::Instance().GetUI<HPPanel>(true, UILayer::Bottom)) panel->AddWolfBar(wolf);
}

void RemoveWolfBar(CWolf& wolf) {
  if (const auto panel = UIMgr::Instance().GetUI<HPPanel>(false, UILayer::Middle)) panel->RemoveWolfBar(wolf);
}

}  // namespace wolf::panel_calls
