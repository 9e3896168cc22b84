/*
 * Runs the start scene's panels, covering food and pack counters, breeding and level choice, plus
 * a short toast message and a loading cover. The panels keep no game state of their own: they read
 * counts and progress from GameManager, and breeding and level choice write back to it. Two guide
 * hints are remembered in Preferences and disappear for good once their button has been used.
 * Panels reach one another through UIMgr, as when breeding reveals the pack counter or raises a
 * toast.
 */
#include "gameplay/panels/start_panels.h"

#include "engine/base/random.h"
#include "engine/host/preferences.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_player.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/panel_children.h"

namespace wolf {
namespace {

const RegisterTypes<ResInfoPanel, MatingFightPanel, LevelChoosePanel, TipInfoPanel, LoadingScenePanel> kTypes{
    TypeGroup::kHidden};

// Preference keys of the two guide hints. The value 1, also the default when nothing is stored,
// means the hint still shows; using the guided button stores 0.
constexpr const char* kGuide1 = "Guide1";
constexpr const char* kGuide2 = "Guide2";

void ShowToast(const std::string& text) {
  // GetUI is used because it returns the panel at once, so the text can be set. It already shows
  // the panel, and InitContent shows it a second time; TipInfoPanel::ShowPanel cancels the first
  // timer, so one full second remains.
  if (const auto tip = UIMgr::Instance().GetUI<TipInfoPanel>(true, UILayer::Top)) tip->InitContent(text);
}

}  // namespace

void ResInfoPanel::Describe(TypeBuilder<ResInfoPanel, BasePanel>& type) {
  type.Field("meat", &ResInfoPanel::meat, kAuthored);
}

void ResInfoPanel::Init() {
  ResTxt = ChildComponent<Text>(*this, "ResTxt");
  WolfTxt = ChildComponent<Text>(*this, "WolfTxt");
  MeatAniTrans = Child(*this, "MeatAniTrans");
}

void ResInfoPanel::ShowPanel() {
  // The pack counter stays hidden until ShowWolfCount is called, which MatingFightPanel does when
  // it is shown.
  WolfTxt->object().SetActive(false);
  RefreshRes();
  ui = PanelSpace::UiCamera();
  uiCan = PanelSpace::UiCanvas();
}

void ResInfoPanel::RefreshRes() { ResTxt->SetText(std::to_string(GameManager::ResCount())); }

void ResInfoPanel::RefreshWolf() {
  WolfTxt->SetText(std::to_string(GameManager::WolfCount()) + "/" +
                   std::to_string(GameManager::wolfMaxCount));
}

void ResInfoPanel::ShowWolfCount() {
  WolfTxt->object().SetActive(true);
  RefreshWolf();
}

// Each icon waits half a second, grows for half a second and flies for one, so it lives about two
// seconds before it is destroyed. The panel must have been shown before, as ShowPanel finds the
// camera and canvas used to place the icons.
void ResInfoPanel::ShowMeatAni(int count, const Vector3& worldPos) {
  if (!meat) return;
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> icon = Instantiate(meat, MeatAniTrans.get());
    icon->SetActive(true);
    // Each icon is shifted at random by up to 6 units on both axes, so that several from one prey
    // do not cover each other. If the point cannot be placed, the icon starts where it was
    // instantiated.
    if (const auto place = PanelSpace::OnCanvas(worldPos, ui.get(), uiCan.get()))
      icon->transform().SetPosition(*place +
                                    Vector3(Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f), 0));
    // Zero scale hides the icon during the delay and is where the growth to 1 begins.
    icon->transform().SetLocalScale(Vector3(0));
    // The first child of the food counter is the goal if there is one, otherwise the text itself.
    const Ref<Transform> goal =
        ResTxt->transform().childCount() > 0 ? &ResTxt->transform().GetChild(0) : &ResTxt->transform();
    Tween::Scale(icon->transform(), Vector3(1), 0.5f)
        ->SetDelay(0.5f)
        .SetEase(Ease::kOutBack)
        .OnComplete([icon, goal] {
          // The icon or the counter can be destroyed while the tween runs, so both are checked
          // before use.
          if (!icon || !goal) return;
          Tween::Move(icon->transform(), goal->position(), 1)->SetEase(Ease::kInBack).OnComplete([icon] {
            if (icon) Destroy(icon);
          });
        });
  }
}

