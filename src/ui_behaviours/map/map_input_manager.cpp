/*
 * Keeps a map rectangle placed and scaled under drags, pinches and script calls, as a state
 * machine on curInputStatus. Pointer handlers, TouchInput and the script methods choose the state;
 * Update then carries on the states that move by themselves: Tween, Back, Goto and Focus. Position
 * changes made here pass through SafeSetMapPos, so the outer bounds hold and onMapChange hears of
 * them. A drag runs Down, Move, then Tween or Back, and ends in None. Goto and Focus share
 * gotoStartRtPos and gotoEndRtPos, whose meaning depends on the state. Apart from Goto and
 * FocusTo, which fetch rt themselves, the placing methods need Wake to have set it.
 */
#include "ui_behaviours/map/map_input_manager.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<MapInputManager, MapInputManager::InputStatus> kTypes;

// Back and Focus measure their elapsed time against this clock, while Goto adds up frame times
// instead.
float Now() { return static_cast<float>(Time::time()); }

}  // namespace

void Describe(EnumBuilder<MapInputManager::InputStatus>& type) {
  using enum MapInputManager::InputStatus;
  type.Value("None", None)
      .Value("Down", Down)
      .Value("Move", Move)
      .Value("Tween", Tween)
      .Value("Scale", Scale)
      .Value("Back", Back)
      .Value("Goto", Goto)
      .Value("Focus", Focus)
      .Script();
}

void MapInputManager::Describe(TypeBuilder<MapInputManager, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  // Scripts may read curInputStatus but not write it: a state is only valid together with the
  // start values that its entering method stores.
  type.Field("canvas", &MapInputManager::canvas, kBoth)
      .Field("currentScale", &MapInputManager::currentScale, kScript)
      .Field("dragThreshold", &MapInputManager::dragThreshold, kBoth)
      .Field("lockScale", &MapInputManager::lockScale, kBoth)
      .Field("lockX", &MapInputManager::lockX, kBoth)
      .Field("lockY", &MapInputManager::lockY, kBoth)
      .Field("moveCurve", &MapInputManager::moveCurve, kBoth)
      .Field("offset", &MapInputManager::offset, kBoth)
      .Field("padding", &MapInputManager::padding, kBoth)
      .Field("scaleRange", &MapInputManager::scaleRange, kBoth)
      .Field("onBeginDrag", &MapInputManager::onBeginDrag, kScript)
      .Field("onClickEvent", &MapInputManager::onClickEvent, kScript)
      .Field("onEndDrag", &MapInputManager::onEndDrag, kScript)
      .Field("onHold", &MapInputManager::onHold, kScript)
      .Field("onHoldCancel", &MapInputManager::onHoldCancel, kScript)
      .Field("onMapChange", &MapInputManager::onMapChange, kScript)
      .Field("curInputStatus", &MapInputManager::curInputStatus, kScript | kReadOnly)
      .Method("SafeSetMapPos", &MapInputManager::SafeSetMapPos)
      .Method("GetSafeMapPaddingPos", &MapInputManager::GetSafeMapPaddingPos)
      .Method("Goto", &MapInputManager::Goto)
      .Method("MoveTo", &MapInputManager::MoveTo)
      .Method("FocusTo", &MapInputManager::FocusTo)
      .Method("SetDragable", &MapInputManager::SetDragable)
      .Method("SetGotoFinish", &MapInputManager::SetGotoFinish)
      .Method("ScaleWithPosition", &MapInputManager::ScaleWithPosition)
      .Method("TouchInput", &MapInputManager::TouchInput)
      .Method("WinInput", &MapInputManager::WinInput)
      .Method("ScreenPosToCanvasPos", &MapInputManager::ScreenPosToCanvasPos)
      .Method("ScreenPosToMapPos", &MapInputManager::ScreenPosToMapPos)
      .Method("OnPointerDown", &MapInputManager::OnPointerDown)
      .Method("OnPointerUp", &MapInputManager::OnPointerUp)
      .Method("OnPointerExit", &MapInputManager::OnPointerExit)
      .Method("OnBeginDrag", &MapInputManager::OnBeginDrag)
      .Method("OnDrag", &MapInputManager::OnDrag)
      .Method("OnEndDrag", &MapInputManager::OnEndDrag);
}

