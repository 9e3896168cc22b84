#pragma once

#include <map>

#include "engine/render/renderer.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// Clips every kit drawable below it to its rectangle and to the alpha of its texture, and refuses pointer
// hits below it outside its rectangle. It draws nothing itself. The drawables below register shared
// materials keyed by this mask; the mask switches their clip variant when it first sees one:
//   "_USE_3DMASK" when `use3DMask`, else "_MASK_FADE" when `fade` is not zero, else "_MASK",
// and writes their clip values late in every frame: "_ClipTex", "_clipMatrix" (world to this mask's
// space), "_WorldRect" (the enclosing masks' world rectangle, or plus and minus 10000000), "_InnerRect"
// (its own rectangle in its space), "_Fade" and "_FadePower". Masks nest.
class TPixelMask : public TRawImage, public RaycastFilter {
 public:
  static void Describe(TypeBuilder<TPixelMask, TRawImage>& type);
  TPixelMask() = default;

  struct MaterialData {
    Ref<Material> mat;
    int count = 0;
  };

  void HandleMat(const GUIMaterialData* matData);  // Counts a registration; ignores null.
  void RemoveMat(const GUIMaterialData* matData);
  // The world rectangle, intersected with those of the enclosing masks; may have a negative size.
  Rect GetRect() const;
  void UpdateRect();
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;

  void LateUpdate() override { UpdateRect(); }

  const std::map<MaterialKey, MaterialData>& managedMaterials() const { return managed_; }
  Vector4 fade{0};       // Soft-edge widths, left, bottom, right, top, in the mask's units.
  Vector4 fadePower{0};  // Soft-edge curve: the exponent of the fade, 1 when 0.
  bool showMaskGraphic = true;
  bool use3DMask = false;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  Rect OwnWorldRect() const;
  std::map<MaterialKey, MaterialData> managed_;
};

// A quad of the "UI/ParticleMask" shader over its rectangle, for particles inside the UI. Its object
// carries a MeshRenderer and a MeshFilter.
class TParticleMask : public Component {
 public:
  static void Describe(TypeBuilder<TParticleMask, Component>& type);
  int renderQueue = 0;  // When positive, the renderer's sorting order.

  void Wake() override;
  void OnEnable() override { Resize(); }
  void OnRectResized() override { Resize(); }

  static Mesh& sharedMesh();
  static Material& sharedMaterial();

 private:
  void Resize();
};

// Brings the renderers below it under the clip mask above: each gets a TRendererMaskItem.
class TRendererMaskGroup : public Component {
 public:
  static void Describe(TypeBuilder<TRendererMaskGroup, Component>& type);
  void Wake() override;
  bool isInit = false;
};

// Gives the renderer on its object the shared masked material while a clip mask encloses it, and its own
// material back when it leaves the mask.
class TRendererMaskItem : public Component {
 public:
  static void Describe(TypeBuilder<TRendererMaskItem, Component>& type);
  TRendererMaskItem();

  void Wake() override;
  void OnEnable() override { ctrl.OnEnable(); }
  void OnDisable() override { ctrl.OnDisable(); }
  void OnDestroy() override;
  void OnParentChanged() override { ctrl.OnParentChanged(); }

  TGUIController ctrl;
  Ref<Renderer> render;

 private:
  void Apply();
  Ref<Material> own_;  // The renderer's material before a mask took it.
};

}  // namespace wolf
