/*
 * Turns touches and the mouse wheel into handler calls on scene objects. In the frame's pointer
 * step the most recently enabled EventSystem copies the touches, asks the enabled raycasters what
 * lies under each, and takes the topmost hit. Press(), Move() and Release() then work on a record
 * kept per finger, which carries the pressed, dragged and hovered objects from one frame to the
 * next. Handlers may destroy objects or switch the system off in the middle of this, so much of
 * the state is moved, copied or held by a Ref around the calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/host/input.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<GraphicRaycaster, EventSystem> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;
constexpr double kDoubleClickSeconds = 0.3;
constexpr int kWheelPointer = -2;  // The mouse wheel scrolls what is under the pointer.

// Both lists hold plain pointers, so each component has to take itself out in OnDisable() before
// it goes away.
struct Systems {
  std::vector<EventSystem*> enabled;  // The last is current.
  std::vector<GraphicRaycaster*> raycasters;
};

void ProcessPointers() {
  if (EventSystem* system = EventSystem::current()) system->Process();
}

const FrameSystem kPointerStep{Phase::kPointerEvents, &ProcessPointers};

}  // namespace

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster, Component>& type) {
  type.Requires<Canvas>().Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics, kBoth);
}

void GraphicRaycaster::OnEnable() { Immortal<Systems>().raycasters.push_back(this); }

void GraphicRaycaster::OnDisable() {
  auto& raycasters = Immortal<Systems>().raycasters;
  raycasters.erase(std::remove(raycasters.begin(), raycasters.end(), this), raycasters.end());
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
  const auto canvas = object().GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  const Camera* camera = canvas->eventCamera();
  for (const auto& graphic : canvas->graphics()) {
    // The canvas lists what its last rebuild collected, so an entry may since have been destroyed
    // or switched off.
    if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled() || graphic->depth() < 0)
      continue;
    const RectTransform& rect = graphic->rectTransform();
    if (!RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera)) continue;
    if (ignoreReversedGraphics) {
      // A graphic facing along the view gives a positive dot product. Turned half round it gives a
      // negative one and is skipped; seen exactly edge-on it gives 0 and is skipped too.
      const Vector3 facing = rect.rotation() * kForward;
      const Vector3 view = camera ? camera->transform().forward() : kForward;
      if (glm::dot(facing, view) <= 0) continue;
    }
    if (!graphic->Raycast(screenPoint, camera)) continue;
    RaycastResult hit;
    hit.gameObject = &graphic->object();
    hit.graphic = graphic;
    hit.depth = graphic->depth();
    hit.sortingOrder = canvas->renderOrder();
    hit.canvasIndex = canvas->drawIndex();
    hit.worldPosition = RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera)
                            .value_or(Vector3(0));
    hit.screenPosition = screenPoint;
    hits.push_back(std::move(hit));
  }
}

void EventSystem::Describe(TypeBuilder<EventSystem, Component>& type) {
  type.StaticProperty("current", [] { return Ref<EventSystem>(EventSystem::current()); })
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold, kBoth)
      .Property("currentSelectedGameObject",
                [](const EventSystem& self) { return Ref<SceneObject>(self.currentSelectedGameObject()); })
      .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject)
      .Method("IsPointerOverGameObject", [](const EventSystem& self, std::optional<int> pointerId) {
        return self.IsPointerOverGameObject(pointerId.value_or(-1));
      });
}

EventSystem* EventSystem::current() {
  const auto& enabled = Immortal<Systems>().enabled;
  return enabled.empty() ? nullptr : enabled.back();
}

void EventSystem::OnEnable() { Immortal<Systems>().enabled.push_back(this); }

void EventSystem::OnDisable() {
  ReleaseAll();
  auto& enabled = Immortal<Systems>().enabled;
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

// The selection changes before any handler runs, so OnDeselect already sees the new object. If
// that handler selects something else, the nested call has sent its own events, and the check
// before OnSelect leaves this one out.
void EventSystem::SetSelectedGameObject(SceneObject* selected) {
  if (selected_.get() == selected) return;
  const auto data = Make<PointerEventData>();
  const Ref<SceneObject> old = std::exchange(selected_, selected);
  ExecuteEvents::Execute(old.get(), *data, &DeselectHandler::OnDeselect);
  if (selected_.get() == selected) ExecuteEvents::Execute(selected, *data, &SelectHandler::OnSelect);
}

// Release() clears `pointerEnter`, so a lifted finger no longer counts although its record stays.
// The wheel's record never gets a `pointerEnter`, so it does not count for -1 either.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [id, data] : pointers_) {
    if ((pointerId == -1 || id == pointerId) && data->pointerEnter) return true;
  }
  return false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) const {
  hits.clear();
  const auto raycasters = Immortal<Systems>().raycasters;  // A copy: nothing may change it meanwhile.
  for (GraphicRaycaster* raycaster : raycasters) raycaster->Raycast(screenPoint, hits);
  // The sorting order outweighs the rest: a hit at order 5, depth 0 comes before one at order 0,
  // depth 9. Depth decides only when order and canvas index are equal; full ties stay as the
  // raycasters reported them.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.depth > b.depth;
  });
}

PointerEventData& EventSystem::Pointer(int id) {
  auto& data = pointers_[id];
  if (!data) {
    data = Make<PointerEventData>();
    data->pointerId = id;
  }
  return *data;
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  const Ref<EventSystem> self(this);
  // Copied: a handler may post input or switch this off.
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    if (!self || !isActiveAndEnabled()) return;
    PointerEventData& data = Pointer(touch.fingerId);
    // Switching the system off in a handler empties `pointers_`; this keeps the record alive for
    // the rest of the step.
    const Ref<PointerEventData> keep(&data);
    // The record still holds the place of the finger's last touch. After lifting at (100, 100), a
    // press at (400, 300) would otherwise count as a move by (300, 200).
    data.delta = touch.phase == TouchPhase::kBegan ? Vector2(0) : touch.position - data.position;
    data.position = touch.position;
    data.pressure = touch.pressure;
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
    if (touch.phase == TouchPhase::kBegan) Press(data);
    if (!touch.isOver()) {
      HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
      Move(data);
    } else {
      // Move before release, so that a drag gets its last stretch before OnEndDrag.
      Move(data);
      // The finger's record stays, so that its next press can count as a double click.
      Release(data, touch.phase == TouchPhase::kCanceled);
    }
  }
  if (Input::wheel() != 0 && self && isActiveAndEnabled()) {
    PointerEventData& data = Pointer(kWheelPointer);
    const Ref<PointerEventData> keep(&data);
    data.position = Input::pointerPosition();
    data.scrollDelta = {0, Input::wheel()};
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.get(), data,
                                    &ScrollHandler::OnScroll);
  }
}

void EventSystem::Press(PointerEventData& data) {
  data.eligibleForClick = true;
  data.delta = Vector2(0);
  data.dragging = false;
  // Set before OnInitializePotentialDrag runs, so that a handler can turn the threshold off for
  // this press.
  data.useDragThreshold = true;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
  // A press elsewhere ends the selection.
  if (ExecuteEvents::GetEventHandler<SelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
  HandleEnterExit(data, hit);
  SceneObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &PointerDownHandler::OnPointerDown);
  // Without a handler for the press itself, the object that would take the click counts as
  // pressed, and Release() compares against it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
  const double now = Time::unscaledTime();
  // Timed from press to press: presses on one object at 10.0 and 10.2 seconds give a count of 2,
  // and a third at 10.6 starts again at 1. So does a press on another object.
  if (pressed && pressed == data.lastPress.get()) {
    data.clickCount = now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.rawPointerPress = hit;
  data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
  if (data.pointerDrag)
    ExecuteEvents::Execute(data.pointerDrag.get(), data,
                           &InitializePotentialDragHandler::OnInitializePotentialDrag);
  if (SceneObject* selectable = ExecuteEvents::GetEventHandler<SelectHandler>(hit))
    SetSelectedGameObject(selectable);
}

void EventSystem::Move(PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    const float moved = glm::distance(data.pressPosition, data.position);
    // Measured from the press, so slow movement adds up. With a threshold of 10, a finger (6, 7)
    // away has moved about 9.2 and waits, while (6, 8) is exactly 10 and begins the drag.
    if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
    ExecuteEvents::Execute(data.pointerDrag.get(), data, &BeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // When one object takes both press and drag it stays pressed, and can still be clicked at the
  // end.
  if (data.pointerPress != data.pointerDrag) {
    // The press turned into a drag of something else: it ends without a click.
    ExecuteEvents::Execute(data.pointerPress.get(), data, &PointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  if (data.IsPointerMoving()) ExecuteEvents::Execute(data.pointerDrag.get(), data, &DragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
  ExecuteEvents::Execute(data.pointerPress.get(), data, &PointerUpHandler::OnPointerUp);
  SceneObject* clicked = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
  // Pressing one button and lifting over another clicks neither: the object that would take the
  // click now has to be the one pressed. A canceled touch skips only the click; the up, end of
  // drag and exit events still go out.
  if (!canceled && data.pointerPress && data.pointerPress.get() == clicked && data.eligibleForClick) {
    ExecuteEvents::Execute(clicked, data, &PointerClickHandler::OnPointerClick);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute(data.pointerDrag.get(), data, &EndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  HandleEnterExit(data, nullptr);
}

// Sends only the difference between the old and the new chain of parents. Going from button A to
// button B in one panel, `common` becomes the panel: A exits, B enters, and the panel hears
// nothing. Without an old or a new object, everything in `hovered` exits.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* entered) {
  if (!entered || !data.pointerEnter) {
    const auto hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const auto& object : hovered)
      ExecuteEvents::Execute(object.get(), data, &PointerExitHandler::OnPointerExit);
    if (!entered) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == entered) return;
  // Objects above both the old and the new one stay entered.
  const Transform* common = nullptr;
  if (data.pointerEnter) {
    for (const Transform* at = &data.pointerEnter->transform(); at && !common; at = at->parent().get()) {
      if (entered->transform().IsChildOf(*at)) common = at;
    }
    for (Transform* at = &data.pointerEnter->transform(); at && at != common; at = at->parent()) {
      std::erase_if(data.hovered,
                    [at](const Ref<SceneObject>& object) { return object.get() == &at->object(); });
      ExecuteEvents::Execute(&at->object(), data, &PointerExitHandler::OnPointerExit);
    }
  }
  data.pointerEnter = entered;
  // Gathered before the first enter handler runs, since a handler may reparent or destroy what the
  // walk would need. Enter events go from the innermost object outwards.
  std::vector<Ref<SceneObject>> chain;
  for (Transform* at = &entered->transform(); at && at != common; at = at->parent())
    chain.emplace_back(&at->object());
  for (const auto& object : chain) {
    data.hovered.push_back(object);
    ExecuteEvents::Execute(object.get(), data, &PointerEnterHandler::OnPointerEnter);
  }
}

// Moving the map out lets handlers call back into this object without disturbing the loop. A
// finger that is still down later gets a fresh record without press or drag, so lifting it clicks
// nothing.
void EventSystem::ReleaseAll() {
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, data] : pointers) {
    if (data->pointerPress)
      ExecuteEvents::Execute(data->pointerPress.get(), *data, &PointerUpHandler::OnPointerUp);
    if (data->pointerDrag && data->dragging)
      ExecuteEvents::Execute(data->pointerDrag.get(), *data, &EndDragHandler::OnEndDrag);
    HandleEnterExit(*data, nullptr);
  }
  SetSelectedGameObject(nullptr);
}

}  // namespace wolf