// An authored canvas is kept; otherwise the search goes up the parents, inactive ones included.
// With no canvas at all canvasRt stays empty, and the methods here fall back to the screen's size
// and pixels.
void MapInputManager::Wake() {
  if (!canvas) canvas = object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
  rt = object().rectTransform();
  if (canvas) canvasRt = canvas->object().rectTransform();
  screenSize = glm::length(Screen::size());
}

void MapInputManager::OnEnable() { curInputStatus = InputStatus::None; }

void MapInputManager::OnDisable() {
  // The map starts idle when it is enabled again, so a move under way ends here, where it would have
  // ended: a pan is told its end, and the map rests on its bound rather than pulled past it; a Goto
  // arrives and says so; a focus stands on its target.
  const InputStatus was = std::exchange(curInputStatus, InputStatus::None);
  if (!rt) return;
  const Vector2 at = position();
  switch (was) {
    case InputStatus::Move:
      if (onEndDrag) onEndDrag();
      [[fallthrough]];
    case InputStatus::Tween:
    case InputStatus::Back: {
      const Vector2 rest = GetSafeMapPaddingPos(at.x, at.y, padding.x, padding.y);
      // A locked axis stays where it is, as the player could not have pulled it out of place.
      SafeSetMapPos(lockX ? at.x : rest.x, lockY ? at.y : rest.y);
      break;
    }
    case InputStatus::Goto:
      SafeSetMapPos(gotoEndRtPos.x, gotoEndRtPos.y);
      if (onGotoFinish) onGotoFinish();
      break;
    case InputStatus::Focus: {
      const Vector2 view = canvasRt ? canvasRt->sizeDelta() : Screen::size();
      // In this state gotoEndRtPos holds a map point and not a position, so the target is worked
      // out here as Update does it.
      const Vector2 target = view * 0.5f - gotoEndRtPos;
      SafeSetMapPos(target.x, target.y);
      break;
    }
    default:
      break;
  }
}

Vector2 MapInputManager::position() const { return rt->anchoredPosition(); }

Vector2 MapInputManager::ScreenPosToCanvasPos(Vector2 screenPos) const {
  // Without a canvas the drag arithmetic runs in screen pixels, and so does dragThreshold.
  if (!canvasRt) return screenPos;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRt, screenPos, canvas->eventCamera())
      .value_or(Vector2(0));
}

Vector2 MapInputManager::ScreenPosToMapPos(Vector2 screenPos) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPos,
                                                                  canvas ? canvas->eventCamera() : nullptr)
      .value_or(Vector2(0));
}

// The limits are half of what the scaled map has beyond the view, on each side of 0. A map 2000
// wide at scale 1 in a canvas 1000 wide gives hx = 500: x may run from -500 to 500, or from -480
// to 480 with padX = 20. The offset widens or narrows the range by half its value at each end.
Vector2 MapInputManager::GetSafeMapPaddingPos(float x, float y, float padX, float padY) const {
  const Vector3 s = rt->localScale();
  const Vector2 size = rt->sizeDelta();
  const Vector2 view = canvasRt ? canvasRt->sizeDelta() : Screen::size();
  const float hx = (size.x * s.x - view.x + offset.x) * 0.5f;
  const float hy = (size.y * s.y - view.y + offset.y) * 0.5f;
  return {Clamp(x, padX - hx, hx - padX), Clamp(y, padY - hy, hy - padY)};
}

Vector2 MapInputManager::SafeSetMapPos(float x, float y) {
  // No padding here: these are the outer bounds, while the padded ones are where the map comes to
  // rest after a drag.
  const Vector2 safe = GetSafeMapPaddingPos(x, y, 0, 0);
  rt->SetAnchoredPosition(safe);
  if (onMapChange) onMapChange();
  // The clamped position goes back to the caller; Tween compares it with what it asked for to
  // learn that it hit a bound.
  return safe;
}

void MapInputManager::TakeStart(Vector2 screenPos) {
  startRtPos = position();
  startMousePos = prevMousePos = ScreenPosToCanvasPos(screenPos);
}

