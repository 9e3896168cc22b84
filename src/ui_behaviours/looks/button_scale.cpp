/*
 * Animates a button's scale on press and release along easing curves that a scene can name.
 * ButtonScale's pointer handlers call Play, which replaces the running routine with a new Animate;
 * switching off the component or the button stops the routine and restores the resting scale.
 * CurveManager serves curves through a static lookup that falls back to simple, so a scene without
 * a manager still animates.
 */
#include "ui_behaviours/looks/button_scale.h"

#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "ui_kit/controls/t_button.h"

namespace wolf {
namespace {
const RegisterTypes<CurveItem, CurveManager, ButtonScale> kTypes;
}

// Flat tangents at both keys give the slow start and end: at a quarter of the time the value is 3
// * 0.0625 - 2 * 0.015625 = 0.15625.
const AnimationCurve CurveManager::simple({{0, 0, 0, 0}, {1, 1, 0, 0}});

void CurveItem::Describe(TypeBuilder<CurveItem>& type) {
  type.Field("name", &CurveItem::name, kAuthored).Field("curve", &CurveItem::curve, kAuthored);
}

void CurveManager::Describe(TypeBuilder<CurveManager, Component>& type) {
  type.Field("curves", &CurveManager::curves, kAuthored)
      .Function("GetCurveByName", [](std::optional<std::string> name) { return GetCurveByName(name); });
}

void CurveManager::Wake() {
  instance = this;
  map.clear();
  for (const CurveItem& item : curves) {
    // emplace keeps the first curve of a repeated name. Names that first occur after the repeat
    // are not entered, so looking them up gives simple.
    if (!map.emplace(item.name, item.curve).second) {
      Log::Error("CurveManager on {}: the curve name {} repeats", object().path(), item.name);
      return;  // The authored list stays.
    }
  }
  curves.clear();
}

const AnimationCurve& CurveManager::GetCurveByName(const std::optional<std::string>& name) {
  if (!name || !instance) return simple;
  const auto found = instance->map.find(*name);
  return found == instance->map.end() ? simple : found->second;
}

void ButtonScale::Describe(TypeBuilder<ButtonScale, Component>& type) {
  type.Field("from", &ButtonScale::from, kAuthored)
      .Field("to", &ButtonScale::to, kAuthored)
      .Field("curveName", &ButtonScale::curveName, kAuthored)
      .Field("headTime", &ButtonScale::headTime, kAuthored)
      .Field("tailTime", &ButtonScale::tailTime, kAuthored)
      .Field("target", &ButtonScale::target, kAuthored);
}

void ButtonScale::Wake() {
  btn = object().GetComponent<TButton>();
  if (!target) target = &object();
  if (btn) {
    btn->interactableChanged.AddListener(this, [this](bool on) {
      if (on || !target) return;
      // A press under way would carry on scaling a button that no longer takes presses.
      StopRoutine(currentAnim);
      target->transform().SetLocalScale(from);
    });
  }
}

void ButtonScale::OnEnable() {
  if (target) target->transform().SetLocalScale(from);
}

void ButtonScale::OnDisable() {
  // The engine ends routines with the object, not with a component switched off, which would go on
  // scaling the button it has just put at rest.
  StopRoutine(currentAnim);
  if (target) target->transform().SetLocalScale(from);
}

void ButtonScale::OnPointerDown(PointerEventData&) {
  if (btn && !btn->interactable()) return;
  // Passing no name selects simple, whatever the manager holds.
  Play(to, headTime, CurveManager::GetCurveByName(std::nullopt));
}

void ButtonScale::OnPointerUp(PointerEventData&) { Release(); }

void ButtonScale::OnPointerExit(PointerEventData&) { Release(); }

// Both release and exit come here, so one press can end twice; the second run starts from the
// scale the first has reached and does not jump.
void ButtonScale::Release() {
  if (btn && !btn->interactable()) return;
  Play(from, tailTime, CurveManager::GetCurveByName(curveName));
}

void ButtonScale::Play(Vector3 end, float duration, const AnimationCurve& curve) {
  if (!object().activeSelf() || !target) return;
  // Two routines at once would overwrite each other's scale every frame.
  StopRoutine(currentAnim);
  currentAnim = StartRoutine(Animate(end, duration, curve));
}

// The curve is taken by value: the routine lives on across frames, while GetCurveByName returns a
// reference into the manager's map, which may change or go away meanwhile.
Routine ButtonScale::Animate(Vector3 end, float duration, AnimationCurve curve) {
  const Ref<SceneObject> scaled = target;
  // Starting from the current scale keeps an early release smooth. A press from 1 to 1.1 over 0.1
  // s, released after 0.05 s, has reached 1.05 and eases back from there.
  const Vector3 start = scaled->transform().localScale();
  const double t0 = Time::time();
  for (;;) {
    // A duration of 0 or less ends at once.
    const float k = duration > 0 ? std::min(static_cast<float>(Time::time() - t0) / duration, 1.0f) : 1.0f;
    // The blend is not clamped, so a curve that rises above 1 overshoots: from 1.1 to 1 with e =
    // 1.2 gives -0.22 + 1.2 = 0.98.
    const float e = curve.Evaluate(k);
    scaled->transform().SetLocalScale(start * (1 - e) + end * e);
    // Tested after the write, so the last scale set is the curve's value at 1 even when a slow
    // frame passes the end.
    if (k >= 1) co_return;
    co_await EndOfFrame();
  }
}

}  // namespace wolf
