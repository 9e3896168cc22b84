#pragma once

#include <functional>

#include "engine/base/curve.h"
#include "engine/ui/event_system.h"

namespace wolf {

class Canvas;

// Pans a large map rectangle by dragging (with inertia and a spring back past its edges), zooms it by
// pinching about the pinch centre, and moves it where scripts ask. Callbacks get map points: local
// points of the map rectangle. Drag arithmetic is in canvas points: local points of the canvas.
class MapInputManager : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerExitHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
 public:
  enum class InputStatus {
    None = 0,
    Down = 1,
    Move = 2,
    Tween = 3,
    Scale = 4,
    Back = 5,
    Goto = 6,
    Focus = 7
  };
  static void Describe(TypeBuilder<MapInputManager, Component>& type);

  // Clamps to the outer bounds, places the map there and tells onMapChange.
  Vector2 SafeSetMapPos(float x, float y);
  // The map position clamped to the bounds less `pad` on each side.
  Vector2 GetSafeMapPaddingPos(float x, float y, float padX, float padY) const;
  // Eases map point (x, y) to the screen's centre in 1/factor seconds or less; factor must be above 0.
  void Goto(float x, float y, int factor);
  // Puts map point (x, y) at the screen's bottom-left corner at once.
  void MoveTo(float x, float y);
  // Moves the map point under that screen point to the focus position, at once or over tweenTime
  // seconds, and keeps it there until the player takes over.
  void FocusTo(float screenX, float screenY, float tweenTime);
  void SetDragable(bool able) { lockX = lockY = !able; }
  void SetGotoFinish(std::function<void()> action) { onGotoFinish = std::move(action); }
  // Zooms to `scale` within the range, about a screen point.
  void ScaleWithPosition(Vector2 screenPos, float scale);
  void TouchInput();  // The pinch; once a frame.
  void WinInput();    // A mouse-wheel zoom; not part of the frame.
  Vector2 ScreenPosToCanvasPos(Vector2 screenPos) const;
  Vector2 ScreenPosToMapPos(Vector2 screenPos) const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  std::function<void()> onMapChange;
  Ref<Canvas> canvas;
  Vector2 padding{1, 1};  // How far past the resting bounds a drag may go.
  Vector2 offset{0, 0};
  Vector2 scaleRange{1, 5};
  float dragThreshold = 5;  // Canvas units a tap may move.
  std::function<void(Vector2)> onClickEvent;
  std::function<void(Vector2)> onHold;
  std::function<void(Vector2)> onHoldCancel;  // For scripts; never called here.
  std::function<void()> onBeginDrag;
  std::function<void()> onEndDrag;
  std::function<void()> onGotoFinish;
  bool lockX = false;
  bool lockY = false;
  bool lockScale = false;
  Ref<RectTransform> rt;
  Ref<RectTransform> canvasRt;
  InputStatus curInputStatus = InputStatus::None;
  Vector2 moveSpeed{0};  // Canvas units per second.
  Vector2 moveDir{0};
  float moveSpeedV = 0;
  float moveAcc = 4000;  // Canvas units per second squared.
  Vector2 startRtPos{0};
  Vector2 startMousePos{0};
  Vector2 prevMousePos{0};
  float currentScale = 1;
  float screenSize = 0;  // The screen's diagonal in pixels, at wake and at each pinch's start.
  Vector2 overPadding{0};
  float paddingBackTime = 0;
  Vector2 gotoStartRtPos{0};
  Vector2 gotoEndRtPos{0};
  float gotoLerp = 0;
  float gotoLerpTotal = 0;
  AnimationCurve moveCurve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // Eases in and out.
  float touchStartDistance = -1;
  Vector2 startScaleFocusPos{0};
  float touchStartScale = 1;
  float focusStartTm = 0;
  float tweenTm = 0;

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Vector2 position() const;
  void TakeStart(Vector2 screenPos);
  void StartBack(Vector2 from);
};
void Describe(EnumBuilder<MapInputManager::InputStatus>& type);

}  // namespace wolf
