/*
 * Turns one finger's pointer events into start, drag and end callbacks. OnPointerDown claims the
 * finger, places the base and runs OnBeginDrag and OnDrag itself, so a press can steer before the
 * finger moves; OnPointerUp lets the finger go and reports the end. Touch points pass through
 * LocalPoint, so distances are in the stick's own units.
 */
#include "gameplay/levels/joy_stick.h"

#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"
#include "gameplay/framework/scene_extension.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<JoyStick> kTypes{TypeGroup::kHidden};

void Place(Transform* transform, Vector2 local) {
  if (transform) transform->SetLocalPosition(Vector3(local, 0));
}

}  // namespace

void JoyStick::Describe(TypeBuilder<JoyStick, Component>& type) {
  type.Field("maxDistance", &JoyStick::maxDistance, kBoth)
      .Field("lastDir", &JoyStick::lastDir, kScript)
      .Field("handle", &JoyStick::knob, kBoth)
      .Field("bg", &JoyStick::bg, kBoth)
      .Field("startPos", &JoyStick::startPos, kScript | kReadOnly);
}

void JoyStick::Start() {
  if (const auto parentCanvas = object().GetComponentInParent<Canvas>()) canvas = &parentCanvas->rootCanvas();
  if (bg) SceneExtension::Hide(bg->object());
  // lastDir is left alone: the level controller may already have given it the first direction.
}

// Without a rect the screen point is used as it is; a failed conversion gives the last startPos.
Vector2 JoyStick::LocalPoint(Vector2 screen) const {
  const auto rect = object().rectTransform();
  if (!rect) return screen;
  const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera).value_or(startPos);
}

void JoyStick::OnPointerDown(PointerEventData& data) {
  if (finger_) return;
  finger_ = data.pointerId;
  if (getLastDir) lastDir = getLastDir();
  if (bg) SceneExtension::Show(bg->object());
  startPos = LocalPoint(data.position);
  // With maxDistance 50 and lastDir (0, 1) the lead is (0, 10): the base lands 10 units below the
  // press, and OnDrag then measures (0, 10) from it and reports (0, 1) at once.
  const Vector2 lead = lastDir * maxDistance * 0.2f;
  Place(bg, startPos - lead);
  Place(knob, lead);
  if (bg) startPos = Vector2(bg->localPosition());
  OnBeginDrag(data);
  OnDrag(data);
}

void JoyStick::OnPointerUp(PointerEventData& data) {
  if (!Steers(data)) return;
  // Released before OnEndDrag, whose check lets any pointer through once no finger is held.
  finger_.reset();
  if (bg) SceneExtension::Hide(bg->object());
  OnEndDrag(data);
}

void JoyStick::OnBeginDrag(PointerEventData& data) {
  if (!Steers(data)) return;
  if (startCallBack) startCallBack(data.position);
}

void JoyStick::OnDrag(PointerEventData& data) {
  if (!Steers(data)) return;
  const Vector2 v = LocalPoint(data.position) - startPos;
  const float length = glm::length(v);
  if (length <= 0) return;  // No direction yet: the knob stays where the press put it.
  const Vector2 n = v / length;
  Place(knob, n * std::min(maxDistance, length));
  lastDir = n;
  if (dragCallBack) dragCallBack(n);
}

void JoyStick::OnEndDrag(PointerEventData& data) {
  if (!Steers(data) && finger_) return;
  if (endDragCallBack) endDragCallBack(data.position);
}

// Drags count from the first movement, not after a threshold distance.
void JoyStick::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace wolf
