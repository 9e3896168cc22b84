/*
 * Runs the panels of a level: the kill counter, the wolves' health bars, the pause menu, the
 * bear's segmented bar, floating damage numbers and a screen tint. UIMgr runs a panel's Init once,
 * to find its children, and then ShowPanel each time the panel is shown, so per-visit state is
 * reset in ShowPanel. Health bars and damage numbers both reach the canvas through
 * PanelSpace::OnCanvas, using a UI camera and canvas that the panel looked up beforehand. Delayed
 * steps are invoked by a name string that must match the one registered in Describe.
 */
#include "gameplay/panels/level_panels.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_player.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_space.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/pool_mgr.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/panels/panel_children.h"

namespace wolf {
namespace {

const RegisterTypes<JoystickPanel, HPPanel, MenuPanel, TaskCompletePanel, BearHPPanel, DamageTextPanel,
                    DamageTxt, ScreenEffectPanel>
    kTypes{TypeGroup::kHidden};

}  // namespace

Ref<Camera> PanelSpace::UiCamera() {
  const auto holder = SceneObject::Find("UICamera");
  return holder ? holder->GetComponent<Camera>() : nullptr;
}

Ref<Canvas> PanelSpace::UiCanvas() {
  // The name is that of the copy UIMgr instantiates from its UICanvas template; under another name
  // the canvas would not be found, and OnCanvas would place nothing.
  const auto holder = SceneObject::Find("UICanvas(Clone)");
  return holder ? holder->GetComponent<Canvas>() : nullptr;
}

// The main camera turns the world point into screen pixels, the offset is added there, and the UI
// camera turns the result into a world point on the canvas rectangle. Since the offset is added in
// pixels, it stays the same however far away the point is.
std::optional<Vector3> PanelSpace::OnCanvas(const Vector3& world, const Camera* ui, const Canvas* canvas,
                                            Vector2 screenOffset) {
  const Ref<Camera> main = Camera::main();
  if (!main || !canvas || !canvas->object().rectTransform()) return std::nullopt;
  const Vector3 screen = main->WorldToScreenPoint(world);
  if (screen.z < 0) return std::nullopt;  // Behind the camera.
  return RectTransformUtility::ScreenPointToWorldPointInRectangle(*canvas->object().rectTransform(),
                                                                  Vector2(screen) + screenOffset, ui);
}

void JoystickPanel::Describe(TypeBuilder<JoystickPanel, BasePanel>& type) {
  // Registered under the same string that AddScore passes to Invoke; change both together.
  type.Message("DealyComplete", &JoystickPanel::DealyComplete);
}

void JoystickPanel::Init() {
  totalTxt = ChildComponent<Text>(*this, "totalTxt");
  JoystickTrans = Child(*this, "JoystickTrans");
  joy = ChildComponent<JoyStick>(*this, "JoystickTrans");
}

void JoystickPanel::ShowPanel() {
  // Must come before ShowScore, which prints it. Each show through UIMgr lands here, so showing
  // the panel again restarts the count.
  score = 0;
  ShowScore();
  object().SetActive(true);
}

void JoystickPanel::HidePanel() { object().SetActive(false); }

void JoystickPanel::ShowScore() {
  const int target = GameManager::Target();
  // With a target of 5 and two kills this gives "2/5"; with a target of 0 it gives "2".
  totalTxt->SetText(target > 0 ? fmt::format("{}/{}", score, target) : std::to_string(score));
}

void JoystickPanel::AddScore() {
  ++score;
  ShowScore();
  // A scene outside the levels has no target: its kills only count.
  if (GameManager::Target() <= 0 || score < GameManager::Target()) return;
  totalTxt->SetText("Complete");
  // Derived from the current level rather than added to the stored progress, so further kills
  // after the target pass the same number again instead of unlocking more.
  GameManager::SetGameProcess(GameManager::curLevel + 1);
  Invoke("DealyComplete", 2);
}

void JoystickPanel::DealyComplete() { UIMgr::Instance().ShowUI<TaskCompletePanel>(UILayer::Middle); }

void HPPanel::Describe(TypeBuilder<HPPanel, BasePanel>& type) {
  type.Field("wolf", &HPPanel::wolf, kAuthored).Field("header", &HPPanel::header, kAuthored);
}

void HPPanel::Init() { HPTrans = Child(*this, "HPTrans"); }

void HPPanel::ShowPanel() {
  // Looked up on each show, so a panel shown again takes the camera and canvas present then.
  // LateUpdate needs both to place the bars.
  ui = PanelSpace::UiCamera();
  uiCan = PanelSpace::UiCanvas();
}

void HPPanel::HidePanel() { object().SetActive(false); }

Ref<SceneObject> HPPanel::BarOf(const CWolf& of) const {
  // Compares addresses. The entry of a destroyed wolf reads as null and cannot match a live one.
  const auto entry = std::ranges::find_if(dic, [&](const auto& pair) { return pair.first.get() == &of; });
  return entry == dic.end() ? nullptr : entry->second;
}

// Can be called on every hit: the first call makes the bar, later ones find it through BarOf and
// only refresh it.
void HPPanel::AddWolfBar(CWolf& of) {
  Ref<SceneObject> bar = BarOf(of);
  if (!bar) {
    // The object's name decides: exactly "Wolf" gets the leader's bar, any other name a
    // follower's.
    const Ref<SceneObject>& original = of.object().name() == "Wolf" ? header : wolf;
    if (!original) throw Error("the panel {} has no bar template for {}", name(), of.object().name());
    bar = Instantiate(original, HPTrans.get());
    bar->transform().SetLocalScale(Vector3(1));
    bar->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    dic.emplace_back(&of, bar);
  }
  RefreshHPBar(of, *bar);
}

void HPPanel::RefreshHPBar(CWolf& of, SceneObject& bar) {
  if (of.HP == 0 || of.HP == CWolf::MaxHP) {
    bar.SetActive(false);
    return;
  }
  bar.SetActive(true);
  // GetChild(0) needs a child to exist; a bar without one is still shown, just with nothing to
  // fill.
  if (bar.transform().childCount() == 0) return;
  if (const auto fill = bar.transform().GetChild(0).object().GetComponent<Image>())
    fill->SetFillAmount(of.HP / CWolf::MaxHP);
}

// Drops only the pairing. The bar object is neither hidden nor destroyed, and BarOf no longer
// finds it, so a caller that still needs the bar must fetch it first.
void HPPanel::RemoveWolfBar(CWolf& of) {
  std::erase_if(dic, [&](const auto& pair) { return pair.first.get() == &of; });
}

void HPPanel::LateUpdate() {
  // Wolves and bars can be destroyed without RemoveWolfBar being called. The loop below
  // dereferences both, so dead pairs have to go first.
  std::erase_if(dic, [](const auto& pair) { return !pair.first || !pair.second; });
  for (const auto& [of, bar] : dic) {
    const auto at =
        PanelSpace::OnCanvas(of->transform().position(), ui.get(), uiCan.get(), Vector2(0, kLift));
    // A wolf that cannot be placed, for instance one behind the camera, leaves its bar where it
    // last was.
    if (at) bar->transform().SetPosition(*at);
  }
}

void MenuPanel::Describe(TypeBuilder<MenuPanel, BasePanel>&) {}

void MenuPanel::Init() {
  PauseBtn = ChildComponent<Button>(*this, "PauseBtn");
  MenuTrans = Child(*this, "MenuTrans");
  ContinueBtn = ChildComponent<Button>(*this, "MenuTrans/ContinueBtn");
  ReturnBtn = ChildComponent<Button>(*this, "MenuTrans/ReturnBtn");
  PauseBtn->onClick.AddListener(this, [this] { Pause(); });
  ContinueBtn->onClick.AddListener(this, [this] { Continue(); });
  ReturnBtn->onClick.AddListener(this, [this] { Return(); });
}

// Hides only the menu itself; the panel stays active, so the pause button remains on screen.
void MenuPanel::ShowPanel() { MenuTrans->object().SetActive(false); }
void MenuPanel::HidePanel() { object().SetActive(false); }

void MenuPanel::Pause() {
  MenuTrans->object().SetActive(true);
  Time::SetTimeScale(0);
}

void MenuPanel::Continue() {
  MenuTrans->object().SetActive(false);
  Time::SetTimeScale(1);
}

void MenuPanel::Return() {
  // The menu is opened by Pause, which left the clock at 0. The scale is global, so without this
  // the next scene would start frozen.
  Time::SetTimeScale(1);
  GameManager::SetNextSceneId(1);
}

void TaskCompletePanel::Describe(TypeBuilder<TaskCompletePanel, BasePanel>&) {}

void TaskCompletePanel::Init() {
  ReturnBtn = ChildComponent<Button>(*this, "BG/ReturnBtn");
  ReturnBtn->onClick.AddListener(this, [] { GameManager::SetNextSceneId(1); });
}

void BearHPPanel::Describe(TypeBuilder<BearHPPanel, BasePanel>&) {}

void BearHPPanel::Init() {
  HPTrans = Child(*this, "HPTrans");
  HPBGTrans = Child(*this, "HPTrans/HPBGTrans");
  RedImg = ChildComponent<Image>(*this, "HPTrans/HPBGTrans/RedImg");
  PurpleImg = ChildComponent<Image>(*this, "HPTrans/HPBGTrans/PurpleImg");
  CountTxt = ChildComponent<Text>(*this, "HPTrans/CountTxt");
}

void BearHPPanel::ShowPanel() {
  RedImg->SetFillAmount(1);
  PurpleImg->SetFillAmount(1);
  // UIMgr has just moved the panel to the end of its layer; this puts it behind the other panels
  // there.
  transform().SetAsFirstSibling();
}

void BearHPPanel::HidePanel() { object().SetActive(false); }

// Only a call at full health sets up the segments: 300 of 300 with 3 segments makes each one 100
// and shows "x3". Any other call just redraws with the segments set up earlier.
void BearHPPanel::InitHP(float maxHP, float currentHP, int hpCount) {
  if (currentHP != maxHP) return UpdateHP(currentHP);
  count = hpCount;
  this->maxHP = maxHP;
  // No segments, or no health, would leave nothing to divide by: one segment holds it all.
  every = hpCount > 0 && maxHP > 0 ? maxHP / static_cast<float>(hpCount) : std::max(maxHP, 1.0f);
  CountTxt->SetText("x" + std::to_string(count));
}

// With 300 health in segments of 100, 250 gives k = 2 and rest 0.5: "x3", with red half full over
// a full purple. 150 gives k = 1: "x2", with purple half full over a full red. 50 gives k = 0: no
// label, no purple, and red half full. The image behind always has the colour of the next segment
// down.
void BearHPPanel::UpdateHP(float current) {
  // At full health the division would count one segment too many: 300 / 100 gives k = 3 and the
  // label "x4".
  if (current == maxHP) return;
  if (current <= 0) HidePanel();
  if (every <= 0) return;  // Never set up at full health.
  const int k = static_cast<int>(current / every);
  CountTxt->SetText("x" + std::to_string(k + 1));
  const float rest = std::fmod(current, every) / every;
  if (k <= 0) {
    CountTxt->object().SetActive(false);
    PurpleImg->SetFillAmount(0);
    RedImg->SetFillAmount(current / every);
  } else if (k % 2 == 1) {
    // The first sibling is drawn first, so the full image lies behind and shows through where the
    // draining one has emptied.
    RedImg->transform().SetAsFirstSibling();
    RedImg->SetFillAmount(1);
    PurpleImg->SetFillAmount(rest);
  } else {
    PurpleImg->transform().SetAsFirstSibling();
    PurpleImg->SetFillAmount(1);
    RedImg->SetFillAmount(rest);
  }
}

void DamageTextPanel::Describe(TypeBuilder<DamageTextPanel, BasePanel>&) {}

void DamageTextPanel::Init() {
  ContentTrans = Child(*this, "ContentTrans");
  // UIMgr makes the canvas before it makes a panel, so the canvas is already there when Init runs.
  ui = PanelSpace::UiCamera();
  uiCan = PanelSpace::UiCanvas();
}

void DamageTextPanel::HidePanel() { object().SetActive(false); }

void DamageTextPanel::ShowDamage(const Vector3& pos, const std::string& t, const Color& color, int size) {
  const auto place = PanelSpace::OnCanvas(pos, ui.get(), uiCan.get());
  // Checked before the pool is asked, so a hit that cannot be placed takes no number out of it.
  if (!place) return;
  // The pool answers through a callback, by which time the panel may be destroyed; this reference
  // then reads as null, where a bare this would dangle.
  const Ref<DamageTextPanel> self = this;
  PoolMgr::Instance().GetObj(std::string(kTemplate),
                             [self, at = *place, t, color, size](Ref<SceneObject> number) {
                               if (!number) return;
                               // Its panel went with the scene: back to the pool, once.
                               if (!self) {
                                 // Recycle also cancels the timer that OnEnable starts, which
                                 // would otherwise push the same number again. An object without
                                 // the component has no such timer and is pushed directly.
                                 if (const auto item = number->GetComponent<DamageTxt>())
                                   return item->Recycle();
                                 return PoolMgr::Instance().PushObj(std::string(kTemplate), *number);
                               }
                               // A hit brings the panel back after HidePanel has deactivated it.
                               self->object().SetActive(true);
                               number->transform().SetParent(self->ContentTrans, true);
                               // The tweens restart first: a restart puts its object back where the tween's
                               // first run began, and their motions then start from the place set below,
                               // which is this hit's.
                               for (const auto& tween : number->GetComponents<TweenPlayer>())
                                 tween->Restart();
                               number->transform().SetLocalScale(Vector3(0));
                               number->transform().SetPosition(at);
                               if (const auto text = number->GetComponent<Text>()) {
                                 text->SetText("-" + t);
                                 text->SetColor(color);
                                 text->SetFontSize(size);
                               }
                             });
}

void DamageTxt::Describe(TypeBuilder<DamageTxt, Component>& type) {
  type.Message("Recycle", &DamageTxt::Recycle);
}

// Runs on each activation, so a number reused from the pool gets a new full second.
void DamageTxt::OnEnable() { Invoke("Recycle", 1); }

void DamageTxt::Recycle() {
  // A recycle called before its second is up takes the pending one's place.
  CancelInvoke("Recycle");
  object().SetActive(false);
  // The pool key is the object's own name, so renaming a number changes the entry it returns to.
  PoolMgr::Instance().PushObj(object().name(), object());
}

void ScreenEffectPanel::Describe(TypeBuilder<ScreenEffectPanel, BasePanel>&) {}

void ScreenEffectPanel::Init() {
  bgImg = ChildComponent<Image>(*this, "bgImg");
  cg = ChildComponent<CanvasGroup>(*this, "bgImg");
}

void ScreenEffectPanel::ShowPanel() {
  transform().SetAsFirstSibling();
  object().SetActive(true);
  // Each show fades in from nothing, even if the tint was already visible.
  cg->SetAlpha(0);
  FadeTo(1, false);
}

// The panel stays active during the fade; FadeTo deactivates it when the fade ends.
void ScreenEffectPanel::HidePanel() { FadeTo(0, true); }

void ScreenEffectPanel::FadeTo(float alpha, bool hideAtEnd) {
  // Only one fade may run at a time. If the tint is shown again within the 0.3 seconds of a hide,
  // the old fade would still pull the alpha down and then deactivate the panel.
  if (fade_) fade_->Kill();
  const Ref<CanvasGroup> group = cg;
  // Starts from the present alpha, so a hide that interrupts a fade-in at 0.4 goes from 0.4 to 0
  // without a jump.
  fade_ = Tween::Float(group.get(), group->alpha(), alpha, 0.3f,
                       [group](float value) { group->SetAlpha(value); });
  if (hideAtEnd) {
    const Ref<ScreenEffectPanel> self = this;
    fade_->OnComplete([self] {
      if (self) self->object().SetActive(false);
    });
  }
}

}  // namespace wolf
