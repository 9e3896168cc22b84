/*
 * Keeps the mesh, tint and dirty marks of a canvas element and decides whether a hit on it counts.
 * Setters only set a mark and notify the canvas; Rebuild later does the marked work, filling the
 * mesh through a vertex helper that all graphics share. The tint stays out of the mesh, so a
 * colour fade marks the canvas without refilling vertices. Running fades sit in one list, which
 * StepFades advances and prunes. The canvas found among the ancestors is cached, and enabling or a
 * change of parent discards it.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace wolf {
namespace {

const RegisterTypes<Graphic> kTypes{TypeGroup::kEngineUi};

// Counted in Graphic::UpdateGeometry, so an override that does not call it is not included.
long populations = 0;

// Entries leave the list only in StepFades, even when their fade was ended earlier.
struct Fades {
  std::vector<Ref<Graphic>> running;
};

struct White {
  Ref<Texture> texture = Make<Texture>(Bitmap(1, 1, Color32{255, 255, 255, 255}));
};

// A fade must read the same clock at its start and at each step, which is why fadeUnscaled_ is
// stored with it.
float Now(bool unscaled) { return static_cast<float>(unscaled ? Time::unscaledTime() : Time::time()); }

}  // namespace

void Graphic::Describe(TypeBuilder<Graphic, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Requires<RectTransform>()
      .Property("color", &Graphic::color, &Graphic::SetColor, kBoth)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget, kBoth)
      .Property("mainTexture", &Graphic::mainTexture)
      .Property(
          "material", [](const Graphic& self) { return Ref<Material>(self.material()); },
          [](Graphic& self, Ref<Material> material) { self.SetMaterial(material); }, kBoth)
      .Property("materialForRendering", &Graphic::materialForRendering)
      .Property("canvas", [](const Graphic& self) { return Ref<Canvas>(self.canvas()); })
      .Property("depth", &Graphic::depth)
      .Property("rectTransform",
                [](const Graphic& self) { return Ref<RectTransform>(&self.rectTransform()); })
      .Method("SetAllDirty", &Graphic::SetAllDirty)
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
      .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
      .Method("CrossFadeColor",
              [](Graphic& self, const Color& color, float duration, std::optional<bool> ignoreTimeScale,
                 std::optional<bool> useAlpha) {
                // Arguments that a script leaves out take the same defaults as in the C++
                // declaration.
                self.CrossFadeColor(color, duration, ignoreTimeScale.value_or(true), useAlpha.value_or(true));
              })
      .Method("CrossFadeAlpha",
              [](Graphic& self, float alpha, float duration, std::optional<bool> ignore) {
                self.CrossFadeAlpha(alpha, duration, ignore.value_or(true));
              })
      .Method("PixelAdjustPoint", &Graphic::PixelAdjustPoint)
      .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect);
}

void Graphic::SetColor(const Color& color) {
  // Setting the same colour again costs no mesh rebuild.
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetMaterial(Material* material) {
  // Compares identity only: a change inside the same material is not noticed here.
  if (material_.get() == material) return;
  material_ = material;
  SetMaterialDirty();
}

Texture* Graphic::mainTexture() const { return &whiteTexture(); }

Texture& Graphic::whiteTexture() { return *Immortal<White>().texture; }

Canvas* Graphic::canvas() const {
  // The flag lets a null answer be cached too, so a graphic outside any canvas does not search its
  // ancestors on each call. A destroyed canvas forces a new search.
  if (!canvasKnown_ || canvas_.isDestroyed()) {
    canvas_ = object().GetComponentInParent<Canvas>(Search::kIncludeInactive);
    canvasKnown_ = true;
  }
  return canvas_.get();
}

// The unchecked cast relies on Describe requiring a RectTransform on the object.
RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  MarkCanvas();
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  MarkCanvas();
}

void Graphic::SetLayoutDirty() {
  if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::MarkCanvas() const {
  // Outside a canvas nobody is told, but the dirty marks stay set for a later Rebuild.
  if (Canvas* found = canvas()) found->MarkDirty();
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Without useAlpha the tint keeps its present alpha.
  const Color to = useAlpha ? target : target.WithAlpha(tint_.a);
  // A duration of zero or less, or a target already reached, also stops a running fade. Its list
  // entry stays until StepFades sees the cleared flag.
  isFading_ = duration > 0 && to != tint_;
  if (!isFading_) {
    if (std::exchange(tint_, to) != to) MarkCanvas();
    return;
  }
  // Starts from the current tint, so a fade that replaces another midway does not jump.
  fadeFrom_ = tint_;
  fadeTo_ = to;
  fadeUnscaled_ = ignoreTimeScale;
  fadeStart_ = Now(ignoreTimeScale);
  fadeDuration_ = duration;
  Immortal<Fades>().running.emplace_back(this);
  MarkCanvas();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(tint_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::StepFades() {
  auto& running = Immortal<Fades>().running;
  // A graphic may stand in the list twice when a fade replaced another; the first turn ends both.
  std::erase_if(running, [](const Ref<Graphic>& graphic) {
    // The Ref may have gone null since the fade began. Nothing called from this lambda may start a
    // fade, since adding to the list during erase_if would invalidate its iterators.
    if (!graphic || !graphic->isFading_) return true;
    // A fade of 2 seconds begun at 10 has t = 0.25 at 10.5. The value depends on the clock alone,
    // so a second entry for the same graphic does not speed it up.
    const float t = Clamp01((Now(graphic->fadeUnscaled_) - graphic->fadeStart_) / graphic->fadeDuration_);
    graphic->tint_ = LerpUnclamped(graphic->fadeFrom_, graphic->fadeTo_, t);
    graphic->isFading_ = t < 1;
    graphic->MarkCanvas();
    return !graphic->isFading_;
  });
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
  const Canvas* found = canvas();
  if (!found || !found->rootCanvas().pixelPerfect) return point;
  // Round in screen space, then come back.
  const Vector3 world = transform().TransformPoint({point, 0});
  // Only x and y are rounded, in world units; z keeps its depth.
  const Vector3 snapped(std::round(world.x), std::round(world.y), world.z);
  return Vector2(transform().InverseTransformPoint(snapped));
}

Rect Graphic::GetPixelAdjustedRect() const {
  const Rect rect = rectTransform().rect();
  const Canvas* found = canvas();
  if (!found || !found->rootCanvas().pixelPerfect) return rect;
  // Each corner snaps by itself, so the size may change: in world units, edges at 10.4 and 20.6
  // become 10 and 21, a width of 11 instead of 10.2.
  return Rect::FromCorners(PixelAdjustPoint(rect.min()), PixelAdjustPoint(rect.max()));
}

// Walks from this object up to the root canvas, or to the topmost parent if there is none.
// Disabled components have no say. The raycastTarget flag is not read here.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) {
  if (!isActiveAndEnabled()) return false;
  bool blocked = false;
  for (const Transform* at = &transform(); at; at = at->parent().get()) {
    for (Component* component : at->object().components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* filter = dynamic_cast<RaycastFilter*>(component)) {
        if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
      }
      // A group refuses the hit when its blocksRaycasts is false. Once a group ignores its
      // parents, later groups are skipped, but filters further up are still asked.
      if (const auto* group = Cast<CanvasGroup>(component); group && !blocked) {
        if (!group->blocksRaycasts) return false;
        blocked = group->ignoreParentGroups;  // Groups above it no longer count.
      }
    }
    // Tested after the components, so filters and groups on the root canvas itself still count.
    if (const auto found = at->object().GetComponent<Canvas>(); found && found->isRootCanvas()) break;
  }
  return true;
}

void Graphic::Rebuild() {
  // Each mark is cleared before its update, so one set again during the update survives for the
  // next Rebuild. With the material first, vertices that UpdateMaterial marks are still rebuilt in
  // this call.
  if (materialDirty_) {
    materialDirty_ = false;
    UpdateMaterial();
  }
  if (verticesDirty_) {
    verticesDirty_ = false;
    UpdateGeometry();
  }
}

long Graphic::populateCount() { return populations; }

void Graphic::UpdateGeometry() {
  // The helper is shared and still holds the previous graphic's vertices. An OnPopulateMesh must
  // therefore not set off another graphic's UpdateGeometry while it fills.
  auto& helper = Immortal<VertexHelper>();
  helper.Clear();
  ++populations;
  OnPopulateMesh(helper);
  helper.FillMesh(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 color = Color32::From(color_);
  vertices.Clear();
  // The corners run bottom-left, top-left, top-right, bottom-right, and both triangles follow that
  // order, clockwise with y up. Only color_ is baked in, not the tint.
  vertices.AddVert({r.x, r.y, 0}, color, {0, 0});
  vertices.AddVert({r.x, r.y + r.height, 0}, color, {0, 1});
  vertices.AddVert({r.x + r.width, r.y + r.height, 0}, color, {1, 1});
  vertices.AddVert({r.x + r.width, r.y, 0}, color, {1, 0});
  vertices.AddTriangle(0, 1, 2);
  vertices.AddTriangle(2, 3, 0);
}

void Graphic::OnEnable() {
  canvasKnown_ = false;
  SetAllDirty();
}

void Graphic::OnDisable() {
  // The canvas has to draw again without this graphic.
  MarkCanvas();
  // Called directly, because SetLayoutDirty does nothing for a graphic that is not active and
  // enabled.
  if (transform().parent()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnDestroy() { MarkCanvas(); }

// The quad is built from the rectangle, so a new size needs new vertices.
void Graphic::OnRectResized() { SetVerticesDirty(); }

void Graphic::OnParentChanged() {
  // Must come before the cache is dropped: a cached canvas is still the old one, which has to
  // redraw without this graphic. SetAllDirty then finds and marks the new one.
  MarkCanvas();
  canvasKnown_ = false;
  SetAllDirty();
}

}  // namespace wolf
