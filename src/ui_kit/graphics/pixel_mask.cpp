/*
 * Clips kit drawables, particles and plain renderers through the materials they share. A mask
 * counts registrations by material id, chooses the shader keywords at the first one, and in each
 * late update writes its rectangle, matrix and fade to the materials it holds. Enclosing masks are
 * reached through ctrl.mask, each asking the next. Renderers outside the kit join through an item
 * component, which swaps their material when its controller raises UpdateMatEvent.
 */
#include "ui_kit/graphics/pixel_mask.h"

#include "engine/base/immortal.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "engine/ui/ui_space.h"

namespace wolf {
namespace {

const RegisterTypes<TPixelMask, TParticleMask, TRendererMaskGroup, TRendererMaskItem> kTypes;
constexpr float kHuge = 10000000;

struct ParticleShared {
  Ref<Mesh> mesh;
  Ref<Material> material;
};

}  // namespace

void TPixelMask::Describe(TypeBuilder<TPixelMask, TRawImage>& type) {
  type.Field("fade", &TPixelMask::fade, kAuthored | kScript)
      .Field("fadePower", &TPixelMask::fadePower, kAuthored | kScript)
      .Field("showMaskGraphic", &TPixelMask::showMaskGraphic, kAuthored | kScript)
      .Field("use3DMask", &TPixelMask::use3DMask, kAuthored);
}

// Only an id's first registration sets the clip texture and keywords; later ones raise the count.
// A change to `use3DMask`, or of `fade` from zero to non-zero, therefore reaches a material when
// its id is registered afresh.
void TPixelMask::HandleMat(const GUIMaterialData* matData) {
  if (!matData || !matData->mat) return;
  if (auto found = managed_.find(matData->id); found != managed_.end()) {
    ++found->second.count;
    return;
  }
  Material& mat = *matData->mat;
  mat.SetTexture("_ClipTex", texture());
  if (use3DMask) {
    mat.EnableKeyword("_USE_3DMASK");
    mat.DisableKeyword("_MASK");
    mat.DisableKeyword("_MASK_FADE");
  } else if (fade != Vector4(0)) {
    mat.EnableKeyword("_MASK_FADE");
    mat.DisableKeyword("_MASK");
    mat.DisableKeyword("_USE_3DMASK");
  } else {
    mat.DisableKeyword("_USE_3DMASK");
    mat.DisableKeyword("_MASK_FADE");
  }
  managed_.emplace(matData->id, MaterialData{matData->mat, 1});
}

void TPixelMask::RemoveMat(const GUIMaterialData* matData) {
  if (!matData) return;
  const auto found = managed_.find(matData->id);
  if (found == managed_.end()) return;
  // The last removal drops the entry, so UpdateRect stops writing to that material and the next
  // HandleMat sets it up again.
  if (--found->second.count <= 0) managed_.erase(found);
}

Rect TPixelMask::OwnWorldRect() const {
  const auto corners = rectTransform().GetWorldCorners();
  // Corners 0 and 2 are opposite ones, so their difference gives the width and height.
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The controller's mask may be this mask itself; the identity test keeps the recursion from
// running without end.
Rect TPixelMask::GetRect() const {
  Rect rect = OwnWorldRect();
  // Each mask asks only its own enclosing one, so a chain of masks is walked once.
  if (ctrl.mask && ctrl.mask.get() != this) {
    const Rect outer = ctrl.mask->GetRect();
    const Vector2 min = glm::max(rect.min(), outer.min());
    const Vector2 max = glm::min(rect.max(), outer.max());
    // Rectangles that do not meet give a negative size: x from 0 to 100 against 150 to 200 leaves
    // min 150 and max 100, a width of -50.
    rect = Rect::FromCorners(min, max);
  }
  return rect;
}

void TPixelMask::UpdateRect() {
  static const int worldRectId = Shader::PropertyToID("_WorldRect");
  static const int innerRectId = Shader::PropertyToID("_InnerRect");
  static const int fadeId = Shader::PropertyToID("_Fade");
  static const int fadePowerId = Shader::PropertyToID("_FadePower");
  // This mask's own rectangle is not part of the world one: it reaches the shader as the inner
  // rectangle, in the space the matrix leads to. Without an enclosing mask the bounds are wide
  // enough to cut nothing in practice.
  const Rect world = ctrl.mask && ctrl.mask.get() != this ? ctrl.mask->GetRect()
                                                          : Rect{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
  const Rect inner = rectTransform().rect();
  const Matrix4 toLocal = glm::inverse(transform().localToWorld());
  for (auto& [key, data] : managed_) {
    if (!data.mat) continue;
    Material& mat = *data.mat;
    mat.SetMatrix("_clipMatrix", toLocal);
    mat.SetVector(worldRectId, {world.x, world.y, world.width, world.height});
    mat.SetVector(innerRectId, {inner.x, inner.y, inner.width, inner.height});
    mat.SetVector(fadeId, fade);
    mat.SetVector(fadePowerId, fadePower);
  }
}

bool TPixelMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) {
  // A disabled mask lets pointer hits through everywhere.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}

void TPixelMask::OnPopulateMesh(VertexHelper& vertices) {
  TRawImage::OnPopulateMesh(vertices);
  vertices.Clear();
}

void TParticleMask::Describe(TypeBuilder<TParticleMask, Component>& type) {
  type.Requires<MeshRenderer>().Requires<MeshFilter>().Field("renderQueue", &TParticleMask::renderQueue,
                                                             kAuthored | kScript);
}

Mesh& TParticleMask::sharedMesh() {
  auto& shared = Immortal<ParticleShared>();
  if (!shared.mesh) {
    shared.mesh = Make<Mesh>();
    // One unit wide and high around the origin, so the scale set by Resize is directly the drawn
    // size.
    shared.mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    shared.mesh->SetTriangles({0, 3, 1, 1, 3, 2});
    shared.mesh->RecalculateBounds();
  }
  return *shared.mesh;
}

Material& TParticleMask::sharedMaterial() {
  auto& shared = Immortal<ParticleShared>();
  if (!shared.material) shared.material = Material::FromShaderName("UI/ParticleMask");
  return *shared.material;
}

void TParticleMask::Wake() {
  auto renderer = object().GetComponent<MeshRenderer>();
  auto filter = object().GetComponent<MeshFilter>();
  if (!renderer || !filter) return;
  // Zero or a negative value leaves the renderer's own sorting order.
  if (renderQueue > 0) renderer->sortingOrder = renderQueue;
  renderer->SetSharedMaterial(&sharedMaterial());
  filter->mesh = &sharedMesh();
}

void TParticleMask::Resize() {
  if (auto* rect = Cast<RectTransform>(&transform())) {
    // A 300 x 200 rectangle gives the scale (300, 200, 1). An object without a RectTransform keeps
    // its scale.
    transform().SetLocalScale({rect->rect().width, rect->rect().height, 1});
  }
}

void TRendererMaskGroup::Describe(TypeBuilder<TRendererMaskGroup, Component>& type) {
  type.Field("isInit", &TRendererMaskGroup::isInit, kAuthored);
}

void TRendererMaskGroup::Wake() {
  // The pass runs once, and not at all where the flag was authored as set. Renderers added below
  // later get no item from it.
  if (isInit) return;
  isInit = true;
  for (const auto& renderer : object().GetComponentsInChildren<Renderer>(Search::kIncludeInactive)) {
    // Checked first so that a renderer with an item of its own does not get a second one.
    if (!renderer->object().GetComponent<TRendererMaskItem>())
      renderer->object().AddComponent<TRendererMaskItem>();
  }
}

void TRendererMaskItem::Describe(TypeBuilder<TRendererMaskItem, Component>&) {}

TRendererMaskItem::TRendererMaskItem() : ctrl(*this) {
  ctrl.UpdateMatEvent = [this] { Apply(); };
}

void TRendererMaskItem::Wake() {
  render = object().GetComponent<Renderer>();
  if (render && render->sharedMaterial()) {
    // Taken before the controller can put a shared material on the renderer; afterwards there
    // would be nothing to restore. Its texture goes to the controller for the masked material.
    own_ = render->sharedMaterial();
    ctrl.SetMainTex(own_->mainTexture());
  }
  ctrl.isNeedCheckOnEnable = true;
}

void TRendererMaskItem::OnDestroy() {
  ctrl.OnDestroy();
  // Runs after the controller's teardown and goes by what material() still returns: the own
  // material comes back when that is null.
  Apply();
}

void TRendererMaskItem::Apply() {
  if (!render) return;
  if (Material* shared = ctrl.material()) {
    render->SetSharedMaterial(shared);
  } else if (own_) {
    render->SetSharedMaterial(own_.get());
  }
}

}  // namespace wolf
