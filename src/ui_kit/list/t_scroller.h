#pragma once

#include <functional>
#include <vector>

#include "engine/ui/event_system.h"

namespace wolf {

class RectTransform;

// A one-axis drag scroller on the mask rectangle of a scroll view. It only computes currentPos, which a
// subclass turns into content placement in UpdateCurrentPos.
//
//   currentPos       0 at the start edge, -addMaskSize at the content's end; beyond either is a rubber
//                    band of tweenSize (0.2 x maskSize) that stiffens quadratically
//   SetContentSize   the content's extent along the axis; the layout step re-measures late in the frame
//   ScrollToPos      clamped to the scrollable range; eased over `time` seconds, or at once
//   topLoading       an indicator shown while the start is pulled half a band or more; releasing then
//                    raises dealDragTopHandler and refuses scrolling until FinishDragTop
//
// A release beyond an edge eases back in 0.4 s, also one made while locked or one never heard because
// the scroller was switched off; one inside the range coasts at the drag's speed, slowing by 4000 units
// per second squared. The speed is the finger's over its last frames: every frame it rests counts as a
// move of nothing, so a finger held still and lifted gives no coast. A press stops a coast (and is no
// click); a second finger on the content while one drags it is not followed. FinishDragTop eases a list
// that is still pulled back to its start. All of it runs on the
// unscaled clock, as the finger does: the game's time scale (0 under a pause menu) neither freezes an
// ease nor stretches a coast. A frame time of 0 or a mask of size 0 gives no NaN.
class TScroller : public Component,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  using Handler = std::function<void()>;
  static void Describe(TypeBuilder<TScroller, Component>& type);

  virtual void SetContentSize(float size);
  void ScrollToPos(float pos, float time);
  void Tween(float to, float t);  // Unclamped; a time of 0 or less lands at once.
  void Acc();
  void FinishDragTop();
  virtual void UpdateCurrentPos() {}

  // A finger coming down on the content stops its coast, as it does on a phone; that touch is no click
  // on whatever row was passing under it.
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override { BeginDrag(&data); }
  void OnDrag(PointerEventData& data) override { MoveDrag(&data); }
  void OnEndDrag(PointerEventData& data) override { EndDrag(&data); }
  // The handlers as scripts call them: a drag end without an event eases back but never coasts.
  virtual void BeginDrag(PointerEventData* data);
  virtual void MoveDrag(PointerEventData* data);
  virtual void EndDrag(PointerEventData* data);
  void StopCoast() { isAcc = false; }
  // Ends any ease and coast, as a reload of the content does.
  void StopMotion() { isAcc = isTween = false; }

  // The axis.
  float GetFlag() const { return isVertical ? 1.0f : -1.0f; }
  float GetVectorSize(Vector2 v) const { return isVertical ? v.y : v.x; }
  Vector2 SetVectorSize(Vector2 v, float h) const { return isVertical ? Vector2(v.x, h) : Vector2(h, v.y); }
  Vector2 InverseSetVectorSize(Vector2 v, float h) const {
    return isVertical ? Vector2(h, v.y) : Vector2(v.x, -h);
  }
  float GetRectSize(const Rect& r) const;
  float InverseGetRectSize(const Rect& r) const;
  // The event's pointer in this object's local space, seen from its press camera; none off the plane.
  std::optional<Vector2> ScreenToLocal(const PointerEventData& data) const;
  // The lower end of the scrollable range: -addMaskSize, or 0 for content shorter than the mask.
  float minPos() const { return std::min(0.0f, -addMaskSize); }
  RectTransform* rect() const;

  void LateUpdate() override { LayoutStep(); }
  void Update() override { FrameStep(); }
  void OnRectResized() override { _isInit = false; }
  void OnDisable() override;

  bool isLock = false;
  bool isVertical = true;
  bool isClamp = false;
  Ref<SceneObject> topLoading;
  Handler dealDragTopHandler;
  Handler endDragHandler;
  float currentPos = 0;
  float maskSize = 0;
  float totalSize = 100;
  float addMaskSize = 0;
  float tweenSize = 20;
  float dragSpeed = 1;
  bool isTopLoading = false;
  bool isStartDrag = false;
  bool _isInit = false;
  float prevMaskSize = -1;  // Negative until first measured.
  Vector2 dragStartPos{0};
  bool isTween = false;
  float tweenStartTime = 0;  // Seconds of the unscaled clock.
  float tweenTotalTime = 0;
  float toPos = 0;
  bool isAcc = false;
  float speed = 0;  // Units per second.
  float dir = 1;

 protected:
  virtual void LayoutStep();
  virtual void FrameStep();
  float MeasureMask() const;

 private:
  // Eases back into the scrollable range from beyond either edge, and answers where to; nothing when
  // the position is inside it.
  std::optional<float> EaseBackIntoRange();

  // Whether `data` comes from a finger that began its drag while another one dragged: such fingers are
  // not followed, and their release ends nothing.
  bool IsSecondFinger(const PointerEventData* data) const;

  bool dragging_ = false;  // Between a drag's begin and its end.
  int dragPointer_ = 0;    // The finger of that drag.
  bool movedThisFrame_ = false;
  std::vector<int> secondFingers_;
};

// Hands the end of a drag to a script: onEndDrag(the pointer's movement in its last frame).
class TScrollEvent : public Component, public EndDragHandler {
 public:
  static void Describe(TypeBuilder<TScrollEvent, Component>& type);
  void OnEndDrag(PointerEventData& data) override;
  void OnDestroy() override { onEndDrag = nullptr; }
  void OnDestory() { onEndDrag = nullptr; }

  std::function<void(Vector2)> onEndDrag;
};

}  // namespace wolf
