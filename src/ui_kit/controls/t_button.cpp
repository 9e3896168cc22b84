/*
 * Adds change events to a button, and builds on it a draggable button that reports how hard it is
 * pressed. In THoverButton, status is 1 from pointer down until Released, which the release, the
 * pointer leaving and OnDisable share; Update reports pressure only in that time. Wake looks up
 * the transforms and the canvas that dragging and the pressure test work with.
 */
#include "ui_kit/controls/t_button.h"

#include "engine/host/input.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"
#include "ui_kit/list/callback_property.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {

const RegisterTypes<TButton, THoverButton> kTypes;

constexpr float kFullPressure = 0.8f;  // Of the strongest press the device reports.

}  // namespace

void TButton::Describe(TypeBuilder<TButton, Button>& type) {
  type.Field("label", &TButton::label, kAuthored | kScript)
      .Property("text", &TButton::text, &TButton::SetText, kScript | kNilClears)
      .Property("warning", &TButton::warning, &TButton::SetWarning)
      .Property("interactable", &TButton::interactable, &TButton::SetInteractable)
      .Field("interactableChanged", &TButton::interactableChanged, kScript)
      .Field("warningChanged", &TButton::warningChanged, kScript);
}

std::string TButton::text() const { return label ? label->text() : std::string(); }

void TButton::SetText(const std::string& text) {
  if (label) label->SetText(text);
}

void TButton::SetWarning(bool warning) {
  if (warning == _warning) return;
  // Stored before the event, so a listener that sets the same value again ends at the test above.
  _warning = warning;
  warningChanged(warning);
}

void TButton::SetInteractable(bool interactable) {
  if (interactable == Selectable::interactable()) return;
  Selectable::SetInteractable(interactable);
  // Reads the value back from Selectable, so listeners get what it now holds.
  interactableChanged(Selectable::interactable());
}

void THoverButton::Describe(TypeBuilder<THoverButton, TButton>& type) {
  using Self = THoverButton;
  type.Method("OnBeginDrag", [](Self& self, PointerEventData& data) { self.OnBeginDrag(data); })
      .Method("OnDrag", [](Self& self, PointerEventData& data) { self.OnDrag(data); })
      .Method("OnEndDrag", [](Self& self, PointerEventData& data) { self.OnEndDrag(data); })
      .Method("OnPointerDown", [](Self& self, PointerEventData& data) { self.OnPointerDown(data); })
      .Method("OnPointerUp", [](Self& self, PointerEventData& data) { self.OnPointerUp(data); })
      .Method("OnPointerExit", [](Self& self, PointerEventData& data) { self.OnPointerExit(data); })
      .Method("OnPointerClick", [](Self& self, PointerEventData& data) { self.OnPointerClick(data); })
      .Property("pressureChange", &SetOnly<&Self::pressureChange>::Get, &SetOnly<&Self::pressureChange>::Set)
      .Property("restoreEvent", &SetOnly<&Self::restoreEvent>::Get, &SetOnly<&Self::restoreEvent>::Set);
}

void THoverButton::Wake() {
  TButton::Wake();
  rt = object().rectTransform();
  // Inactive parents count too, or a button woken under a hidden canvas would find none and could
  // not be dragged.
  canvas = object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
  canvas_rt = canvas ? canvas->object().rectTransform() : nullptr;
}

void THoverButton::OnEnable() {
  if (restoreEvent) restoreEvent();
  TButton::OnEnable();
}

void THoverButton::OnDisable() {
  // Switched off, it hears neither the release nor the drag's end, which would leave it pressed and
  // dragging when it is shown again: telling pressure it was not given and swallowing its clicks.
  isDraging = false;
  if (status == 1) Released();
  TButton::OnDisable();
}

void THoverButton::OnDrag(PointerEventData& data) {
  const Ref<Transform> parent = transform().parent();
  auto* area = parent ? Cast<RectTransform>(parent.get()) : nullptr;
  if (!area || !rt || !canvas_rt) return;
  // The finger that drags it, which need not be the first one down.
  const auto local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, canvas->eventCamera());
  if (!local) return;
  // On a 1920 x 1080 canvas a 120 x 80 button may go 900 and 500 either way. One larger than the
  // canvas gets limit 0 on that axis; a negative limit would give clamp a minimum above its
  // maximum.
  const Vector2 limit = glm::max((canvas_rt->sizeDelta() - rt->sizeDelta()) / 2.0f, Vector2(0));
  rt->SetAnchoredPosition(glm::clamp(*local, -limit, limit));
}

void THoverButton::OnPointerDown(PointerEventData& data) {
  status = 1;
  TButton::OnPointerDown(data);
}

// A finger that leaves the button and then lifts can come through here twice, and a pointer
// leaving without a press comes here too, so a restoreEvent listener must accept repeated calls.
void THoverButton::Released() {
  status = 0;
  if (restoreEvent) restoreEvent();
}

void THoverButton::OnPointerUp(PointerEventData& data) {
  Released();
  TButton::OnPointerUp(data);
}

void THoverButton::OnPointerExit(PointerEventData& data) {
  Released();
  TButton::OnPointerExit(data);
}

void THoverButton::OnPointerClick(PointerEventData& data) {
  if (!isDraging) TButton::OnPointerClick(data);
}

void THoverButton::Update() {
  if (status != 1 || !rt || !pressureChange) return;
  for (const Touch& touch : Input::touches()) {
    // A device without pressure, as the desktop's mouse, has none to tell.
    if (!(touch.maximumPossiblePressure > 0)) continue;
    // With a maximum of 5, full is 4: a pressure of 2 reports 0.5, and 4 or more reports 1.
    const float full = kFullPressure * touch.maximumPossiblePressure;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rt, touch.position, canvas ? canvas->eventCamera() : nullptr);
    // Touches elsewhere on the screen are skipped; two fingers on the button raise two reports in
    // one frame.
    if (!local || !rt->rect().Contains(*local)) continue;
    pressureChange(std::min(full, touch.pressure) / full);
  }
}

}  // namespace wolf
