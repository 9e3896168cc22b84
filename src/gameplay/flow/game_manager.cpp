#include "gameplay/flow/game_manager.h"

#include <algorithm>
#include <utility>

#include "core/assets/loader.h"
#include "engine/assets/scene_manager.h"
#include "engine/host/preferences.h"
#include "engine/scene/time.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/levels/global_parameter.h"

namespace wolf {

void GameManager::Init() {
  static bool subscribed = false;
  if (std::exchange(subscribed, true)) return;
  SceneManager::activeSceneChanged().AddListener(
      [](const Scene&, const Scene& next) { OnSceneChanged(next.name); });
}

void GameManager::OnSceneChanged(const std::string& name) {
  const auto found = std::ranges::find(scenes, name);
  curLevel = (found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin())) - 2;
  GlobalParameter::isAttack = false;
  Time::SetTimeScale(1);
}

void GameManager::SetNextSceneId(int id) {
  nextSceneId = id;
  Loader::LoadScene(scenes[0], [] {});
}

int GameManager::WolfCount() { return Preferences::GetInt("wolfcount", 1); }

void GameManager::SetWolfCount(int count) {
  if (count < 0) return;
  Preferences::SetInt("wolfcount", count);
  EventCenter::Instance().EventTrigger("刷新成员");
  EventCenter::Instance().EventTrigger("刷新肉");
}

int GameManager::ResCount() { return Preferences::GetInt("rescount", 0); }

void GameManager::SetResCount(int count) {
  if (count < 0) return;
  Preferences::SetInt("rescount", count);
}

int GameManager::Target() {
  return curLevel >= 0 && curLevel < static_cast<int>(score.size()) ? score[curLevel] : 0;
}

}  // namespace wolf