// A press stops whatever moved the map, since Update does nothing in Down. A drag still under way
// is told its end first, so that onBeginDrag and onEndDrag stay paired; a Goto cut short here does
// not call onGotoFinish. A pinch is left alone.
void MapInputManager::OnPointerDown(PointerEventData& data) {
  if (curInputStatus == InputStatus::Scale) return;
  if (curInputStatus == InputStatus::Move && onEndDrag) onEndDrag();
  curInputStatus = InputStatus::Down;
  TakeStart(data.position);
  if (onHold) onHold(ScreenPosToMapPos(data.position));
}

void MapInputManager::OnPointerUp(PointerEventData& data) {
  if (curInputStatus != InputStatus::Down) return;
  // Measured in canvas units, so a tap allows the same slip at different canvas scales. With the
  // threshold at 5, a slip of exactly 5 is still a click.
  if (glm::distance(ScreenPosToCanvasPos(data.position), startMousePos) > dragThreshold) return;
  moveSpeed = Vector2(0);
  curInputStatus = InputStatus::None;
  if (onClickEvent) onClickEvent(ScreenPosToMapPos(data.position));
}

void MapInputManager::OnPointerExit(PointerEventData&) {
  // Only a press that has not become a drag is dropped; a drag goes on when the pointer leaves the
  // rectangle.
  if (curInputStatus == InputStatus::Down) curInputStatus = InputStatus::None;
}

void MapInputManager::OnBeginDrag(PointerEventData& data) {
  if (curInputStatus == InputStatus::Scale) return;
  if (onBeginDrag) onBeginDrag();
  curInputStatus = InputStatus::Move;
  // From where the finger went down: the drag begins only once it has moved, perhaps far, and the map
  // has stood still since the press.
  TakeStart(data.pressPosition);
}

void MapInputManager::OnDrag(PointerEventData& data) {
  if (curInputStatus != InputStatus::Move) return;
  const Vector2 p = ScreenPosToCanvasPos(data.position);
  // The offset is taken from the drag's start and not added up step by step. A finger that goes
  // past a bound and returns therefore finds the map under it again, with no drift from the
  // clamped frames.
  Vector2 total = p - startMousePos;
  const Vector2 step = p - prevMousePos;
  prevMousePos = p;
  // A frame of no time says nothing of speed.
  if (const float dt = Time::deltaTime(); dt > 0) moveSpeed = Lerp(moveSpeed, step / dt * 0.8f, 0.3f);
  // The speed is cleared along with the offset, so that the glide after release keeps to the free
  // axis too.
  if (lockX) moveSpeed.x = total.x = 0;
  if (lockY) moveSpeed.y = total.y = 0;
  SafeSetMapPos(startRtPos.x + total.x, startRtPos.y + total.y);
}

// Enters Back when a free axis is past its resting bound, else None. With the outer bound at 500
// and a padding of 20, a map left at 500 has q = 480 and overPadding = 20, which Update then works
// off.
void MapInputManager::StartBack(Vector2 from) {
  const Vector2 q = GetSafeMapPaddingPos(from.x, from.y, padding.x, padding.y);
  if ((!lockX && from.x != q.x) || (!lockY && from.y != q.y)) {
    curInputStatus = InputStatus::Back;
    overPadding = from - q;
    paddingBackTime = Now();
  } else {
    curInputStatus = InputStatus::None;
  }
}

void MapInputManager::OnEndDrag(PointerEventData&) {
  if (curInputStatus != InputStatus::Move) return;
  if (onEndDrag) onEndDrag();
  // Speed and direction are kept apart so that Tween can brake along a straight line. A release at
  // zero speed ends in the first Tween frame, before moveDir is used.
  moveSpeedV = glm::length(moveSpeed);
  moveDir = Normalized(moveSpeed);
  overPadding = Vector2(0);
  StartBack(position());
  // None from StartBack means that the map lies within its resting bounds, so it may glide; past
  // them the spring back takes precedence over the glide.
  if (curInputStatus == InputStatus::None) curInputStatus = InputStatus::Tween;
}