void MatingFightPanel::Describe(TypeBuilder<MatingFightPanel, BasePanel>&) {}

void MatingFightPanel::Init() {
  matingBtn = ChildComponent<Button>(*this, "content/matingBtn");
  meatTxt = ChildComponent<Text>(*this, "content/matingBtn/meatTxt");
  fightBtn = ChildComponent<Button>(*this, "content/fightBtn");
  GuideTrans = Child(*this, "content/GuideTrans");
  matingBtn->onClick.AddListener(this, [this] { Mating(); });
  fightBtn->onClick.AddListener(this, [this] { Fight(); });
}

void MatingFightPanel::OnEnable() {
  // Subscribed only while enabled; OnDisable must name the same event and method to undo it.
  EventCenter::Instance().AddEventListener("刷新肉", this, &MatingFightPanel::RefreshMeatCount);
}

void MatingFightPanel::OnDisable() {
  EventCenter::Instance().RemoveEventListener("刷新肉", this, &MatingFightPanel::RefreshMeatCount);
}

void MatingFightPanel::ShowPanel() {
  // Passing false fetches the counters without showing them again; the layer matters only for a
  // show.
  if (const auto counters = UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Middle))
    counters->ShowWolfCount();
  RefreshMeatCount();
  GuideTrans->object().SetActive(Preferences::GetInt(kGuide1, 1) == 1);
}

void MatingFightPanel::HidePanel() { object().SetActive(false); }

void MatingFightPanel::RefreshMeatCount() {
  // The price is 3 food per wolf in the pack, so 4 wolves show ":12". The check matters because
  // the panel listens from OnEnable on, which can come before Init has found the text.
  if (meatTxt) meatTxt->SetText(":" + std::to_string(GameManager::WolfCount() * 3));
}

// Both conditions are tested before anything is sent or spent. With 4 wolves a birth costs 12
// food, and the next one, with 5, costs 15. At the population limit that message wins, even if
// food is short too.
void MatingFightPanel::Mating() {
  const int wolves = GameManager::WolfCount();
  if (wolves >= GameManager::wolfMaxCount) return ShowToast("Reach Population Limit!");
  if (GameManager::ResCount() < wolves * 3) return ShowToast("Not Enough Food!");
  GameManager::SendCommand("GetWolf");
  // Listeners run before the food and pack counts change, so they still see the old values.
  EventCenter::Instance().EventTrigger("繁衍");
  // Uses the pack size read at the top, so the price paid is the one that was checked.
  GameManager::SetResCount(GameManager::ResCount() - wolves * 3);
  GameManager::SetWolfCount(GameManager::WolfCount() + 1);
}

void MatingFightPanel::Fight() {
  if (Preferences::GetInt(kGuide1, 1) == 1) {
    GuideTrans->object().SetActive(false);
    Preferences::SetInt(kGuide1, 0);
  }
  UIMgr::Instance().ShowUI<LevelChoosePanel>(UILayer::Middle);
}

void LevelChoosePanel::Describe(TypeBuilder<LevelChoosePanel, BasePanel>& type) {
  type.Method("EnterLevel", &LevelChoosePanel::EnterLevel);
}

