#pragma once

#include "engine/image/texture.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/vertex_helper.h"

namespace wolf {

class Camera;
class Canvas;
class RectTransform;

// Something below a hit graphic that may refuse the hit: a clip mask, a hit shape. The event system
// asks every ancestor of a graphic, and the graphic's own object.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) = 0;
};

// Something that draws into a canvas: a mesh in its RectTransform's space, with a colour and a
// texture. It rebuilds its mesh only when marked dirty, inside the frame's layout step.
class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic, Component>& type);

  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The texture the mesh samples; white when it has none.
  virtual Texture* mainTexture() const;
  // The material set on this graphic; null draws with the default UI material.
  virtual Material* material() const { return material_.get(); }
  virtual void SetMaterial(Material* material);
  // What it is drawn with. Graphics next to each other that give the same one and the same texture
  // are drawn together.
  virtual Material* materialForRendering() const { return material(); }
  static Texture& whiteTexture();

  // The nearest enabled canvas at or above this object; null outside any.
  Canvas* canvas() const;
  // Place in its canvas's drawing order, from 0; -1 when it was not drawn in the last rebuild.
  int depth() const { return depth_; }
  RectTransform& rectTransform() const;

  // The next layout step rebuilds what is marked.
  void SetAllDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  virtual void SetLayoutDirty();

  // Colour tint over the graphic's own colour (button states use it), reached over `duration` seconds.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
  const Color& tint() const { return tint_; }

  // Snaps to the screen's pixels when its canvas asks for pixel-perfect drawing.
  Vector2 PixelAdjustPoint(Vector2 point) const;
  Rect GetPixelAdjustedRect() const;

  // Whether a hit at that screen point counts: the filters of this object and its ancestors agree, and
  // no canvas group on the way blocks hits.
  virtual bool Raycast(Vector2 screenPoint, const Camera* camera);

  // The mesh of the last rebuild, in the graphic's own space.
  const UIMesh& mesh() const { return mesh_; }
  // Rebuilds the mesh now if it is marked. The canvas calls this.
  void Rebuild();
  static long populateCount();  // Mesh fills since the start, for tests and benchmarks.
  // Advances the running colour fades; the frame's layout step calls it.
  static void StepFades();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectResized() override;
  void OnParentChanged() override;

 protected:
  Graphic() = default;
  // Fills the mesh: by default a quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vertices);
  virtual void UpdateGeometry();
  virtual void UpdateMaterial() {}
  void MarkCanvas() const;

 private:
  friend class Canvas;

  Ref<Material> material_;
  Color color_ = kWhite;
  Color tint_ = kWhite;
  Color fadeFrom_, fadeTo_;
  float fadeStart_ = 0, fadeDuration_ = 0;
  bool fadeUnscaled_ = true;
  bool isFading_ = false;
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  int depth_ = -1;
  mutable Ref<Canvas> canvas_;
  mutable bool canvasKnown_ = false;
  UIMesh mesh_;
};

}  // namespace wolf
