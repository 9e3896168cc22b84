/*
 * Polls the primary pointer each frame and turns presses, taps and idle time into callbacks or a
 * short-lived effect. The two idle timers differ in their clocks: InputBlockCD adds up frame times
 * and repeats, while MouseEvent compares game time with the last press and uses up its callback.
 * MouseEffect lends copies from a pool to a routine per press, and Hide is the one way back into
 * the pool, whether the routine or OnDisable calls it.
 */
#include "ui_behaviours/input/input_watchers.h"

#include "engine/host/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_space.h"
#include "ui_behaviours/input/pointer_input.h"
#include "ui_behaviours/input/write_only.h"

namespace wolf {
namespace {

const RegisterTypes<InputBlockCD, ModelClickHandler, MouseEvent, MouseEffect> kTypes;

float Now() { return static_cast<float>(Time::time()); }

}  // namespace

void InputBlockCD::Describe(TypeBuilder<InputBlockCD, Component>& type) {
  type.Field("blockCD", &InputBlockCD::blockCD, kAuthored | kScript)
      .Method("startCD", &InputBlockCD::startCD)
      .Method("stopCD", &InputBlockCD::stopCD);
  WriteOnlyField<&InputBlockCD::blockDown>(type, "blockDown");
}

// Calling it while the timer is already running starts the count again from zero.
void InputBlockCD::startCD() {
  working = true;
  blockTime = 0;
}

void InputBlockCD::Update() {
  if (!working) return;
  blockTime += Time::deltaTime();
  // Tested after the frame's time is added, so the frame of a press counts for nothing.
  if (PrimaryWentDown()) blockTime = 0;
  if (blockTime <= blockCD) return;
  // The surplus is dropped, not carried over: with a blockCD of 1 and frames of 0.3 seconds the
  // calls come at 1.2 and 2.4. The timer stays on until stopCD.
  blockTime = 0;
  if (blockDown) blockDown();
}

void ModelClickHandler::Describe(TypeBuilder<ModelClickHandler, Component>& type) {
  WriteOnlyField<&ModelClickHandler::onClick>(type, "onClick");
}

void ModelClickHandler::Start() { _camera = object().GetComponent<Camera>(); }

void ModelClickHandler::Update() {
  if (!PrimaryWentDown() || !_camera) return;
  if (const EventSystem* events = EventSystem::current(); events && events->IsPointerOverGameObject()) return;
  const auto hit = Physics::Raycast(_camera->ScreenPointToRay(Vector3(Input::pointerPosition(), 0)), kReach);
  if (!hit || !hit->collider) return;
  // The mouse is finger 0 here, so one rule covers both: a single first tap.
  const auto& touches = Input::touches();
  if (touches.size() != 1 || touches[0].phase != TouchPhase::kBegan || touches[0].tapCount != 1) return;
  if (onClick) onClick(&hit->collider->object());
}

void MouseEvent::Describe(TypeBuilder<MouseEvent, Component>& type) {
  type.Field("isUnclickWait", &MouseEvent::isUnclickWait, kAuthored | kScript)
      .Field("unclickTime", &MouseEvent::unclickTime, kAuthored | kScript);
  WriteOnlyField<&MouseEvent::onMouseDown>(type, "onMouseDown");
  WriteOnlyField<&MouseEvent::unclickCallback>(type, "unclickCallback");
}

// Restarts the clock, so time spent switched off does not count as idle.
void MouseEvent::OnEnable() { startWaitTime = Now(); }

void MouseEvent::Update() {
  if (PrimaryHeld() && onMouseDown) onMouseDown();
  // Only the moment of going down restarts the clock. A pointer held without a new press for
  // longer than unclickTime counts as idle, even while onMouseDown is being called each frame.
  if (PrimaryWentDown()) startWaitTime = Now();
  if (!isUnclickWait || Now() - startWaitTime <= static_cast<float>(unclickTime)) return;
  // Once per assignment: a script sets it again to hear of the next idle spell.
  if (const std::function<void()> callback = std::exchange(unclickCallback, nullptr)) callback();
}

void MouseEffect::Describe(TypeBuilder<MouseEffect, Component>& type) {
  type.Field("follow", &MouseEffect::follow, kAuthored);
}

void MouseEffect::Wake() {
  // Runs when the pool needs a new copy, which becomes a sibling of the template. A reused copy
  // does not pass through here again, so Show sets its position each time.
  pool = std::make_unique<EasyObjectPool<Ref<SceneObject>>>([this] {
    if (!follow) throw Error("{} has no effect to show", object().path());
    Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&follow->object()), follow->parent().get());
    copy->transform().SetLocalScale(Vector3(1));
    copy->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    copy->transform().SetLocalPosition(Vector3(0));
    return copy;
  });
}

void MouseEffect::Update() {
  if (!PrimaryWentDown() || !follow) return;
  if (!_canvas) _canvas = object().GetComponentInParent<Canvas>();
  if (!_canvas) return;
  const Ref<RectTransform> area = _canvas->object().rectTransform();
  if (!area) return;
  const Camera* camera =
      _canvas->renderMode == RenderMode::kScreenSpaceCamera ? _canvas->worldCamera.get() : nullptr;
  // The point is in the canvas's own space, and Show uses it as an anchored position, so the
  // template's parent and anchors have to share that origin.
  if (const auto point =
          RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, Input::pointerPosition(), camera))
    StartRoutine(Show(*point));
}

// The point is taken by value because the routine outlives the variable in Update that it came
// from.
Routine MouseEffect::Show(Vector2 point) {
  const Ref<SceneObject> shown = pool->Get();
  if (!shown) co_return;
  // Listed before the wait, so that OnDisable can find the copy if the routine never resumes.
  shown_.push_back(shown);
  shown->SetActive(true);
  if (const Ref<RectTransform> rect = shown->rectTransform()) rect->SetAnchoredPosition(point);
  co_await Seconds(kShowSeconds);
  Hide(shown);
}

void MouseEffect::Hide(const Ref<SceneObject>& copy) {
  // Once: both the routine and a switch-off may come to it.
  if (std::erase(shown_, copy) == 0 || !copy) return;
  copy->SetActive(false);
  pool->PushBack(copy);
}

// Walks a duplicate of the list, because Hide erases from shown_ and would upset a loop over it.
void MouseEffect::OnDisable() {
  // Switching the object off ends the routines that would hide the copies shown: they would stay on
  // screen, out of the pool, once it is shown again.
  for (const Ref<SceneObject>& copy : std::vector(shown_)) Hide(copy);
}

}  // namespace wolf
