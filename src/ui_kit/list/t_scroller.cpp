#include "ui_kit/list/t_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"
#include "ui_kit/list/callback_property.h"

namespace wolf {
namespace {

const RegisterTypes<TScroller, TScrollEvent> kTypes;

constexpr float kEaseBackSeconds = 0.4f;
constexpr float kDeceleration = 4000;  // Units per second squared.

}  // namespace

void TScroller::Describe(TypeBuilder<TScroller, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("currentPos", &TScroller::currentPos, kScript)
      .Field("maskSize", &TScroller::maskSize, kScript)
      .Field("isLock", &TScroller::isLock, kBoth)
      .Field("isVertical", &TScroller::isVertical, kBoth)
      .Field("isClamp", &TScroller::isClamp, kBoth)
      .Field("topLoading", &TScroller::topLoading, kBoth)
      .Field("dragSpeed", &TScroller::dragSpeed, kAuthored)
      .Property("dealDragTopHandler", &SetOnly<&TScroller::dealDragTopHandler>::Get,
                &SetOnly<&TScroller::dealDragTopHandler>::Set)
      .Property("endDragHandler", &SetOnly<&TScroller::endDragHandler>::Get,
                &SetOnly<&TScroller::endDragHandler>::Set)
      .Method("SetContentSize", &TScroller::SetContentSize)
      .Method("ScrollToPos", &TScroller::ScrollToPos)
      .Method("FinishDragTop", &TScroller::FinishDragTop)
      .Method("Tween", &TScroller::Tween)
      .Method("Acc", &TScroller::Acc)
      .Method("OnBeginDrag", &TScroller::BeginDrag)
      .Method("OnDrag", &TScroller::MoveDrag)
      .Method("OnEndDrag", &TScroller::EndDrag)
      .Method("GetFlag", &TScroller::GetFlag)
      .Method("GetVectorSize", &TScroller::GetVectorSize)
      .Method("SetVectorSize", &TScroller::SetVectorSize)
      .Method("InverseSetVectorSize", &TScroller::InverseSetVectorSize)
      .Method("GetRectSize", &TScroller::GetRectSize)
      .Method("InverseGetRectSize", &TScroller::InverseGetRectSize)
      .Method("ScreenToLocal",
              [](TScroller& self, PointerEventData& data) { return self.ScreenToLocal(data); });
}

RectTransform* TScroller::rect() const { return object().rectTransform(); }

float TScroller::GetRectSize(const Rect& r) const { return std::abs(isVertical ? r.height : r.width); }

float TScroller::InverseGetRectSize(const Rect& r) const { return std::abs(isVertical ? r.width : r.height); }

float TScroller::MeasureMask() const {
  const RectTransform* own = rect();
  return own ? GetRectSize(own->rect()) : 0;
}

std::optional<Vector2> TScroller::ScreenToLocal(const PointerEventData& data) const {
  const RectTransform* own = rect();
  if (!own) return std::nullopt;
  const Ref<Camera> camera = data.pressEventCamera();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, data.position, camera.get());
}

void TScroller::SetContentSize(float size) {
  totalSize = size;
  maskSize = MeasureMask();
  addMaskSize = totalSize - maskSize;
  tweenSize = 0.2f * maskSize;
  _isInit = false;
}

void TScroller::LayoutStep() {
  if (_isInit) return;
  maskSize = MeasureMask();
  if (prevMaskSize < 0) prevMaskSize = maskSize;
  addMaskSize = totalSize - maskSize;
  tweenSize = 0.2f * maskSize;
  // A growing or shrinking mask keeps the content's far edge in place.
  if (currentPos != 0) currentPos = std::clamp(currentPos + (maskSize - prevMaskSize), minPos(), 0.0f);
  // An ease under way lands inside the new range, not beyond an end that has moved.
  if (isTween) toPos = std::clamp(toPos, minPos(), 0.0f);
  prevMaskSize = maskSize;
  _isInit = true;
  UpdateCurrentPos();
}

void TScroller::ScrollToPos(float pos, float time) {
  if (isTopLoading) return;
  isAcc = isTween = false;
  pos = std::clamp(pos, minPos(), 0.0f);
  if (time > 0) return Tween(pos, time);
  currentPos = pos;
  UpdateCurrentPos();
}

void TScroller::Tween(float to, float t) {
  isAcc = false;
  if (!(t > 0)) {
    isTween = false;
    currentPos = to;
    return UpdateCurrentPos();
  }
  isTween = true;
  toPos = to;
  tweenStartTime = static_cast<float>(Time::unscaledTime());
  tweenTotalTime = t;
}

void TScroller::Acc() {
  isTween = false;
  isAcc = true;
}

void TScroller::FinishDragTop() {
  isTopLoading = false;
  // Nothing may have come in to fill the pull: the list goes back to its rest. A finger still down
  // leaves that to its release.
  if (!dragging_) EaseBackIntoRange();
}

std::optional<float> TScroller::EaseBackIntoRange() {
  float target = 0;
  if (currentPos > 0) {
    target = 0;
  } else if (currentPos < -addMaskSize) {
    target = minPos();
  } else {
    return std::nullopt;
  }
  Tween(target, kEaseBackSeconds);
  return target;
}