void MapInputManager::TouchInput() {
  const std::vector<Touch>& touches = Input::touches();
  int live = 0;
  for (const Touch& touch : touches) live += !touch.isOver();
  // Exactly two listed touches make a pinch, and they take over from any other state. The state is
  // set even when one of them has just ended; the check on live below then clears it in the same
  // frame.
  if (touches.size() == 2) {
    curInputStatus = InputStatus::Scale;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float distance = glm::distance(a.position, b.position);
    if (a.phase == TouchPhase::kBegan || b.phase == TouchPhase::kBegan) {
      // The screen may have changed its size since the map woke: a window resized, a phone unfolded.
      screenSize = glm::length(Screen::size());
      touchStartDistance = distance;
      // Focus and scale are fixed at the pinch's start, so the zoom keeps to one centre and
      // follows the total spread rather than summing frames. On a diagonal of 2000 pixels, fingers
      // 500 pixels further apart add 500 / 2000 * 2 = 0.5 to the starting scale.
      startScaleFocusPos = (a.position + b.position) * 0.5f;
      touchStartScale = currentScale;
    } else if ((a.phase == TouchPhase::kMoved || b.phase == TouchPhase::kMoved) && touchStartDistance >= 0) {
      ScaleWithPosition(startScaleFocusPos,
                        SafeDivide(distance - touchStartDistance, screenSize) * 2 + touchStartScale);
    }
  }
  // A finger lifted or cancelled ends the pinch, however many touches the frame still lists.
  if (curInputStatus == InputStatus::Scale && live < 2) {
    curInputStatus = InputStatus::None;
    touchStartDistance = -1;
  }
}

void MapInputManager::ScaleWithPosition(Vector2 screenPos, float scale) {
  if (lockScale) return;
  const Vector2 size = rt->sizeDelta();
  const Vector2 view = canvasRt ? canvasRt->sizeDelta() : Screen::size();
  float s = Clamp(scale, scaleRange.x, scaleRange.y);
  // The padded map always covers the canvas.
  if (size.y - 2 * padding.y > 0) s = std::max(s, view.y / (size.y - 2 * padding.y));
  if (size.x - 2 * padding.x > 0) s = std::max(s, view.x / (size.x - 2 * padding.x));
  currentScale = s;
  // Must be read before the scale changes, because the conversion goes through the map's own
  // transform.
  const Vector2 m = ScreenPosToMapPos(screenPos);
  const float old = rt->localScale().x;
  rt->SetLocalScale(Vector3(s));
  // Scaling moves map point m by m * (s - old) relative to the pivot, and the map is shifted back
  // by as much to hold m under the screen point. From scale 1 to 1.5 with m.x = 200, the map moves
  // 100 to the left. Near an edge the clamp wins and the point slips.
  const Vector2 at = position() - m * (s - old);
  SafeSetMapPos(at.x, at.y);
}

void MapInputManager::WinInput() {
  if (Input::wheel() == 0) return;
  // Each wheel unit changes the scale by 0.1, about the pointer.
  ScaleWithPosition(Input::pointerPosition(), currentScale + Input::wheel() * 0.1f);
}

