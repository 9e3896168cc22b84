/*
 * Sorts UI panels into the named layers of one root object. The root's Wake turns the parallel
 * name and path lists into childrenMap and fits the layers to the screen. A panel's SetParent then
 * reaches the root through the static instance, asks GetLayerById for a target and takes its place
 * among the panels already there. A panel enabled before there is a root retries on a timer, so
 * the two may wake in either order.
 */
#include "ui_behaviours/layers/ui_auto_root.h"

#include <algorithm>

#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_behaviours/adapters/notch_adjust.h"

namespace wolf {
namespace {

const RegisterTypes<UIAutoRoot, UIAutoPath> kTypes;

constexpr float kReferenceWidth = 750;
constexpr float kRetrySeconds = 0.1f;

// In 32-bit floats, as the layout is; 0 for a screen without width.
float ScreenRatio() {
  return SafeDivide(static_cast<float>(Screen::height()), static_cast<float>(Screen::width()));
}

}  // namespace

void UIAutoRoot::Describe(TypeBuilder<UIAutoRoot, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("UIR_DEFINE", &UIAutoRoot::UIR_DEFINE, kScript)
      .Field("UIR_PATH_DEFINE", &UIAutoRoot::UIR_PATH_DEFINE, kScript)
      .Field("instance", &UIAutoRoot::instance, kScript)
      .Field("adjustRatio", &UIAutoRoot::adjustRatio, kBoth)
      .Field("canvasHeight", &UIAutoRoot::canvasHeight, kBoth)
      .Field("blurEffect", &UIAutoRoot::blurEffect, kBoth)
      .Method("GetLayerById", &UIAutoRoot::GetLayerById)
      .Method("IsWideScreen", &UIAutoRoot::IsWideScreen)
      .Function("GetInstance", &UIAutoRoot::GetInstance);
}

void UIAutoRoot::GetInstance(SceneObject* root) {
  instance = root ? root->GetComponent<UIAutoRoot>() : nullptr;
}

// With the default limit of 2, a screen of 1125 by 2436 gives about 2.17 and is tall; 750 by 1500
// gives exactly 2 and is not.
bool UIAutoRoot::IsWideScreen() const { return ScreenRatio() > adjustRatio; }

Ref<Transform> UIAutoRoot::GetLayerById(const UIAutoPath& ui) {
  const auto found = childrenMap.find(ui.uiRoot);
  if (found == childrenMap.end()) return nullptr;
  // The screen may have changed since the canvas last fitted it, in this very frame.
  FitAdjusts();
  // The application is always playing here: there is no editor.
  return IsWideScreen() ? found->second.Adjust : found->second.Path;
}

void UIAutoRoot::Wake() {
  if (instance && instance.get() != this) Log::Warning("ui root must only one");
  instance = this;
  childrenMap.clear();
  // Scripts can replace either list, so the shorter one bounds the index.
  const std::size_t count = std::min(UIR_DEFINE.size(), UIR_PATH_DEFINE.size());
  // Assigning by name means that a repeated name keeps its last path.
  for (std::size_t i = 0; i < count; ++i)
    childrenMap[UIR_DEFINE[i]] = UIAdjust{.Path = transform().Find(UIR_PATH_DEFINE[i])};
  FitAdjusts();
}

void UIAutoRoot::FitAdjusts() {
  const bool tall = IsWideScreen();
  const float band = tall ? Band() : 0;
  for (auto& [name, layer] : childrenMap) {
    if (!layer.Path) continue;
    // Made at most once for each layer until the next Wake, which clears the map.
    if (!layer.Adjust && tall) layer.Adjust = MakeAdjust(*layer.Path);
    // With the anchors at the layer's corners, the offsets are distances from its edges, so -band
    // lowers the top edge alone.
    if (auto* rect = layer.Adjust ? Cast<RectTransform>(layer.Adjust.get()) : nullptr)
      rect->SetOffsets(Vector2(0), Vector2(0, -band));
  }
}

Ref<Transform> UIAutoRoot::MakeAdjust(Transform& layer) {
  const Ref<SceneObject> child = SceneObject::Create("Adjust", &layer);
  const Ref<RectTransform> rect = child->AddComponent<RectTransform>();
  rect->SetAnchorMin(Vector2(0, 0));
  rect->SetAnchorMax(Vector2(1, 1));
  rect->SetPivot(Vector2(0.5f));
  rect->SetLocalPosition(Vector3(0));
  rect->SetLocalScale(Vector3(1));
  rect->SetSizeDelta(Vector2(0));
  return rect;
}

// The screen height beyond the reference canvas, in canvas units, halved: that much is left free at
// the top of a tall screen, and at least the notch band on a notched one.
float UIAutoRoot::Band() const {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // The smaller ratio wins, so on a tall screen the width sets the scale. For 1125 by 2436 that is
  // min(1.5, 1.624) = 1.5; the canvas is then 2436 / 1.5 = 1624 high and the band (1624 - 1500) /
  // 2 = 62.
  const float scale = std::min(width / kReferenceWidth, height / canvasHeight);
  float band = (SafeDivide(height, scale) - canvasHeight) * 0.5f;
  if (NotchAdjust::isNotch) band = std::max(band, NotchAdjust::notchWidth);
  return band;
}

void UIAutoPath::Describe(TypeBuilder<UIAutoPath, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("uiRoot", &UIAutoPath::uiRoot, kBoth)
      .Field("uiLayer", &UIAutoPath::uiLayer, kBoth)
      .Field("bSet", &UIAutoPath::bSet, kScript)
      .Method("SetParent", &UIAutoPath::SetParent)
      .Message("SetParent", &UIAutoPath::SetParent);
}

void UIAutoPath::SetParent() {
  if (!UIAutoRoot::instance) {
    Log::Warning("UIAutoPath.instance is null");
    // One retry pending at a time, however often it is asked.
    CancelInvoke("SetParent");
    if (isActiveAndEnabled()) Invoke("SetParent", kRetrySeconds);
    return;
  }
  const Ref<Transform> layer = UIAutoRoot::instance->GetLayerById(*this);
  // Unlike a missing root, a missing layer is not retried: the panel stays where it is until
  // SetParent runs again.
  if (!layer) {
    Log::Warning("UIAutoPath.Layer {} is null", uiRoot);
    return;
  }
  // Counts the panels that stay in front of this one in the child order. It relies on the panels
  // standing in ascending uiLayer, so the first higher one ends the count. Among 50, 100 and 200,
  // a new panel of 100 gets index 2. The panel itself is not counted, as it may already be in this
  // layer and gives up its old place.
  int index = 0;
  for (Transform* child : std::vector<Transform*>(layer->children().begin(), layer->children().end())) {
    const auto other = child->object().GetComponent<UIAutoPath>();
    if (!other) continue;
    if (other->uiLayer > uiLayer) break;
    if (other.get() != this) ++index;
  }
  transform().SetParent(layer, false);
  // Set after the move, because the index counts within the new parent.
  transform().SetSiblingIndex(index);
  bSet = true;
}

}  // namespace wolf
