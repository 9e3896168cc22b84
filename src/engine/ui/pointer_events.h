#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

// What the event system hands to components, and how a component takes it.
namespace wolf {

class Camera;
class Graphic;

// What a ray cast into the UI met.
struct RaycastResult {
  static void Describe(TypeBuilder<RaycastResult>& type);
  RaycastResult() = default;
  RaycastResult(const RaycastResult&) = default;
  RaycastResult(RaycastResult&&) noexcept = default;
  RaycastResult& operator=(const RaycastResult&) = default;
  RaycastResult& operator=(RaycastResult&&) noexcept = default;
  bool isValid() const { return gameObject != nullptr; }

  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  int depth = 0;         // In its canvas's drawing order.
  int sortingOrder = 0;  // Of its canvas.
  int canvasIndex = 0;   // Canvases of one sorting order draw in this order.
  Vector3 worldPosition;
  Vector2 screenPosition;
};

// One finger's state, as handlers see it. Positions are in screen pixels.
class PointerEventData : public Object {
 public:
  static void Describe(TypeBuilder<PointerEventData, Object>& type);

  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // Since the last frame.
  Vector2 pressPosition;
  float pressure = 1;
  double clickTime = 0;  // Unscaled seconds of the last press.
  int clickCount = 0;    // Presses in quick succession on the same object.
  Vector2 scrollDelta;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // A handler of the potential drag may switch the threshold off.
  bool used = false;             // A handler may mark the event as used.

  Ref<SceneObject> pointerEnter;     // Under the finger, entered.
  Ref<SceneObject> pointerPress;     // Took the press.
  Ref<SceneObject> lastPress;        // Took the press before.
  Ref<SceneObject> rawPointerPress;  // Was hit by the press, handler or not.
  Ref<SceneObject> pointerDrag;      // Takes the drag.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<SceneObject>> hovered;  // Entered, from the hit object up.
  Ref<Camera> enterEventCamera() const;
  Ref<Camera> pressEventCamera() const;
  bool IsPointerMoving() const { return delta != Vector2(0); }
};

// Components receive pointer events by implementing these. Press, release, click, selection, scroll
// and the drag events go to the first object from the hit one upwards that has a handler; enter
// and exit go to every object between the old and the new hit one and their common ancestor.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect(PointerEventData& data) = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect(PointerEventData& data) = 0;
};

// Sends one event. Handlers may add, remove or destroy anything, themselves included.
struct ExecuteEvents {
  // To every enabled handler on `target`; false when it has none.
  template <class Handler>
  static bool Execute(SceneObject* target, PointerEventData& data,
                      void (Handler::*method)(PointerEventData&));
  // The first object at or above `start` with an enabled handler; null when there is none.
  template <class Handler>
  static SceneObject* GetEventHandler(SceneObject* start);
  // Executes on that object and returns it.
  template <class Handler>
  static SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data,
                                       void (Handler::*method)(PointerEventData&)) {
    SceneObject* handler = GetEventHandler<Handler>(start);
    if (handler) Execute(handler, data, method);
    return handler;
  }
  template <class Handler>
  static bool CanHandle(const SceneObject& object);
};

template <class Handler>
bool ExecuteEvents::CanHandle(const SceneObject& object) {
  for (Component* component : object.components()) {
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component)) return true;
  }
  return false;
}

template <class Handler>
bool ExecuteEvents::Execute(SceneObject* target, PointerEventData& data,
                            void (Handler::*method)(PointerEventData&)) {
  if (!target || !target->activeInHierarchy()) return false;
  // Taken first: a handler may change the components.
  std::vector<Ref<Component>> handlers;
  for (Component* component : target->components()) {
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component))
      handlers.emplace_back(component);
  }
  const Ref<PointerEventData> keep(&data);
  for (const auto& handler : handlers) {
    if (!handler || !handler->isActiveAndEnabled()) continue;
    Guarded([&] { (dynamic_cast<Handler*>(handler.get())->*method)(data); });
  }
  return !handlers.empty();
}

template <class Handler>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject* start) {
  for (Transform* at = start ? &start->transform() : nullptr; at; at = at->parent()) {
    if (CanHandle<Handler>(at->object())) return &at->object();
  }
  return nullptr;
}

}  // namespace wolf
