#pragma once

#include <functional>

#include "engine/types/event.h"
#include "engine/ui/event_system.h"

namespace wolf {

class Camera;
class RectTransform;
class Selectable;
class Tween;

// An edge swipe-back on a full-screen view: a press within `DragStart` of the screen's width from the
// left edge arms it; dragging moves the view right (0 to `resolutionWidth`) and the view behind,
// `backRt`, in parallax, as far as the finger goes; a release past the middle, or a flick, completes it
// and calls `ViewDisappear`, else the view slides back. Without `backRt` it does nothing.
class GestureRecognizer : public Component,
                          public PointerDownHandler,
                          public DragHandler,
                          public PointerUpHandler {
 public:
  static void Describe(TypeBuilder<GestureRecognizer, Component>& type);

  void Start() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  float DragStart = 0.1f;  // A fraction of the screen's width.
  std::function<void()> ViewDisappear;
  Ref<RectTransform> backRt;
  bool isHand = false;  // Armed.
  Ref<RectTransform> rt;
  Vector2 tempVector{0};  // Its y keeps the view's vertical position.
  int resolutionWidth = 750;

 private:
  float CanvasUnits(float pixels) const;  // Of the event's screen pixels.
  void UpdateBack();
  void SlideTo(float x, bool complete);
  Ref<Tween> slide_;
};

// Relays pointer events to callbacks, and repeats a long press on `longClickButton`: `onLongClick`
// ticks 1, 2, 3 ... every `intervalTime` seconds of game time while it is held over it, and a press
// released over it before the first tick is a plain click, `onLongClick(0)`. `onLongClickCancel` ends
// each press once: where it leaves the object after a tick, else at its release.
class PointerHandler : public Component,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<PointerHandler, Component>& type);

  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  Event<int> m_OnLongClick;
  Event<> m_OnLongClickCancel;
  bool isClickDown = false;  // A long press is running.
  float startTime = 0;       // Game time of the press or of the last tick.
  int onClickCount = 0;      // Ticks of the running press.
  Ref<Selectable> longClickButton;
  float intervalTime = 0.2f;
  Ref<Camera> camera;  // Of the nearest parent that has one; found at the first press.
  bool isMouseStay = false;
  std::function<void()> onPointerClick;
  std::function<void(Vector3)> onPointerDown;  // With the press's world point.
  std::function<void(SceneObject*)> onPointerUp, onPointerEnter, onPointerExit;

 private:
  bool ButtonIsLive() const;
  bool ReleasedOver(const PointerEventData& data) const;
  void EndPress();
  bool pressOpen_ = false;  // A press began on the live button, and its cancel is still to come.
};

// Relays pointer and drag events to callbacks; a click that ends a drag is not relayed. Scripts know
// it as DragHandler.
class DragRelay : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerClickHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  using Callback = std::function<void(PointerEventData*)>;
  static void Describe(TypeBuilder<DragRelay, Component>& type);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  Callback onDrag, onEndDrag, onBeginDrag, onClick, onUp, onDown;
  bool isHand = false;  // Pressed.
  bool isDrag = false;  // Dragged since the press.
};

}  // namespace wolf
