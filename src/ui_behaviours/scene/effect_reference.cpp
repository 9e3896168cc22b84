/*
 * Builds a copy of a template under this object, keeps it hidden until its wait is over and drops
 * it on disable. Enabling starts Show, which calls Create and later activates the copy. The
 * accessors may reach Create earlier through instance(), and Show then reuses that copy. All of
 * them share _instance, which decides whether a copy still has to be made.
 */
#include "ui_behaviours/scene/effect_reference.h"

#include "core/lua_host/lua_helper.h"
#include "engine/anim/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "ui_behaviours/input/write_only.h"
#include "ui_kit/animation/clip_animation.h"

namespace wolf {
namespace {

const RegisterTypes<EffectReference> kTypes;

constexpr float kLeastDelay = 0.001f;  // Seconds; shorter delays show at the end of the frame.

// Objects switched off inside the tree keep their layers, and so do their children.
void SetLayerOfActive(Transform& at, int layer) {
  if (!at.object().activeSelf()) return;
  at.object().SetLayer(layer);
  for (Transform* child : at.children()) SetLayerOfActive(*child, layer);
}

}  // namespace

void EffectReference::Describe(TypeBuilder<EffectReference, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("refer", &EffectReference::refer, kBoth)
      .Field("_instance", &EffectReference::_instance, kScript)
      .Field("delay", &EffectReference::delay, kBoth)
      .Field("isForceLayer", &EffectReference::isForceLayer, kBoth)
      .Field("layerName", &EffectReference::forcedLayer, kBoth)
      .Field("forceOrder", &EffectReference::forceOrder, kBoth)
      .Field("autoOrder", &EffectReference::autoOrder, kBoth)
      .Field("startAutoOrder", &EffectReference::startAutoOrder, kBoth)
      .Property("instance", &EffectReference::instance)
      .Property("childrenAnimator", &EffectReference::childrenAnimator)
      .Property("childrenAnimation", &EffectReference::childrenAnimation)
      .Method("SetChildrenActive", &EffectReference::SetChildrenActive)
      .Method("Create", &EffectReference::Create)
      .Function("SetReferLayer", &EffectReference::SetReferLayer);
  WriteOnlyField<&EffectReference::createEvent>(type, "createEvent");
}

void EffectReference::Create() {
  if (!refer || _instance) return;
  const Ref<SceneObject> copy = Instantiate(refer, &transform());
  // Must come before SetActive(false): SetLayerOfActive stops at an inactive object, so on a
  // hidden copy it would change nothing.
  SetLayerOfActive(copy->transform(), object().layer());
  copy->SetActive(false);
  // Set before createEvent runs, so a handler that asks for instance() gets this copy instead of
  // starting another Create.
  _instance = copy;
  if (isForceLayer) LuaHelper::SetLayer(copy->transform(), forcedLayer);
  Order(*copy);
  if (createEvent) createEvent();
}

void EffectReference::Order(SceneObject& copy) const {
  const auto renderers = copy.GetComponentsInChildren<Renderer>(Search::kIncludeInactive);
  // A forced order gives every renderer the same value and skips the canvas shift. As -1 stands
  // for none, -1 itself can't be forced.
  if (forceOrder != -1) {
    for (const auto& renderer : renderers) renderer->sortingOrder = forceOrder;
    return;
  }
  if (!autoOrder) return;
  const Ref<Canvas> canvas = object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
  if (!canvas) return;
  // With a root canvas order of 120 and startAutoOrder 100 the shift is 20, so a renderer authored
  // at 105 ends at 125. The renderers keep their order among themselves.
  const int shift = canvas->rootCanvas().sortingOrder - startAutoOrder;
  for (const auto& renderer : renderers) renderer->sortingOrder += shift;
}

Ref<SceneObject> EffectReference::instance() {
  // Only logged: the call goes on, and as Create makes nothing without a template, the result is
  // null unless a copy already exists.
  if (!refer) Log::Error("EffectReference.refer({})  is null", object().name());
  if (!isAlive() || object().isBeingDestroyed()) throw Error("EffectReference is null，该对象已经被释放");
  if (!_instance) Create();
  return _instance;
}

void EffectReference::SetChildrenActive(bool value) {
  setChildrenActive = true;
  childrenActive = value;
  if (const Ref<SceneObject> effect = instance()) effect->SetActive(value);
}

Ref<Animator> EffectReference::childrenAnimator() {
  // A search that finds nothing leaves the cache empty, so the next call looks again. This matters
  // while the copy is still hidden, as inactive objects are not searched.
  if (!_animator) {
    if (const Ref<SceneObject> effect = instance()) _animator = effect->GetComponentInChildren<Animator>();
  }
  return _animator;
}

Ref<ClipAnimation> EffectReference::childrenAnimation() {
  if (!_animation) {
    if (const Ref<SceneObject> effect = instance())
      _animation = effect->GetComponentInChildren<ClipAnimation>();
  }
  return _animation;
}

void EffectReference::SetReferLayer(Transform& rTrans, int nLayer) {
  rTrans.object().SetLayer(nLayer);
  for (Transform* child : rTrans.children()) SetReferLayer(*child, nLayer);
}

// Only stored: a copy that already exists keeps its layers, and the next Create applies the name.
void EffectReference::ForceLayer(const std::string& name) {
  forcedLayer = name;
  isForceLayer = true;
}

void EffectReference::OnEnable() { StartRoutine(Show()); }

Routine EffectReference::Show() {
  Create();
  if (delay >= kLeastDelay) {
    co_await Seconds(delay);
    // Null when there was no template, as Create then made nothing.
    if (_instance) _instance->SetActive(true);
  } else {
    co_await EndOfFrame{};
    if (_instance) _instance->SetActive(true);
    // Comes after SetActive(true), so that a remembered false has the last word and hides the copy
    // again.
    if (setChildrenActive) SetChildrenActive(childrenActive);
  }
}

void EffectReference::OnDisable() {
  // Ends a Show that is still waiting, so a disable within the delay never shows the copy; the
  // next enable waits the full delay again.
  StopAllRoutines();
  if (_instance) Destroy(_instance.get());
  // Create returns at once while this is set, so it is cleared to let the next enable make a new
  // copy.
  _instance = nullptr;
}

}  // namespace wolf
