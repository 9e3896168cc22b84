/*
 * Progress, pack and food go through static accessors on the preference store, so no object has to
 * carry them between scenes. SetNextSceneId stores an id and opens the loading scene, whose
 * LoadScene component reads the id back and loads the real target. A change of active scene
 * reaches OnSceneChanged, which rebuilds the panels and works out curLevel. The start scene's
 * components follow pack changes and breedings through named events, so senders and listeners must
 * use the same strings.
 */
#include "gameplay/flow/game_manager.h"

#include <nlohmann/json.hpp>

#include "core/assets/loader.h"
#include "engine/assets/scene_manager.h"
#include "engine/host/input.h"
#include "engine/host/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "gameplay/audio/audio_mgr.h"
#include "gameplay/flow/global_parameter.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/start_panels.h"
#include "platform/sdk/orvik_sdk_game_analytics.h"

namespace wolf {
namespace {

const RegisterTypes<LoadScene, StartSceneWolfCtrl, CStartSceneWolf, Test> kTypes{TypeGroup::kHidden};
const LoadTimeHook kHook{&GameManager::Init};

constexpr const char* kWolfCount = "wolfcount";
constexpr const char* kResCount = "rescount";
constexpr const char* kProcess = "process";
constexpr const char* kRecord = "record";

}  // namespace

void GameManager::Init() {
  static bool hasRun = false;
  // exchange returns the old value, so only the first call passes; another pass would add a second
  // scene listener.
  if (std::exchange(hasRun, true)) return;
  Time::targetFrameRate = 60;
  SendCommand("startGame");
  SceneManager::activeSceneChanged().AddListener(
      [](const Scene&, const Scene& next) { OnSceneChanged(next.name); });
}

void GameManager::SetNextSceneId(int id) {
  // Set before the load, because LoadScene::Start reads it once the loading scene runs.
  nextSceneId = id;
  Loader::LoadScene("loading_scene", [] {});
}

int GameManager::WolfCount() { return Clamp(Preferences::GetInt(kWolfCount, 1), 1, wolfMaxCount); }

void GameManager::SetWolfCount(int count) {
  if (count < 0) return;
  // Stored as given and bounded on reading: 20 is read back as 15, and 0 as 1. The write comes
  // before the events because RefreshWolfs reads the count again.
  Preferences::SetInt(kWolfCount, count);
  if (const auto panel = UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Middle)) panel->RefreshWolf();
  EventCenter::Instance().EventTrigger("刷新成员");
  EventCenter::Instance().EventTrigger("刷新肉");
}

int GameManager::ResCount() { return Clamp(Preferences::GetInt(kResCount, 0), 0, kMaxResCount); }

void GameManager::SetResCount(int count) {
  if (count < 0) return;
  Preferences::SetInt(kResCount, std::min(count, kMaxResCount));
  if (const auto panel = UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Middle)) panel->RefreshRes();
}

int GameManager::GameProcess() { return Clamp(Preferences::GetInt(kProcess, 0), 0, 2); }

void GameManager::SetGameProcess(int value) {
  // GameProcess() is at most 2, so 3 passes this test each time, and kRecord keeps its report to
  // one. From progress 1, a value of 2 reports "levelRecord2" and is stored; a second 2 does
  // nothing.
  if (GameProcess() < value) {
    if (value != 3) {
      SendCommand("levelRecord" + std::to_string(value));
    } else if (Preferences::GetInt(kRecord, 0) == 0) {
      Preferences::SetInt(kRecord, 1);
      SendCommand("levelRecord3");
    }
  }
  if (value <= 2 && GameProcess() < value) Preferences::SetInt(kProcess, value);
}

int GameManager::Target() {
  return curLevel >= 0 && curLevel < static_cast<int>(score.size()) ? score[curLevel] : 0;
}

void GameManager::SendCommand(std::string_view command) {
  OrvikSDK_GameAnalytics::instance().Report(nlohmann::json{{"cmd", command}}.dump());
}

