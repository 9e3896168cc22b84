/*
 * Moves a marker with the finger while keeping it inside the part of its parent, the map, that the
 * screen shows. Screen positions become local points of the map through MapPoint, so a drag
 * follows the finger at any zoom of the map. OnBeginDrag stores the starting points, OnDrag
 * derives the new position from them, and SetMapPos clamps it and reports it. The end of a drag is
 * told once, by OnEndDrag or by OnDisable.
 */
#include "ui_behaviours/map/object_drag_handler.h"

#include "engine/host/application.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {
const RegisterTypes<GameObjectDragHandler> kTypes;
}

void GameObjectDragHandler::Describe(TypeBuilder<GameObjectDragHandler, Component>& type) {
  type.Field("canvas", &GameObjectDragHandler::canvas, kAuthored)
      .Field("onBeginDrag", &GameObjectDragHandler::onBeginDrag, kScript)
      .Field("onEndDrag", &GameObjectDragHandler::onEndDrag, kScript)
      .Field("onPosChanged", &GameObjectDragHandler::onPosChanged, kScript)
      .Method("SetMapPos", &GameObjectDragHandler::SetMapPos)
      .Method("OnBeginDrag", &GameObjectDragHandler::OnBeginDrag)
      .Method("OnDrag", &GameObjectDragHandler::OnDrag)
      .Method("OnEndDrag", &GameObjectDragHandler::OnEndDrag)
      .Method("OnPointerDown", &GameObjectDragHandler::OnPointerDown)
      .Method("OnPointerUp", &GameObjectDragHandler::OnPointerUp)
      .Method("OnPointerExit", &GameObjectDragHandler::OnPointerExit);
}

void GameObjectDragHandler::Wake() {
  if (!canvas) canvas = object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
  rt = object().rectTransform();
  if (canvas) canvasRt = canvas->object().rectTransform();
  if (Transform* parent = transform().parent()) mapRt = Cast<RectTransform>(parent);
}

void GameObjectDragHandler::Start() {
  // The screen's corners are found through the map's placement, which the canvas has yet to make.
  Canvas::ForceUpdateCanvases();
  // Pulls a marker authored outside the visible part into it, and so calls onPosChanged once at
  // the start.
  if (rt) SetMapPos(rt->anchoredPosition().x, rt->anchoredPosition().y);
}

Vector2 GameObjectDragHandler::MapPoint(Vector2 screen) const {
  if (!mapRt) return screen;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*mapRt, screen,
                                                                  canvas ? canvas->eventCamera() : nullptr)
      .value_or(Vector2(0));
}

Vector2 GameObjectDragHandler::SetMapPos(float x, float y) {
  if (!rt) return {x, y};
  // The corners are looked up on each call, because the map may have been panned or zoomed since
  // the last one.
  const Vector2 lo = MapPoint(Vector2(0));
  const Vector2 hi = MapPoint(Screen::size());
  const Vector2 size = rt->rect().size();
  // The size is taken off the upper limit only, as the position stands for the lower-left corner.
  // With x visible from -500 to 500, a marker 80 wide may lie from -500 to 420.
  const Vector2 at(Clamp(x, lo.x, hi.x - size.x), Clamp(y, lo.y, hi.y - size.y));
  rt->SetAnchoredPosition(at);
  if (onPosChanged) onPosChanged();
  return at;
}

void GameObjectDragHandler::OnBeginDrag(PointerEventData& data) {
  dragging_ = true;
  if (onBeginDrag) onBeginDrag();
  // Read after the callback, so a marker moved by onBeginDrag is dragged from its new place.
  startRtPos = rt ? rt->anchoredPosition() : Vector2(0);
  // From where the finger went down: the drag begins only once it has moved, perhaps far.
  startMousePos = MapPoint(data.pressPosition);
}

void GameObjectDragHandler::OnDrag(PointerEventData& data) {
  // Counted from the start of the drag, so a marker held at the edge meets the finger again when
  // it returns. Start 100, press 40 and finger 70 give 130.
  const Vector2 at = startRtPos + (MapPoint(data.position) - startMousePos);
  SetMapPos(at.x, at.y);
}

void GameObjectDragHandler::OnEndDrag(PointerEventData&) {
  // Cleared before the callback: if that switches the object off, OnDisable finds no drag and does
  // not report a second end.
  dragging_ = false;
  if (onEndDrag) onEndDrag();
}

void GameObjectDragHandler::OnDisable() {
  if (std::exchange(dragging_, false) && onEndDrag) onEndDrag();
}

}  // namespace wolf