void LevelChoosePanel::Init() {
  closeBtn = ChildComponent<Button>(*this, "content/closeBtn");
  startBtn1 = ChildComponent<Button>(*this, "content/levels/level1/startBtn1");
  lockTran1 = Child(*this, "content/levels/level1/lockTran1");
  startBtn3 = ChildComponent<Button>(*this, "content/levels/level1 (2)/startBtn3");
  lockTran3 = Child(*this, "content/levels/level1 (2)/lockTran3");
  startBtn2 = ChildComponent<Button>(*this, "content/levels/level1 (1)/startBtn2");
  lockTran2 = Child(*this, "content/levels/level1 (1)/lockTran2");
  GuideTrans = Child(*this, "content/GuideTrans");
  startBtn1->onClick.AddListener(this, [this] { EnterLevel(2); });
  startBtn2->onClick.AddListener(this, [this] { EnterLevel(4); });
  startBtn3->onClick.AddListener(this, [this] { EnterLevel(3); });
  // Index i stands for scene i + 2: the buttons numbered 1, 3 and 2 enter scenes 2, 3 and 4. Both
  // lists must keep this order, since RefreshUI unlocks by index.
  locks = {&lockTran1->object(), &lockTran3->object(), &lockTran2->object()};
  btns = {&startBtn1->object(), &startBtn3->object(), &startBtn2->object()};
  RefreshUI();
  closeBtn->onClick.AddListener(this, [this] { HidePanel(); });
}

// Progress 0 opens only the first entry; progress 1 opens the first two and leaves the third
// locked; from 2 on all are open. Within this class only Init calls it, so progress made while the
// panel lives needs another call.
void LevelChoosePanel::RefreshUI() {
  for (const auto& objects : {locks, btns}) {
    for (const auto& object : objects) object->SetActive(false);
  }
  const int process = GameManager::GameProcess();
  for (int i = 0; i < static_cast<int>(locks.size()); ++i) {
    locks[i]->SetActive(i > process);
    btns[i]->SetActive(i <= process);
  }
}

void LevelChoosePanel::ShowPanel() { GuideTrans->object().SetActive(Preferences::GetInt(kGuide2, 1) == 1); }

void LevelChoosePanel::HidePanel() { object().SetActive(false); }

void LevelChoosePanel::EnterLevel(int level) {
  // Only entering scene 2 retires this hint; the other levels leave it as it is.
  if (level == 2 && Preferences::GetInt(kGuide2, 1) == 1) {
    GuideTrans->object().SetActive(false);
    Preferences::SetInt(kGuide2, 0);
  }
  // The command counts levels from 1 while their scenes start at 2, so scene 2 sends
  // "enterLevel1". The subtraction is done in 64 bits because the smallest int minus 1 would
  // overflow.
  GameManager::SendCommand("enterLevel" +
                           std::to_string(std::int64_t{level} - 1));  // A script may pass any int.
  GameManager::SetNextSceneId(level);
}

void TipInfoPanel::Describe(TypeBuilder<TipInfoPanel, BasePanel>& type) {
  type.Message("HidePanel", &TipInfoPanel::HidePanel);
}

void TipInfoPanel::Init() {
  BGTrans = Child(*this, "BGTrans");
  cg = ChildComponent<CanvasGroup>(*this, "BGTrans");
  BGImg = ChildComponent<Image>(*this, "BGTrans/BGImg");
  Txt = ChildComponent<Text>(*this, "BGTrans/BGImg/Txt");
}

void TipInfoPanel::InitContent(const std::string& t) {
  Txt->SetText(t);
  ShowPanel();
}

void TipInfoPanel::ShowPanel() {
  // Drops the hide still pending from an earlier message; otherwise a new one shown 0.8 seconds
  // later would vanish after 0.2.
  CancelInvoke();
  object().SetActive(true);
  // Alpha is reset before the tweens restart, so nothing left over from the last run carries into
  // this one.
  cg->SetAlpha(1);
  for (const Ref<Transform>& holder : {BGTrans, Ref<Transform>(&BGImg->transform())}) {
    if (const auto tween = holder->object().GetComponent<TweenPlayer>()) tween->Restart();
  }
  Invoke("HidePanel", 1);
}

void TipInfoPanel::HidePanel() { object().SetActive(false); }

void LoadingScenePanel::Describe(TypeBuilder<LoadingScenePanel, BasePanel>&) {}
void LoadingScenePanel::ShowPanel() { object().SetActive(true); }
void LoadingScenePanel::HidePanel() { object().SetActive(false); }

}  // namespace wolf