void MapInputManager::Update() {
  if (!rt) return;
  // Comes before the switch, so that a pinch starting in this frame stops an automatic move before
  // it takes another step.
  TouchInput();
  const float dt = Time::deltaTime();
  switch (curInputStatus) {
    case InputStatus::Tween: {
      // Constant braking: at 4000 units per second squared, a release at 2000 units per second
      // glides for about half a second and 500 units.
      moveSpeedV -= moveAcc * dt;
      if (moveSpeedV <= 0) {
        curInputStatus = InputStatus::None;
        break;
      }
      const Vector2 a = position() + moveDir * moveSpeedV * dt;
      const Vector2 b = SafeSetMapPos(a.x, a.y);
      // Stopped by the outer bound: the spring back starts from where the map stands, b, so that it
      // ends on the resting bound.
      if (b != a) StartBack(b);
      break;
    }
    case InputStatus::Back: {
      float t = Now() - paddingBackTime;
      if (t >= 1) {
        t = 1;
        curInputStatus = InputStatus::None;
      }
      const Vector2 old = overPadding;
      // Each frame shrinks what is left, and the map moves by the difference. From 20, t = 0.1
      // leaves 18 and moves the map by -2; t = 0.2 then leaves 14.4. At t = 1 nothing is left, so
      // the steps add up to the whole excess.
      overPadding = Lerp(overPadding, Vector2(0), t);
      const Vector2 at = position() + (overPadding - old);
      SafeSetMapPos(at.x, at.y);
      break;
    }
    case InputStatus::Goto: {
      gotoLerp += dt;
      const float b = moveCurve.Evaluate(SafeDivide(gotoLerp, gotoLerpTotal));
      const Vector2 at = gotoStartRtPos * (1 - b) + gotoEndRtPos * b;
      SafeSetMapPos(at.x, at.y);
      // The curve's value ends the move, not the elapsed time, so moveCurve has to reach 1. The
      // state is cleared before the callback, which may then start another Goto.
      if (b >= 1) {
        curInputStatus = InputStatus::None;
        if (onGotoFinish) onGotoFinish();
      }
      break;
    }
    case InputStatus::Focus: {
      const Vector2 view = canvasRt ? canvasRt->sizeDelta() : Screen::size();
      const Vector2 target = view * 0.5f - gotoEndRtPos;
      const float e = Now() - focusStartTm;
      // Once tweenTm has passed, the state stays Focus and the map is put on the target every
      // frame, calling onMapChange each time. The target is recomputed, so it follows a change in
      // the canvas's size.
      const Vector2 at = tweenTm > e ? Lerp(gotoStartRtPos, target, Clamp01(e / tweenTm)) : target;
      SafeSetMapPos(at.x, at.y);
      break;
    }
    default:
      break;
  }
}

void MapInputManager::Goto(float x, float y, int factor) {
  if (factor <= 0) throw Error("MapInputManager.Goto: the factor must be above 0, not {}", factor);
  rt = object().rectTransform();
  curInputStatus = InputStatus::Goto;
  gotoStartRtPos = position();
  const Vector2 c = ScreenPosToMapPos(Screen::size() * 0.5f);
  // The distance in map points is scaled into the units of the position. If the centre shows x =
  // 100 and x = 300 is wanted at scale 2, the map moves by (100 - 300) * 2 = -400.
  gotoEndRtPos = gotoStartRtPos + (c - Vector2(x, y)) * currentScale;
  const float d = glm::distance(gotoEndRtPos, gotoStartRtPos);
  gotoLerp = 0;
  // A distance of 0 gives 1 / factor seconds. At 5000 units the sine adds about 0.48, so a factor
  // of 2 takes about 0.34 seconds instead of 0.5.
  gotoLerpTotal = 1 / ((std::sin(d / 10000) + 1) * static_cast<float>(factor));
}

void MapInputManager::MoveTo(float x, float y) {
  gotoStartRtPos = position();
  // Screen point (0, 0) is the bottom-left corner. Near the map's edge the clamp may keep the
  // wanted point from reaching it.
  const Vector2 c = ScreenPosToMapPos(Vector2(0));
  gotoEndRtPos = gotoStartRtPos + (c - Vector2(x, y)) * currentScale;
  SafeSetMapPos(gotoEndRtPos.x, gotoEndRtPos.y);
}

void MapInputManager::FocusTo(float screenX, float screenY, float tweenTime) {
  rt = object().rectTransform();
  curInputStatus = InputStatus::None;
  const Vector2 view = canvasRt ? canvasRt->sizeDelta() : Screen::size();
  if (tweenTime <= 0) {
    const Vector2 at = view * 0.5f - ScreenPosToMapPos({screenX, screenY});
    SafeSetMapPos(at.x, at.y);
    return;
  }
  gotoStartRtPos = position();
  // A map point, unlike in Goto: Update turns it into a position. With a canvas of 1000 by 600,
  // point (200, 100) gives the target (300, 200).
  gotoEndRtPos = ScreenPosToMapPos({screenX, screenY});
  focusStartTm = Now();
  tweenTm = tweenTime;
  curInputStatus = InputStatus::Focus;
}

}  // namespace wolf
