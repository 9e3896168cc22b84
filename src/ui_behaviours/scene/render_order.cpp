/*
 * Applies one sorting order to the renderers and effect placeholders below an object, either on a
 * direct SetOrder call or from the component's own field when it wakes.
 */
#include "ui_behaviours/scene/render_order.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_behaviours/scene/effect_reference.h"

namespace wolf {
namespace {

const RegisterTypes<SetRendererQueue> kTypes;

}  // namespace

void SetRendererQueue::Describe(TypeBuilder<SetRendererQueue, Component>& type) {
  type.Field("sortingOrder", &SetRendererQueue::sortingOrder, kAuthored | kScript)
      .Function("SetOrder", &SetRendererQueue::SetOrder);
}

void SetRendererQueue::SetOrder(SceneObject& o, int order) {
  for (const auto& renderer : o.GetComponentsInChildren<Renderer>(Search::kIncludeInactive))
    renderer->sortingOrder = order;
  for (const auto& placeholder : o.GetComponentsInChildren<EffectReference>(Search::kIncludeInactive))
    placeholder->forceOrder = order;
}

void SetRendererQueue::Wake() {
  // Only this check treats -1 as unset; SetOrder itself would apply -1 like any other order.
  if (sortingOrder != -1) SetOrder(object(), sortingOrder);
}

}  // namespace wolf
