#pragma once

#include <functional>

#include "engine/ui/event_system.h"

namespace wolf {

class Canvas;

// Lets a marker on the map be dragged within the visible part of the screen. It takes presses and
// releases too, so that they do not reach the map behind it. Its pivot counts as its lower-left corner.
class GameObjectDragHandler : public Component,
                              public BeginDragHandler,
                              public DragHandler,
                              public EndDragHandler,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public PointerExitHandler {
 public:
  static void Describe(TypeBuilder<GameObjectDragHandler, Component>& type);

  // Clamps to what the screen shows of the map, places the marker and tells onPosChanged.
  Vector2 SetMapPos(float x, float y);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override {}
  void OnPointerExit(PointerEventData&) override {}

  Ref<Canvas> canvas;
  Ref<RectTransform> rt;
  Ref<RectTransform> canvasRt;
  Ref<RectTransform> mapRt;  // The parent: the map.
  std::function<void()> onBeginDrag;
  std::function<void()> onEndDrag;
  std::function<void()> onPosChanged;
  Vector2 startRtPos{0};
  Vector2 startMousePos{0};

 protected:
  void Wake() override;
  void Start() override;
  // Switched off, it hears no end of a drag under way: it tells it then.
  void OnDisable() override;

 private:
  Vector2 MapPoint(Vector2 screen) const;

  bool dragging_ = false;
};

}  // namespace wolf
