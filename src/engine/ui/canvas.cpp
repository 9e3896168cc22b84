/*
 * Turns the graphics below each enabled canvas into a draw list, in the layout phase of the frame.
 * A pass fits root canvases to their screen, settles pending layout, rebuilds the canvases that
 * changed and then numbers them all in drawing order. Each step needs the one before: layout
 * depends on the canvas size, and meshes on the layout. Canvases join and leave a shared list as
 * they are enabled and disabled. Groups contribute alpha and can refuse interaction, while a
 * scaler supplies the scale used in fitting.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/immortal.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace wolf {
namespace {

const RegisterTypes<RenderMode, ScaleMode, ScreenMatchMode, Canvas, CanvasGroup, CanvasScaler> kTypes{
    TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

// The pointers own nothing; OnDisable takes a canvas out of both lists.
struct Canvases {
  std::vector<Canvas*> enabled;  // In order of enabling.
  std::vector<Canvas*> sorted;   // The same in drawing order; kept to reuse its memory.
};

// Factors are clamped to 0..1, so a product stays within a byte: 255 at 0.5 is 127.5 and rounds to
// 128. The group's alpha affects only the alpha channel.
Color32 Tinted(Color32 color, const Color& tint, float alpha) {
  const auto scale = [](std::uint8_t byte, float factor) {
    return static_cast<std::uint8_t>(std::lround(byte * Clamp01(factor)));
  };
  return {scale(color.r, tint.r), scale(color.g, tint.g), scale(color.b, tint.b),
          scale(color.a, tint.a * alpha)};
}

void UpdateCanvases() {
  // Fades advance first, so that the rebuild can show this frame's values.
  Graphic::StepFades();
  Canvas::ForceUpdateCanvases();
}

const FrameSystem kLayoutStep{Phase::kLayout, &UpdateCanvases};

}  // namespace

void Describe(EnumBuilder<RenderMode>& type) {
  type.Script()
      .Value("ScreenSpaceOverlay", RenderMode::kScreenSpaceOverlay)
      .Value("ScreenSpaceCamera", RenderMode::kScreenSpaceCamera);
}

void Describe(EnumBuilder<ScaleMode>& type) {
  type.Script()
      .Value("ConstantPixelSize", ScaleMode::kConstantPixelSize)
      .Value("ScaleWithScreenSize", ScaleMode::kScaleWithScreenSize);
}

void Describe(EnumBuilder<ScreenMatchMode>& type) {
  type.Script()
      .Value("MatchWidthOrHeight", ScreenMatchMode::kMatchWidthOrHeight)
      .Value("Expand", ScreenMatchMode::kExpand)
      .Value("Shrink", ScreenMatchMode::kShrink);
}

void Canvas::Describe(TypeBuilder<Canvas, Component>& type) {
  // FitScreen casts the transform to RectTransform, which rests on this requirement. `scaleFactor`
  // is a property rather than a field because its setter replaces bad values and prompts a new
  // fitting.
  type.Requires<RectTransform>()
      .Field("renderMode", &Canvas::renderMode, kBoth)
      .Field("worldCamera", &Canvas::worldCamera, kBoth)
      .Field("planeDistance", &Canvas::planeDistance, kBoth)
      .Field("sortingOrder", &Canvas::sortingOrder, kBoth)
      .Field("overrideSorting", &Canvas::overrideSorting, kBoth)
      .Field("pixelPerfect", &Canvas::pixelPerfect, kBoth)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, kBoth)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor, kBoth)
      .Property("isRootCanvas", &Canvas::isRootCanvas)
      .Property("rootCanvas", [](Canvas& self) { return Ref<Canvas>(&self.rootCanvas()); })
      .Property("renderOrder", &Canvas::renderOrder)
      .Function("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases);
}

// A nested canvas reports the scale of its root, whatever its own is set to. The recursion ends
// after one step, as the topmost canvas has none above it.
float Canvas::scaleFactor() const {
  if (!isRootCanvas()) return rootCanvas().scaleFactor();
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float scale) {
  // Zero and negative scales become 1 as well, because FitScreen divides by the scale.
  if (!(scale > 0)) scale = 1;  // Also NaN.
  // No screen has a size of -1, so the next FitScreen sees a difference and resizes the canvas.
  if (std::exchange(scaleFactor_, scale) != scale) fittedScreen_ = Vector2(-1);
}

bool Canvas::isRootCanvas() const {
  const Ref<Transform> parent = transform().parent();
  // The search starts at the parent, so that the canvas does not find itself. Canvases on inactive
  // objects count.
  return !parent || !parent->object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
}

// Goes on to the top instead of stopping at the first canvas, so the last one found is the
// outermost. Without any above, the canvas is its own root.
Canvas& Canvas::rootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  for (Transform* at = transform().parent(); at; at = at->parent()) {
    if (const auto found = at->object().GetComponent<Canvas>()) root = found;
  }
  return *root;
}

// A nested canvas takes the order of the nearest one above unless it overrides sorting. Inside a
// canvas of order 5, a nested sortingOrder of 9 gives 5, or 9 with overrideSorting. The search
// cannot come back empty here, since isRootCanvas has just made the same one.
int Canvas::renderOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return transform().parent()->object().GetComponentInParent<Canvas>(Search::kIncludeInactive)->renderOrder();
}

const Camera* Canvas::eventCamera() const {
  const Canvas& root = rootCanvas();
  // Also null in camera mode when no camera is set; FitScreen then treats the canvas as an
  // overlay.
  return root.renderMode == RenderMode::kScreenSpaceCamera ? root.worldCamera.get() : nullptr;
}

// Sorts a copy by the current orders, so the result does not wait for the next update. Equal
// orders stay in order of enabling.
std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> all = Immortal<Canvases>().enabled;
  std::stable_sort(all.begin(), all.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  return all;
}

void Canvas::ForceUpdateCanvases() {
  auto& state = Immortal<Canvases>();
  auto& enabled = state.enabled;
  // Loops by index, because a canvas enabled meanwhile would grow the vector and invalidate
  // iterators.
  for (std::size_t i = 0; i < enabled.size(); ++i) enabled[i]->FitScreen();
  LayoutRebuilder::RebuildPending();
  for (std::size_t i = 0; i < enabled.size(); ++i) enabled[i]->RebuildIfChanged();
  // A stable insertion sort: canvases are few, and it needs no memory.
  state.sorted.assign(enabled.begin(), enabled.end());
  auto& sorted = state.sorted;
  // Only a strictly greater order moves back, so orders 5, 0, 5 become 0, 5, 5 with the earlier 5
  // still first.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    Canvas* canvas = sorted[i];
    const int order = canvas->renderOrder();
    std::size_t j = i;
    for (; j > 0 && sorted[j - 1]->renderOrder() > order; --j) sorted[j] = sorted[j - 1];
    sorted[j] = canvas;
  }
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->drawIndex_ = static_cast<int>(i);
}

void Canvas::FitScreen() {
  if (!isRootCanvas()) return;
  const Camera* camera = eventCamera();
  // A camera that draws to part of the screen gives the canvas just that part.
  const Vector2 screen = camera ? camera->pixelRect().size() : Screen::size();
  // Must come before the comparisons below, which pick up a changed scale in this same pass. While
  // a scaler is enabled, it overwrites both values set on the canvas.
  if (const auto scaler = object().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    SetScaleFactor(scaler->ScaleFor(screen));
    referencePixelsPerUnit = scaler->referencePixelsPerUnit;
  }
  auto& rect = static_cast<RectTransform&>(transform());
  if (std::exchange(fittedScale_, scaleFactor_) != scaleFactor_) {
    // Text is rendered at its size on the screen.
    for (const auto& graphic : object().GetComponentsInChildren<Graphic>(Search::kIncludeInactive))
      graphic->SetVerticesDirty();
  }
  // With both anchors on one point, the size delta is the full size, in canvas units: a 1920x1080
  // screen at scale 2 gives 960x540.
  if (screen != fittedScreen_) {
    fittedScreen_ = screen;
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screen / scaleFactor_);
    isDirty_ = true;
  }
  if (!camera) {
    // The screen's pixels are the world's units, whatever holds the canvas.
    rect.SetRotation(Quaternion(1, 0, 0, 0));
    rect.SetLocalScale(Vector3(scaleFactor_, scaleFactor_, 1));
    // The pivot is the centre, so the canvas sits at half the screen: (960, 540) for 1920x1080.
    rect.SetPosition(Vector3(screen * 0.5f, 0));
    return;
  }
  // Facing the camera, so that the canvas fills its view at that distance.
  const Transform& eye = camera->transform();
  // Kept just beyond the near plane, which would otherwise clip the canvas away.
  const float distance = std::max(planeDistance, camera->nearClipPlane + 0.01f);
  // orthographicSize is half the view's height. In perspective, a 60 degree field at distance 100
  // sees 2 * 100 * tan(30°), about 115.5 units.
  const float viewHeight = camera->orthographic
                               ? 2 * camera->orthographicSize
                               : 2 * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  // Those 115.5 units over 1080 pixels make about 0.107 per pixel. The lower bound of 1 avoids
  // dividing by zero for a screen without height.
  const float unitsPerPixel = viewHeight / std::max(screen.y, 1.0f);
  rect.SetRotation(eye.rotation());
  rect.SetLocalScale(Vector3(unitsPerPixel * scaleFactor_, unitsPerPixel * scaleFactor_, 1));
  rect.SetPosition(eye.position() + eye.forward() * distance);
}

// The flag and the revision are stored before collecting, so a change made while graphics rebuild
// is not lost but causes another build at the next update.
void Canvas::RebuildIfChanged() {
  const std::uint32_t revision = transform().subtreeRevision();
  if (!isDirty_ && revision == builtRevision_) return;
  isDirty_ = false;
  builtRevision_ = revision;
  ++rebuildCount_;
  ForgetGraphics();
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // Starts above this object, since Collect applies the group on the canvas itself. Groups of 0.5
  // and 0.8 give 0.4. One that ignores its parents still counts, but ends the walk.
  float alpha = 1;
  for (Transform* at = transform().parent(); at; at = at->parent()) {  // Groups above a nested canvas.
    const auto group = at->object().GetComponent<CanvasGroup>();
    if (group && group->enabled()) alpha *= group->alpha();
    if (group && group->enabled() && group->ignoreParentGroups) break;
  }
  Collect(transform(), alpha);
  Submit();
}

// Clears old depths before a rebuild, so that a graphic no longer collected does not keep its
// place. An entry may have become null since the last build.
void Canvas::ForgetGraphics() {
  for (const auto& graphic : graphics_) {
    if (graphic) graphic->depth_ = -1;
  }
  graphics_.clear();
}

void Canvas::Submit() {
  if (!drawList_) return;
  drawList_->Clear();
  // Each batch is passed with its own slice of vertices, which is why Append counts indices from
  // the start of the batch.
  for (const Batch& batch : batches_) {
    drawList_->Add(std::span(vertices_).subspan(batch.firstVertex, batch.vertexCount),
                   std::span(indices_).subspan(batch.firstIndex, batch.indexCount), batch.material,
                   batch.texture);
  }
  const Canvas& root = rootCanvas();
  drawList_->camera = root.renderMode == RenderMode::kScreenSpaceCamera ? root.worldCamera : nullptr;
  drawList_->sortingOrder = renderOrder();
  drawList_->layer = object().layer();
}

// Depth first: an object's graphics come before its children's, and siblings follow in order, so
// later ones draw on top. Alpha is passed by value, so a group affects its own subtree and not its
// siblings.
void Canvas::Collect(Transform& at, float alpha) {
  SceneObject& object = at.object();
  if (const auto group = object.GetComponent<CanvasGroup>(); group && group->enabled())
    alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha();
  for (Component* component : object.components()) {
    if (auto* graphic = Cast<Graphic>(component); graphic && graphic->isActiveAndEnabled())
      Append(*graphic, alpha);
  }
  for (Transform* child : at.children()) {
    if (!child->object().activeInHierarchy()) continue;
    // An enabled nested canvas builds its own list. The graphics of a disabled one are drawn by
    // this canvas instead.
    if (const auto nested = child->object().GetComponent<Canvas>(); nested && nested->enabled()) continue;
    Collect(*child, alpha);
  }
}

void Canvas::Append(Graphic& graphic, float alpha) {
  // Rebuild comes before the mesh is read. A graphic with an empty mesh still gets a depth, but
  // adds no batch.
  graphic.Rebuild();
  graphic.depth_ = static_cast<int>(graphics_.size());
  graphics_.emplace_back(&graphic);
  const UIMesh& mesh = graphic.mesh();
  if (mesh.indices.empty()) return;
  Texture* texture = graphic.mainTexture();
  Material* material = graphic.materialForRendering();
  // Only the last batch can be extended, as joining an earlier one would change what covers what.
  // Textures A, B, A therefore make three batches.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().material != material) {
    batches_.push_back(
        {texture, material, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
  }
  Batch& batch = batches_.back();
  // Taken before the count grows: after a first graphic of four vertices, the indices 0, 1, 2 of
  // the next become 4, 5, 6.
  const auto base = static_cast<std::uint32_t>(batch.vertexCount);
  const Matrix4& toWorld = graphic.transform().localToWorld();
  const Color& tint = graphic.tint();
  // Vertices are stored in world space, so graphics with different transforms can share a batch.
  for (const UIVertex& vertex : mesh.vertices) {
    vertices_.push_back({.position = Vector3(toWorld * Vector4(vertex.position, 1)),
                         .color = Tinted(vertex.color, tint, alpha),
                         .uv0 = vertex.uv0,
                         .uv1 = vertex.uv1,
                         .uv2 = Vector4(vertex.uv2, vertex.uv3)});
  }
  for (const std::uint32_t index : mesh.indices) indices_.push_back(base + index);
  batch.vertexCount += static_cast<int>(mesh.vertices.size());
  batch.indexCount += static_cast<int>(mesh.indices.size());
}

void Canvas::OnEnable() {
  Immortal<Canvases>().enabled.push_back(this);
  drawList_ = std::make_unique<UiDrawList>();
  // Forces a new fitting, as the screen or the parents may have changed while the canvas was
  // disabled.
  fittedScreen_ = Vector2(-1);
  isDirty_ = true;
  // Graphics below may have belonged to a canvas further up.
  for (const auto& graphic : object().GetComponentsInChildren<Graphic>(Search::kIncludeInactive))
    graphic->canvasKnown_ = false;
}

void Canvas::OnDisable() {
  auto& state = Immortal<Canvases>();
  std::erase(state.enabled, this);
  std::erase(state.sorted, this);
  drawList_.reset();
  ForgetGraphics();
  for (const auto& graphic : object().GetComponentsInChildren<Graphic>(Search::kIncludeInactive))
    graphic->canvasKnown_ = false;
}

// Resetting an empty pointer does nothing, so this may follow OnDisable.
void Canvas::OnDestroy() { drawList_.reset(); }

// A move can turn a root into a nested canvas or back, so the old fit and mesh no longer hold.
void Canvas::OnParentChanged() {
  fittedScreen_ = Vector2(-1);
  isDirty_ = true;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup, Component>& type) {
  type.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha, kBoth)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable, kBoth)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, kBoth)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, kBoth);
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha = Clamp01(alpha);
  // An unchanged alpha, after clamping, costs no rebuild.
  if (std::exchange(alpha_, alpha) != alpha) MarkCanvas();
}

void CanvasGroup::MarkCanvas() {
  if (const auto canvas = object().GetComponentInParent<Canvas>(Search::kIncludeInactive))
    canvas->MarkDirty();
  // Nested canvases below draw themselves, with this alpha.
  for (const auto& canvas : object().GetComponentsInChildren<Canvas>()) canvas->MarkDirty();
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (std::exchange(interactable_, interactable) != interactable) TellControls();
}

void CanvasGroup::TellControls() {
  if (!object().activeInHierarchy()) return;
  for (const auto& control : object().GetComponentsInChildren<Selectable>()) control->OnCanvasGroupChanged();
}

void CanvasGroup::OnEnable() {
  MarkCanvas();
  if (!interactable_) TellControls();
}

void CanvasGroup::OnDisable() {
  MarkCanvas();
  if (!interactable_) TellControls();
}

// Walks up from the object itself, and the first active group without the flag refuses. The flag
// is tested before ignoreParentGroups, so a group that ignores its parents can still refuse; if it
// allows, a refusal further up has no effect.
template <bool CanvasGroup::*Flag>
bool CanvasGroup::Allows(const SceneObject& object) {
  for (const Transform* at = &object.transform(); at; at = at->parent().get()) {
    const auto group = at->object().GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!((*group).*Flag)) return false;
    if (group->ignoreParentGroups) return true;
  }
  return true;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  return Allows<&CanvasGroup::interactable_>(object);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler, Component>& type) {
  type.Requires<Canvas>()
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode, kBoth)
      .Field("scaleFactor", &CanvasScaler::scaleFactor, kBoth)
      .Field("referenceResolution", &CanvasScaler::referenceResolution, kBoth)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode, kBoth)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, kBoth)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit, kBoth);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
  float scale = scaleFactor;
  // A reference size of zero or less cannot be divided by, so the plain scaleFactor stands.
  if (uiScaleMode == ScaleMode::kScaleWithScreenSize && referenceResolution.x > 0 &&
      referenceResolution.y > 0) {
    const Vector2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
      case ScreenMatchMode::kMatchWidthOrHeight: {
        // Blending in log space treats halving and doubling alike.
        const float match = Clamp01(matchWidthOrHeight);
        // Ratios of 2 and 0.5 at match 0.5 give exp2(0) = 1, where a plain average would give
        // 1.25.
        scale = std::exp2(LerpUnclamped(std::log2(ratio.x), std::log2(ratio.y), match));
        break;
      }
      // The smaller ratio keeps the whole reference area visible: 800x600 on a 1600x600 screen has
      // ratios 2 and 1, so the scale is 1 and the canvas widens to 1600x600.
      case ScreenMatchMode::kExpand:
        scale = std::min(ratio.x, ratio.y);
        break;
      // The larger ratio keeps the canvas within the reference size: the same screen gives scale 2
      // and a canvas of 800x300.
      case ScreenMatchMode::kShrink:
        scale = std::max(ratio.x, ratio.y);
        break;
    }
  }
  // A screen of zero size leads to a scale of 0 or NaN, and scaleFactor itself may be unusable;
  // all of these become 1.
  return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace wolf