void TScroller::OnInitializePotentialDrag(PointerEventData& data) {
  if (isAcc) data.eligibleForClick = false;
  StopCoast();
}

bool TScroller::IsSecondFinger(const PointerEventData* data) const {
  return data &&
         std::find(secondFingers_.begin(), secondFingers_.end(), data->pointerId) != secondFingers_.end();
}

void TScroller::BeginDrag(PointerEventData* data) {
  if (data && dragging_ && data->pointerId != dragPointer_) {
    secondFingers_.push_back(data->pointerId);
    return;
  }
  if (isLock) return;
  dragPointer_ = data ? data->pointerId : 0;
  isTween = isAcc = false;
  isStartDrag = true;
  dragging_ = true;
  movedThisFrame_ = false;
  speed = 0;  // Each drag measures its own speed: an earlier flick's does not carry over.
  if (!data) return;
  if (const auto local = ScreenToLocal(*data)) dragStartPos = *local;
}

void TScroller::MoveDrag(PointerEventData* data) {
  if (!isStartDrag || !data || IsSecondFinger(data)) return;
  const auto local = ScreenToLocal(*data);
  if (!local) return;
  if (isLock || isTopLoading) {
    // Refused, but followed: once free, the content takes the finger's next move, not all it missed.
    dragStartPos = *local;
    return;
  }
  const Vector2 delta = *local - dragStartPos;
  const float along = isVertical ? delta.y : delta.x;
  // A frame without time measures no speed: the last one stands.
  const float step = Time::unscaledDeltaTime();
  if (step > 0) speed = Lerp(speed, std::abs(along) / step, 0.3f);
  movedThisFrame_ = true;
  dragStartPos = *local;
  const float a = isVertical ? along : -along;
  dir = a == 0 ? 0.0f : (a > 0 ? -1.0f : 1.0f);
  float overshoot = 0;
  if (a < 0 && currentPos > 0) {
    overshoot = currentPos;
  } else if (currentPos < -addMaskSize && a > 0) {
    overshoot = -currentPos - addMaskSize;
  }
  // A band of length 0 (a mask of size 0) gives nothing beyond an edge.
  const float give =
      tweenSize > 0 ? 1 - std::min(overshoot, tweenSize) / tweenSize : (overshoot > 0 ? 0.0f : 1.0f);
  if (topLoading) topLoading->SetActive(currentPos >= 0.5f * tweenSize);
  currentPos += give * give * dragSpeed * -a;
  if (isClamp) currentPos = std::clamp(currentPos, minPos(), 0.0f);
  UpdateCurrentPos();
}

void TScroller::EndDrag(PointerEventData* data) {
  if (IsSecondFinger(data)) {
    std::erase(secondFingers_, data->pointerId);
    return;
  }
  if (!isStartDrag) return;
  dragging_ = false;
  if (isLock) {
    // No coast and no handler, but no band left stretched either.
    if (!isTopLoading) EaseBackIntoRange();
    return;
  }
  if (topLoading && topLoading->activeSelf()) {
    topLoading->SetActive(false);
    if (dealDragTopHandler) {
      isTopLoading = true;
      dealDragTopHandler();
    }
  }
  if (isTopLoading) return;
  const std::optional<float> target = EaseBackIntoRange();
  if (!target && data) Acc();
  if (endDragHandler) {
    Log::Info("{}", target.value_or(0));
    endDragHandler();
  }
}

void TScroller::OnDisable() {
  // A drag cut short here never hears its end: it ends now, as a release without a coast.
  secondFingers_.clear();
  if (std::exchange(dragging_, false) && !isTopLoading) EaseBackIntoRange();
}

void TScroller::FrameStep() {
  // A frame in which a held finger did not move is a move of nothing: the speed dies away.
  if (dragging_ && !std::exchange(movedThisFrame_, false) && Time::unscaledDeltaTime() > 0)
    speed = Lerp(speed, 0.0f, 0.3f);
  if (isTween) {
    float k = (static_cast<float>(Time::unscaledTime()) - tweenStartTime) / tweenTotalTime;
    if (k >= 1) {
      isTween = false;
      k = 1;
    }
    // Each frame blends from the position reached so far, landing on toPos at the total time.
    currentPos += (toPos - currentPos) * k;
    UpdateCurrentPos();
  } else if (isAcc) {
    const float step = Time::unscaledDeltaTime();
    speed -= kDeceleration * step;
    if (speed <= 0) {
      isAcc = false;
      return;
    }
    const float moved = currentPos + speed * step * dir;
    currentPos = std::clamp(moved, minPos(), 0.0f);
    if (currentPos != moved) isAcc = false;
    UpdateCurrentPos();
  }
}

void TScrollEvent::Describe(TypeBuilder<TScrollEvent, Component>& type) {
  type.Property("onEndDrag", &SetOnly<&TScrollEvent::onEndDrag>::Get, &SetOnly<&TScrollEvent::onEndDrag>::Set)
      .Method("OnEndDrag", [](TScrollEvent& self, PointerEventData& data) { self.OnEndDrag(data); })
      .Method("OnDestroy", &TScrollEvent::OnDestroy)
      .Method("OnDestory", &TScrollEvent::OnDestory);
}

void TScrollEvent::OnEndDrag(PointerEventData& data) {
  if (onEndDrag) onEndDrag(data.delta);
}

}  // namespace wolf
