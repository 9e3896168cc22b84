#include "ui_behaviours/input/pointer_handlers.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "ui_behaviours/input/write_only.h"

namespace wolf {
namespace {

const RegisterTypes<GestureRecognizer, PointerHandler, DragRelay> kTypes;

constexpr float kFullSlideSeconds = 0.4f;  // For the whole width; shorter ones in proportion.
constexpr float kFlick = 5;                // Canvas units of movement in the release's frame.

template <class F>
void CallIf(const F& callback, auto&&... arguments) {
  if (callback) callback(arguments...);
}

}  // namespace

void GestureRecognizer::Describe(TypeBuilder<GestureRecognizer, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("DragStart", &GestureRecognizer::DragStart, kBoth)
      .Field("backRt", &GestureRecognizer::backRt, kBoth)
      .Field("resolutionWidth", &GestureRecognizer::resolutionWidth, kAuthored)
      .Method("OnPointerDown", &GestureRecognizer::OnPointerDown)
      .Method("OnDrag", &GestureRecognizer::OnDrag)
      .Method("OnPointerUp", &GestureRecognizer::OnPointerUp);
  WriteOnlyField<&GestureRecognizer::ViewDisappear>(type, "ViewDisappear");
}

void GestureRecognizer::Start() {
  rt = object().rectTransform();
  if (rt) tempVector.y = rt->anchoredPosition().y;
}

void GestureRecognizer::OnDisable() {
  // Switched off under the finger, it hears no release: it would stay armed for any later drag, and the
  // view would come back half swiped. It goes back as a release short of a swipe would take it.
  if (!std::exchange(isHand, false) || !rt) return;
  rt->SetAnchoredPosition(Vector2(0, tempVector.y));
  UpdateBack();
}

void GestureRecognizer::OnPointerDown(PointerEventData& data) {
  if (data.position.x <= DragStart * static_cast<float>(Screen::width())) isHand = true;
}

float GestureRecognizer::CanvasUnits(float pixels) const {
  const auto canvas = object().GetComponentInParent<Canvas>();
  return canvas ? SafeDivide(pixels, canvas->rootCanvas().scaleFactor()) : pixels;
}

void GestureRecognizer::OnDrag(PointerEventData& data) {
  if (!isHand || !backRt || !rt) return;
  const float x =
      Clamp(rt->anchoredPosition().x + CanvasUnits(data.delta.x), 0.0f, static_cast<float>(resolutionWidth));
  rt->SetAnchoredPosition(Vector2(x, tempVector.y));
  UpdateBack();
}

void GestureRecognizer::OnPointerUp(PointerEventData& data) {
  if (isHand && backRt && rt) {
    const float x = rt->anchoredPosition().x;
    const int half = resolutionWidth / 2;  // Whole units, as the templates count.
    const bool complete = x > static_cast<float>(half) || CanvasUnits(data.delta.x) > kFlick;
    SlideTo(x, complete);
  }
  isHand = false;
}

void GestureRecognizer::UpdateBack() {
  if (!backRt || !rt) return;
  const auto width = static_cast<float>(resolutionWidth);
  backRt->SetAnchoredPosition(Vector2(-width * 0.25f + rt->anchoredPosition().x * 0.25f, tempVector.y));
}

void GestureRecognizer::SlideTo(float x, bool complete) {
  const auto width = static_cast<float>(resolutionWidth);
  const float to = complete ? width : 0;
  const float seconds = SafeDivide(std::abs(to - x) * kFullSlideSeconds, width);
  if (slide_) slide_->Kill();
  Transform& view = transform();
  const float from = view.localPosition().x;
  slide_ = Tween::Float(&view, from, to, seconds, [&view](float value) {
    Vector3 position = view.localPosition();
    position.x = value;
    view.SetLocalPosition(position);
  });
  const Ref<GestureRecognizer> self(this);
  slide_->OnUpdate([self] {
    if (self) self->UpdateBack();
  });
  if (complete) {
    slide_->OnComplete([self] {
      if (self) CallIf(self->ViewDisappear);
    });
  }
}

void PointerHandler::Describe(TypeBuilder<PointerHandler, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("intervalTime", &PointerHandler::intervalTime, kBoth)
      .Field("isMouseStay", &PointerHandler::isMouseStay, kScript)
      .Field("longClickButton", &PointerHandler::longClickButton, kBoth)
      .Field("onLongClick", &PointerHandler::m_OnLongClick, kScript)
      .Field("onLongClickCancel", &PointerHandler::m_OnLongClickCancel, kScript)
      .Method("OnPointerClick", &PointerHandler::OnPointerClick);
  WriteOnlyField<&PointerHandler::onPointerClick>(type, "onPointerClick");
  WriteOnlyField<&PointerHandler::onPointerDown>(type, "onPointerDown");
  WriteOnlyField<&PointerHandler::onPointerUp>(type, "onPointerUp");
  WriteOnlyField<&PointerHandler::onPointerEnter>(type, "onPointerEnter");
  WriteOnlyField<&PointerHandler::onPointerExit>(type, "onPointerExit");
}

bool PointerHandler::ButtonIsLive() const {
  return longClickButton && longClickButton->object().activeInHierarchy() &&
         longClickButton->IsInteractable();
}

void PointerHandler::Update() {
  if (!isClickDown) return;
  const auto now = static_cast<float>(Time::time());
  if (now - startTime <= intervalTime) return;
  ++onClickCount;
  startTime = now;
  m_OnLongClick(onClickCount);
}

void PointerHandler::OnDisable() {
  onClickCount = 0;
  isClickDown = false;
  isMouseStay = false;
  pressOpen_ = false;
}

void PointerHandler::OnPointerDown(PointerEventData& data) {
  if (onPointerDown) {
    if (!camera) camera = object().GetComponentInParent<Camera>();
    // Without a camera the UI's world units are the screen's pixels.
    const Vector3 screen(data.position, 0);
    onPointerDown(camera ? camera->ScreenToWorldPoint(screen) : screen);
  }
  if (ButtonIsLive()) {
    startTime = static_cast<float>(Time::time());
    isClickDown = true;
    pressOpen_ = true;
  }
}

// A release or an exit ends a running press even when the button was switched off meanwhile.
void PointerHandler::EndPress() {
  onClickCount = 0;
  isClickDown = false;
}

// Only a release over the handler's object clicks, as a button's does; a press that something above it
// took over as a drag (a list being scrolled) is told its release while the finger may still be over
// it, and is no click either.
bool PointerHandler::ReleasedOver(const PointerEventData& data) const {
  if (data.dragging && data.pointerDrag.get() != data.pointerPress.get()) return false;
  const SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
  return hit && hit->transform().IsChildOf(transform());
}

void PointerHandler::OnPointerUp(PointerEventData& data) {
  isMouseStay = false;
  CallIf(onPointerUp, &object());
  if (!std::exchange(pressOpen_, false)) return;
  const bool plainClick = ButtonIsLive() && onClickCount == 0 && ReleasedOver(data);
  EndPress();
  if (plainClick) m_OnLongClick(0);
  m_OnLongClickCancel();
}

void PointerHandler::OnPointerExit(PointerEventData& /*data*/) {
  isMouseStay = false;
  CallIf(onPointerExit, &object());
  if (!pressOpen_) return;
  // Leaving stops the ticks for good. A press that ticked ends here; one that did not ends at its
  // release, which clicks when the finger has come back over the button.
  const bool ticked = onClickCount > 0;
  EndPress();
  if (!ticked) return;
  pressOpen_ = false;
  m_OnLongClickCancel();
}

void PointerHandler::OnPointerEnter(PointerEventData& /*data*/) {
  isMouseStay = true;
  CallIf(onPointerEnter, &object());
}

void PointerHandler::OnPointerClick(PointerEventData& /*data*/) { CallIf(onPointerClick); }

void DragRelay::Describe(TypeBuilder<DragRelay, Component>& type) {
  type.Name("DragHandler")
      .Method("OnPointerDown", &DragRelay::OnPointerDown)
      .Method("OnPointerUp", &DragRelay::OnPointerUp)
      .Method("OnPointerClick", &DragRelay::OnPointerClick)
      .Method("OnBeginDrag", &DragRelay::OnBeginDrag)
      .Method("OnDrag", &DragRelay::OnDrag)
      .Method("OnEndDrag", &DragRelay::OnEndDrag);
  WriteOnlyField<&DragRelay::onBeginDrag>(type, "onBeginDrag");
  WriteOnlyField<&DragRelay::onClick>(type, "onClick");
  WriteOnlyField<&DragRelay::onDown>(type, "onDown");
  WriteOnlyField<&DragRelay::onDrag>(type, "onDrag");
  WriteOnlyField<&DragRelay::onEndDrag>(type, "onEndDrag");
  WriteOnlyField<&DragRelay::onUp>(type, "onUp");
}

void DragRelay::OnPointerDown(PointerEventData& data) {
  isHand = true;
  isDrag = false;
  CallIf(onDown, &data);
}

void DragRelay::OnPointerUp(PointerEventData& data) {
  isHand = false;
  CallIf(onUp, &data);
}

void DragRelay::OnPointerClick(PointerEventData& data) {
  if (!isDrag) CallIf(onClick, &data);
}

void DragRelay::OnBeginDrag(PointerEventData& data) { CallIf(onBeginDrag, &data); }

void DragRelay::OnDrag(PointerEventData& data) {
  if (!onDrag || !isHand) return;
  onDrag(&data);
  isDrag = true;
}

void DragRelay::OnEndDrag(PointerEventData& data) { CallIf(onEndDrag, &data); }

}  // namespace wolf
