/*
 * Describes the raycast result and the pointer event to the type system, and works out which
 * camera a pointer event belongs to. The two Describe functions set which members scripts can
 * reach and which of them they can write. Both camera getters pass one of the event's stored
 * raycasts to a shared helper, which goes from the hit graphic to its canvas and on to that
 * canvas's event camera.
 */
#include "engine/ui/pointer_events.h"

#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace wolf {
namespace {

const RegisterTypes<RaycastResult, PointerEventData> kTypes{TypeGroup::kEngineUi};

// Looks the camera up on each call instead of storing it in the hit, so a later change of the
// graphic's canvas or camera shows. Gives null when the hit has no graphic or the graphic has no
// canvas.
Ref<Camera> CameraOf(const RaycastResult& hit) {
  if (!hit.graphic) return nullptr;
  const Canvas* canvas = hit.graphic->canvas();
  return canvas ? Ref<Camera>(const_cast<Camera*>(canvas->eventCamera())) : nullptr;
}

}  // namespace

void RaycastResult::Describe(TypeBuilder<RaycastResult>& type) {
  // graphic and canvasIndex are not listed here, so this description leaves them to native code.
  type.Property("gameObject", [](const RaycastResult& self) { return self.gameObject; })
      .Property("isValid", &RaycastResult::isValid)
      .Field("depth", &RaycastResult::depth, kScript | kReadOnly)
      .Field("sortingOrder", &RaycastResult::sortingOrder, kScript | kReadOnly)
      .Field("worldPosition", &RaycastResult::worldPosition, kScript | kReadOnly)
      .Field("screenPosition", &RaycastResult::screenPosition, kScript | kReadOnly);
}

void PointerEventData::Describe(TypeBuilder<PointerEventData, Object>& type) {
  // Fields without this mask stay writable: eligibleForClick, useDragThreshold and used, through
  // which a script handler can answer the event. lastPress and hovered are left out.
  constexpr unsigned kRead = kScript | kReadOnly;
  type.Field("pointerId", &PointerEventData::pointerId, kRead)
      .Field("position", &PointerEventData::position, kRead)
      .Field("delta", &PointerEventData::delta, kRead)
      .Field("pressPosition", &PointerEventData::pressPosition, kRead)
      .Field("pressure", &PointerEventData::pressure, kRead)
      .Field("clickTime", &PointerEventData::clickTime, kRead)
      .Field("clickCount", &PointerEventData::clickCount, kRead)
      .Field("scrollDelta", &PointerEventData::scrollDelta, kRead)
      .Field("eligibleForClick", &PointerEventData::eligibleForClick, kScript)
      .Field("dragging", &PointerEventData::dragging, kRead)
      .Field("useDragThreshold", &PointerEventData::useDragThreshold, kScript)
      .Field("used", &PointerEventData::used, kScript)
      .Field("pointerEnter", &PointerEventData::pointerEnter, kRead)
      .Field("pointerPress", &PointerEventData::pointerPress, kRead)
      .Field("rawPointerPress", &PointerEventData::rawPointerPress, kRead)
      .Field("pointerDrag", &PointerEventData::pointerDrag, kRead)
      .Field("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast, kRead)
      .Field("pointerPressRaycast", &PointerEventData::pointerPressRaycast, kRead)
      .Property("enterEventCamera", &PointerEventData::enterEventCamera)
      .Property("pressEventCamera", &PointerEventData::pressEventCamera)
      .Method("IsPointerMoving", &PointerEventData::IsPointerMoving);
}

// The two cameras can differ, for example when a press on one canvas is dragged over another.
Ref<Camera> PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Ref<Camera> PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

}  // namespace wolf
