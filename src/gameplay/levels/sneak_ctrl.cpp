/*
 * Steers a single wolf among watching deer and hides it in bushes. CSneakCtrl takes the direction
 * from the stick callbacks and moves the wolf in FixedUpdate, except while
 * GlobalParameter::isAttack is set; AttackOver, called through the EventCenter, then brings the
 * wolf's state back in line with the stick. HideOnBush works apart from it, on trigger events, and
 * changes the wolf's layer and look.
 */
#include "gameplay/levels/sneak_ctrl.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/sneak_animals.h"
#include "gameplay/flow/global_parameter.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/levels/cam_follow.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/levels/steering.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/ui_mgr.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CSneakCtrl, HideOnBush> kTypes{TypeGroup::kHidden};

constexpr std::string_view kAttackOver = "攻击结束摇杆";

}  // namespace

void CSneakCtrl::Describe(TypeBuilder<CSneakCtrl, Component>& type) {
  type.Field("joystick", &CSneakCtrl::joystick, kScript | kReadOnly)
      .Field("camFollow", &CSneakCtrl::camFollow, kBoth)
      .Field("wolf", &CSneakCtrl::wolf, kBoth)
      .Field("speed", &CSneakCtrl::speed, kBoth)
      .Field("rotateSpeed", &CSneakCtrl::rotateSpeed, kBoth)
      .Field("isDrag", &CSneakCtrl::isDrag, kScript | kReadOnly)
      .Field("monsters", &CSneakCtrl::monsters, kScript | kReadOnly)
      .Method("DragStartCallBack", &CSneakCtrl::DragStartCallBack)
      .Method("DragCallBack", &CSneakCtrl::DragCallBack)
      .Method("DragEndCallBack", &CSneakCtrl::DragEndCallBack)
      .Method("DelayInit", &CSneakCtrl::DelayInit);
}

// Deer come first because the wolf is given their list; the stick is connected last, so that its
// callbacks find a wolf that has had its Init.
void CSneakCtrl::Start() {
  if (MonsterSpawn::instance) monsters = MonsterSpawn::instance->InitSneak();
  for (const Ref<CMonsterSneak>& deer : monsters) deer->Init();
  if (wolf) {
    wolf->Init();
    wolf->monsters = monsters;
  }
  joystick = ConnectStick(*this);
}

void CSneakCtrl::OnEnable() {
  EventCenter::Instance().AddEventListener(kAttackOver, this, &CSneakCtrl::AttackOver);
}

// Paired with OnEnable, so that a disabled controller gets no AttackOver call.
void CSneakCtrl::OnDisable() {
  EventCenter::Instance().RemoveEventListener(kAttackOver, this, &CSneakCtrl::AttackOver);
}

// A drag begun during an ambush is recorded but leaves the wolf's state alone; AttackOver reads
// isDrag later and starts the run.
void CSneakCtrl::DragStartCallBack(Vector2 value) {
  dir = value;
  isDrag = true;
  t = static_cast<float>(Time::time());
  if (!GlobalParameter::isAttack && wolf) {
    wolf->ChangeState(wolf->run);
    run = true;
  }
}

void CSneakCtrl::DragCallBack(Vector2 value) { dir = value; }

void CSneakCtrl::DragEndCallBack(Vector2 value) {
  dir = value;
  isDrag = false;
  if (!GlobalParameter::isAttack && wolf) wolf->ChangeState(wolf->idle);
}

void CSneakCtrl::AttackOver() {
  if (!wolf) return;
  if (isDrag) {
    wolf->ChangeState(wolf->run);
    run = true;
  } else {
    wolf->ChangeState(wolf->idle);
  }
}

void CSneakCtrl::FixedUpdate() {
  if (!isDrag || GlobalParameter::isAttack || !wolf) return;
  if (static_cast<float>(Time::time()) - t > 0.5f && !run) {
    run = true;
    wolf->ChangeState(wolf->run);
  }
  Steer(dir, speed, rotateSpeed, Time::deltaTime(), wolf->transform(), camFollow.get(),
        [this](const Vector3& offset) { wolf->MoveTo(offset); });
}

// Entries can be null here, as a deer may have been destroyed since Start.
void CSneakCtrl::DelayInit() {
  for (const Ref<CMonsterSneak>& deer : monsters) {
    if (deer) deer->Init();
  }
}

void HideOnBush::Describe(TypeBuilder<HideOnBush, Component>& type) {
  type.Field("layerTemp", &HideOnBush::layerTemp, kBoth);
}

// The colour is replaced, not blended: white with the given alpha, so 0.5 fades the wolf by half
// and 1 restores full alpha. A wolf without children is left as it is.
void HideOnBush::Tint(SceneObject& wolf, float alpha) {
  if (wolf.transform().childCount() == 0) return;
  // The wolf's body is a tree of parts below its first child: every part fades together.
  for (const auto& renderer : wolf.transform().GetChild(0).object().GetComponentsInChildren<Renderer>()) {
    renderer->material()->SetColor(Color(1, 1, 1, alpha));
  }
}

void HideOnBush::OnTriggerEnter(Collider& other) {
  SceneObject& found = other.object();
  if (found.name() != "Wolf") return;
  UIMgr::Instance().ShowUI<ScreenEffectPanel>(UILayer::Bottom);
  found.SetLayer(CWolfSneak::kHiddenLayer);
  Tint(found, 0.5f);
}

// Gives the wolf `layerTemp`, which is set on the bush, rather than a layer remembered on entry.
void HideOnBush::OnTriggerExit(Collider& other) {
  SceneObject& found = other.object();
  if (found.name() != "Wolf") return;
  found.SetLayer(layerTemp);
  Tint(found, 1);
  UIMgr::Instance().HideUI<ScreenEffectPanel>();
}

}  // namespace wolf