void GameManager::OnSceneChanged(std::string_view name) {
  auto& ui = UIMgr::Instance();
  ui.ClearPanelDic();
  const bool isBoot = name == "first_loading";
  if (!isBoot && name != "loading_scene") ui.ShowUI<ResInfoPanel>(UILayer::Bottom);
  if (name == LoadScene::scenes[1]) ui.ShowUI<MatingFightPanel>(UILayer::Bottom);
  if (!isBoot && name != LoadScene::scenes[1] && name != LoadScene::scenes[0])
    ui.ShowUI<MenuPanel>(UILayer::Top);
  const auto found = std::ranges::find(scenes, name);
  // forest_scene is at index 2, giving curLevel 0 and a target of 5; an unlisted name gives -1 - 2
  // = -3, for which Target() returns 0.
  curLevel = (found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin())) - 2;
  GlobalParameter::isAttack = false;
  // A pause that a scene change cut short must not freeze the next scene.
  Time::SetTimeScale(1);
}

void LoadScene::Describe(TypeBuilder<LoadScene, Component>&) {}

void LoadScene::Start() {
  auto& ui = UIMgr::Instance();
  ui.ClearPanelDic();
  ui.ShowUI<LoadingScenePanel>(UILayer::Middle);
  const int next = GameManager::NextSceneId();
  // Five scenes make 0 to 4 valid. SetNextSceneId takes its id unchecked, so a bad one surfaces
  // here.
  if (next < 0 || next >= static_cast<int>(scenes.size())) throw Error("there is no scene {} to load", next);
  Loader::LoadScene(scenes[next], [] {});
}

void StartSceneWolfCtrl::Describe(TypeBuilder<StartSceneWolfCtrl, Component>& type) {
  type.Method("RefreshWolfs", &StartSceneWolfCtrl::RefreshWolfs);
}

void StartSceneWolfCtrl::RefreshWolfs() {
  const auto children = transform().children();
  const std::vector<Transform*> wolves(children.begin(), children.end());
  // All are hidden first so that a shrunken pack leaves none over. With 10 children, a pack of 4
  // shows the first 4 and a pack of 12 shows all 10.
  for (Transform* wolf : wolves) wolf->object().SetActive(false);
  const int shown = std::min<int>(GameManager::WolfCount(), static_cast<int>(wolves.size()));
  for (int i = 0; i < shown; ++i) wolves[i]->object().SetActive(true);
}

// The event reports only later changes, so the first count is applied here.
void StartSceneWolfCtrl::Start() { RefreshWolfs(); }

void StartSceneWolfCtrl::OnEnable() {
  EventCenter::Instance().AddEventListener("刷新成员", this, &StartSceneWolfCtrl::RefreshWolfs);
}

void StartSceneWolfCtrl::OnDisable() {
  // Name, object and method must equal those in OnEnable for the listener to be found; one left
  // behind would make the next enable add a duplicate.
  EventCenter::Instance().RemoveEventListener("刷新成员", this, &StartSceneWolfCtrl::RefreshWolfs);
}

void CStartSceneWolf::Describe(TypeBuilder<CStartSceneWolf, CAnimal>& type) {
  type.Method("Mating", &CStartSceneWolf::Mating);
}

void CStartSceneWolf::Start() { Init(); }

void CStartSceneWolf::Init() {
  CAnimal::Init();
  idle = std::make_unique<CAnimalState>("Idle", nullptr, nullptr);
  love = std::make_unique<CAnimalState>(
      "Love", [this] { LoveEnter(); }, [this](float delta) { LoveLoop(delta); });
  ChangeState(*idle);
}

void CStartSceneWolf::OnEnable() {
  EventCenter::Instance().AddEventListener("繁衍", this, &CStartSceneWolf::Mating);
}

void CStartSceneWolf::OnDisable() {
  EventCenter::Instance().RemoveEventListener("繁衍", this, &CStartSceneWolf::Mating);
}

void CStartSceneWolf::Mating() {
  // OnEnable subscribes without waiting for Init, so the event can come before love exists.
  if (love) ChangeState(*love);
}

void CStartSceneWolf::LoveEnter() {
  AudioMgr::Instance().PlayAudio(std::vector<std::string>{"mating"}, AudioType::EFFECT, 1, 1, 0);
}

void CStartSceneWolf::LoveLoop(float) {
  if (love->elapsed() >= 4) ChangeState(*idle);
}

void Test::Describe(TypeBuilder<Test, Component>&) {}

void Test::Update() {
  // Goes through the setter, so the sum is capped and the panel refreshed.
  if (Input::WasKeyPressed(Key('r'))) GameManager::SetResCount(GameManager::ResCount() + 100);
}

}  // namespace wolf
