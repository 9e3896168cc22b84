#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/vertex_helper.h"

namespace wolf {

class RectTransform;
class TPixelMask;

// The identity of one shared material: the instance ids of the alpha texture, the clip mask and the
// main texture (0 for none), the gray level, "True" or "False" for distance-field text and the id of
// the self-mask texture, joined by "_", as in "1234_0_0_-1_False_0".
using MaterialKey = std::string;
MaterialKey MakeMaterialKey(const Texture* alphaTex, const TPixelMask* mask, const Texture* mainTex, int gray,
                            bool isSDF, const Texture* selfMaskTex);

// One shared material and its users: one entry per registration, so an object may stand in `children`
// more than once. The material lives while `children` is not empty.
struct GUIMaterialData {
  MaterialKey id;
  Ref<Material> mat;
  std::vector<Ref<SceneObject>> children;
};

// The kit's shared materials and the mesh effects of its drawables. Main thread only.
//
// Materials: a drawable that needs nothing special draws with DefaultGraphicMaterial and registers
// nothing. Any other set of needs is one cached copy of a default material with keywords on:
//   "_ALPHASPLIT" with "_AlphaTex", "_MASK", "_GRAY" or "_GRAY2", "_SELF_MASK" with "_SelfMask",
//   and "_MainTex" when a main texture is given.
// Mesh effects: each takes the helper's triangles, changes them and writes them back. Those that take
// an object do nothing when it is not active itself.
class TEffectUtils {
 public:
  static Material& DefaultGraphicMaterial();  // "UI/TGUIGraphic", made again if destroyed.
  static void SetDefaultGraphicMaterial(Material* material);
  static Material& DefaultSDFGraphicMaterial();  // "UI/TGUIGraphic_Font".
  static void SetDefaultSDFGraphicMaterial(Material* material);

  // Registers `o` with the material of those needs, or returns null when it needs nothing special.
  static std::shared_ptr<GUIMaterialData> GetGraphicMaterial(SceneObject& o, Texture* alphaTex,
                                                             TPixelMask* mask, int gray, Texture* mainTex,
                                                             bool isSDF, Texture* selfMaskTex);
  // Ends one registration of `o`; the last one destroys the material. Null is ignored.
  static void ClearMaterial(SceneObject& o, const std::shared_ptr<GUIMaterialData>& matData);
  static const std::map<MaterialKey, std::shared_ptr<GUIMaterialData>>& managedMaterials();
  // Whether the material is one of the defaults or of the cache. A copy of a kit drawable may receive one
  // as its own material; it is not its own, and the drawable keeps choosing.
  static bool IsShared(const Material* material);

  // The first T on an ancestor of `o`, walking up; `o` itself is not searched.
  template <class T>
  static Found<T> GetComonentInParent(const SceneObject& o) {
    for (auto at = o.transform().parent(); at; at = at->parent()) {
      if (auto found = at->object().template GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // A drop shadow offset by (x, y), drawn under the vertices.
  static void ApplyShadow(const SceneObject& to, VertexHelper& vh, const Color& color, float x, float y);
  // Turns verts[start, end) into the shadow and appends the untouched vertices behind the list. A shadow
  // vertex's alpha is max(1, color.a * alpha / 255).
  static void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                                   float y);
  // trunc(x) rings of eight shadows each, ring k at distance k; y is not used.
  static void ApplyOutLine(const SceneObject& to, VertexHelper& vh, const Color& color, float x, float y);
  // color1 at the top, color2 at the bottom; a flat mesh takes color1.
  static void ApplyGradientColor(const SceneObject& to, VertexHelper& vh, const Color& color1,
                                 const Color& color2);
  // Self-mask coordinates into uv1: the mesh's bounding box maps to 0..1 (0 along a flat axis).
  static void ApplyPicMask(const SceneObject& to, VertexHelper& vh);
  // The bounding rectangle of the positions; an empty list gives (2^31, 2^31, -2^32, -2^32).
  static Rect GetRect(const std::vector<UIVertex>& stream);
  // Squeezes the content into the left (bottom) half of the rectangle and mirrors it into the other.
  static void AddFlipLR(const RectTransform& to, VertexHelper& vh);
  static void AddFlipBT(const RectTransform& to, VertexHelper& vh);
};

}  // namespace wolf
