/*
 * Shares materials between drawables with equal needs and rewrites their meshes for shadows,
 * outlines, gradients, mask coordinates and mirroring. GetGraphicMaterial turns the needs into a
 * key, finds or builds the material in one process-wide cache and registers the object;
 * ClearMaterial takes one registration back, so the two calls must be paired. The mesh effects
 * work on a triangle list borrowed from the helper and written back at the end of their scope.
 */
#include "ui_kit/graphics/effect_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/base/immortal.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "ui_kit/graphics/pixel_mask.h"

namespace wolf {
namespace {

constexpr float kFar = 2147483648.0f;  // 2^31: where the extremes of a bounding box start.

struct Cache {
  Ref<Material> defaultGraphic;
  Ref<Material> defaultSDF;
  std::map<MaterialKey, std::shared_ptr<GUIMaterialData>> managed;
};

Cache& TheCache() { return Immortal<Cache>(); }

int Id(const Object* object) { return object ? object->instanceId() : 0; }

constexpr std::string_view kSharedPrefix = "TGUI ";

// Works on the slot itself, so an empty one, or one whose material was destroyed, is filled again
// at the next use. A material put there by a setter is returned as it is and keeps its name.
Material& DefaultOf(Ref<Material>& slot, std::string_view shader) {
  if (!slot) {
    slot = Material::FromShaderName(shader);
    slot->SetName(std::string(kSharedPrefix) + std::string(shader));
  }
  return *slot;
}

// The helper's triangles, taken into a pooled list and written back when the scope ends.
class Stream {
 public:
  explicit Stream(VertexHelper& vh) : vh_(vh), list_(ListPool<UIVertex>::Take()) {
    vh.GetUIVertexStream(*list_);
  }
  // A copy would write the triangles back a second time.
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() {
    // Cleared first because the triangles are appended to what the helper holds. As this runs in
    // the destructor, an early return writes the list back too.
    vh_.Clear();
    vh_.AddUIVertexTriangleStream(*list_);
  }
  std::vector<UIVertex>& operator*() const { return *list_; }

 private:
  VertexHelper& vh_;
  ListPool<UIVertex>::Handle list_;
};

void Flip(VertexHelper& vh, float pivotOffset, int axis) {
  Stream stream(vh);
  auto& verts = *stream;
  const auto n = verts.size();
  if (n == 0) return;
  float m = -kFar;
  for (UIVertex& vertex : verts) {
    // This equals (position - pivotOffset) / 2. For a width of 100 and a centred pivot the offset
    // is 50, so -50..50 becomes -50..0.
    vertex.position[axis] -= (pivotOffset + vertex.position[axis]) / 2;
    // The mirror line is the far edge of the squeezed content, not the middle of the rectangle.
    // Content that ends at 30 in the example above is mirrored about -10.
    m = std::max(m, vertex.position[axis]);
  }
  verts.reserve(2 * n);
  // Mirroring reverses the winding of a triangle; appending the vertices backwards reverses it
  // again, so the copies face the same way as the originals.
  for (auto i = n; i-- > 0;) {
    UIVertex copy = verts[i];
    copy.position[axis] = m + (m - copy.position[axis]);
    verts.push_back(copy);
  }
}

}  // namespace

MaterialKey MakeMaterialKey(const Texture* alphaTex, const TPixelMask* mask, const Texture* mainTex, int gray,
                            bool isSDF, const Texture* selfMaskTex) {
  MaterialKey key;
  for (const int part : {Id(alphaTex), Id(mask), Id(mainTex), gray}) key += std::to_string(part) + "_";
  key += isSDF ? "True_" : "False_";
  key += std::to_string(Id(selfMaskTex));
  return key;
}

Material& TEffectUtils::DefaultGraphicMaterial() {
  return DefaultOf(TheCache().defaultGraphic, "UI/TGUIGraphic");
}
void TEffectUtils::SetDefaultGraphicMaterial(Material* material) { TheCache().defaultGraphic = material; }
Material& TEffectUtils::DefaultSDFGraphicMaterial() {
  return DefaultOf(TheCache().defaultSDF, "UI/TGUIGraphic_Font");
}
void TEffectUtils::SetDefaultSDFGraphicMaterial(Material* material) { TheCache().defaultSDF = material; }

bool TEffectUtils::IsShared(const Material* material) {
  if (!material) return false;
  const Cache& cache = TheCache();
  if (material == cache.defaultGraphic.get() || material == cache.defaultSDF.get()) return true;
  // The entries are few: one per distinct set of needs.
  return std::any_of(cache.managed.begin(), cache.managed.end(),
                     [&](const auto& entry) { return entry.second->mat.get() == material; });
}

const std::map<MaterialKey, std::shared_ptr<GUIMaterialData>>& TEffectUtils::managedMaterials() {
  return TheCache().managed;
}

std::shared_ptr<GUIMaterialData> TEffectUtils::GetGraphicMaterial(SceneObject& o, Texture* alphaTex,
                                                                  TPixelMask* mask, int gray,
                                                                  Texture* mainTex, bool isSDF,
                                                                  Texture* selfMaskTex) {
  // Only -1 counts as no gray need. A gray of 0 goes on and gets a cached material with no gray
  // keyword.
  if (!alphaTex && !mask && !mainTex && !selfMaskTex && gray == -1 && !isSDF) return nullptr;
  static const int alphaTexId = Shader::PropertyToID("_AlphaTex");
  static const int mainTexId = Shader::PropertyToID("_MainTex");
  auto& managed = TheCache().managed;
  MaterialKey key = MakeMaterialKey(alphaTex, mask, mainTex, gray, isSDF, selfMaskTex);
  auto found = managed.find(key);
  // An entry whose material was destroyed elsewhere is made anew; its users keep their registrations.
  if (found != managed.end() && found->second->mat) {
    found->second->children.emplace_back(&o);
    return found->second;
  }
  // Copied from the default as it is now; setting another default later does not alter entries
  // already cached.
  auto mat = Make<Material>(isSDF ? DefaultSDFGraphicMaterial() : DefaultGraphicMaterial());
  mat->SetName(std::string(kSharedPrefix) + key);
  if (alphaTex) {
    mat->EnableKeyword("_ALPHASPLIT");
    mat->SetTexture(alphaTexId, alphaTex);
  }
  if (mask) mat->EnableKeyword("_MASK");
  if (mainTex) mat->SetTexture(mainTexId, mainTex);
  if (gray == 2) {
    mat->EnableKeyword("_GRAY2");
  } else if (gray == 1) {
    mat->EnableKeyword("_GRAY");
  }
  if (selfMaskTex) {
    mat->EnableKeyword("_SELF_MASK");
    mat->SetTexture("_SelfMask", selfMaskTex);
  }
  if (found != managed.end()) {
    // The material is replaced inside the existing entry, so that everyone holding this data sees
    // the new one.
    found->second->mat = mat;
    found->second->children.emplace_back(&o);
    return found->second;
  }
  // The key is copied into the entry before the next line moves it into the map; the order
  // matters.
  auto data = std::make_shared<GUIMaterialData>(GUIMaterialData{key, mat, {Ref<SceneObject>(&o)}});
  managed.emplace(std::move(key), data);
  return data;
}

void TEffectUtils::ClearMaterial(SceneObject& o, const std::shared_ptr<GUIMaterialData>& matData) {
  if (!matData || matData->id.empty()) return;
  auto& managed = TheCache().managed;
  const auto found = managed.find(matData->id);
  if (found == managed.end()) return;
  auto& children = matData->children;
  // Removes a single registration: with users a, b, a, releasing a leaves b, a and the material
  // stays.
  const auto at = std::find_if(children.begin(), children.end(),
                               [&](const Ref<SceneObject>& child) { return child.get() == &o; });
  if (at != children.end()) children.erase(at);
  // A user destroyed without releasing can never release; it keeps nothing alive.
  std::erase_if(children, [](const Ref<SceneObject>& child) { return !child; });
  if (!found->second->children.empty()) return;
  if (found->second->mat) Destroy(found->second->mat.get());
  // Others may still hold this data after it leaves the cache, and they must find no material in
  // it.
  found->second->mat = nullptr;
  managed.erase(found);
}

void TEffectUtils::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end,
                                        float x, float y) {
  // Out-of-range bounds are cut to the list, and an end before the start gives an empty range.
  start = std::clamp(start, 0, static_cast<int>(verts.size()));
  end = std::clamp(end, start, static_cast<int>(verts.size()));
  verts.reserve(verts.size() + static_cast<std::size_t>(end - start));
  for (int i = start; i < end; ++i) {
    // The untouched vertex goes to the back and its old slot becomes the shadow. Later triangles
    // draw over earlier ones, so the shadow ends up underneath.
    verts.push_back(verts[i]);
    UIVertex& shadow = verts[i];
    shadow.position.x += x;
    shadow.position.y += y;
    shadow.normal = Vector3(0);
    // Integer division: 128 * 128 / 255 gives 64, while 10 * 20 / 255 gives 0 and is raised to 1
    // below.
    const int alpha = color.a * shadow.color.a / 255;
    shadow.color = {color.r, color.g, color.b, static_cast<std::uint8_t>(std::max(1, alpha))};
  }
}

void TEffectUtils::ApplyShadow(const SceneObject& to, VertexHelper& vh, const Color& color, float x,
                               float y) {
  if (!to.activeSelf()) return;
  Stream stream(vh);
  ApplyShadowZeroAlloc(*stream, Color32::From(color), 0, static_cast<int>((*stream).size()), x, y);
}

void TEffectUtils::ApplyOutLine(const SceneObject& to, VertexHelper& vh, const Color& color, float x, float) {
  if (!to.activeSelf()) return;
  Stream stream(vh);
  auto& verts = *stream;
  const int n = static_cast<int>(verts.size());
  const int rings = x >= 1 ? static_cast<int>(std::min(x, 1e4f)) : 0;  // A width below 1 reserves nothing.
  if (rings == 0) return;
  // Enough for the originals and eight copies per ring: 6 vertices and 2 rings need 6 * 17 = 102
  // places, and 108 are reserved.
  verts.reserve(static_cast<std::size_t>(n) * rings * 9);
  const Color32 color32 = Color32::From(color);
  int start = 0;
  for (int k = 1; k <= rings; ++k) {
    const auto d = static_cast<float>(k);
    const Vector2 offsets[] = {{d, d}, {d, -d}, {-d, d}, {-d, -d}, {-d, 0}, {0, -d}, {d, 0}, {0, d}};
    for (const Vector2& offset : offsets) {
      // Each pass turns the current originals into a shadow and puts fresh ones behind the list,
      // which is why the window moves on by n. With n = 6 the originals go from 0..5 to 6..11, and
      // after the last pass they are the final six, drawn on top.
      ApplyShadowZeroAlloc(verts, color32, start, start + n, offset.x, offset.y);
      start += n;
    }
  }
}

void TEffectUtils::ApplyGradientColor(const SceneObject& to, VertexHelper& vh, const Color& color1,
                                      const Color& color2) {
  if (!to.activeSelf()) return;
  Stream stream(vh);
  float bottom = kFar, top = -kFar;
  for (const UIVertex& vertex : *stream) {
    bottom = std::min(bottom, vertex.position.y);
    top = std::max(top, vertex.position.y);
  }
  const float height = top - bottom;
  for (UIVertex& vertex : *stream) {
    const float t = height > 0 ? (vertex.position.y - bottom) / height : 1;
    // Replaces the vertex colour, alpha included. Between y = 0 and y = 40, a vertex at 10 has t =
    // 0.25 and lies a quarter of the way from color2 to color1.
    vertex.color = Color32::From(LerpUnclamped(color2, color1, t));
  }
}

void TEffectUtils::ApplyPicMask(const SceneObject& to, VertexHelper& vh) {
  if (!to.activeSelf()) return;
  Stream stream(vh);
  const Rect box = GetRect(*stream);
  for (UIVertex& vertex : *stream) {
    // With a box starting at -20 and 80 wide, x = 20 maps to 0.5.
    vertex.uv1 = {box.width > 0 ? (vertex.position.x - box.x) / box.width : 0,
                  box.height > 0 ? (vertex.position.y - box.y) / box.height : 0};
  }
}

Rect TEffectUtils::GetRect(const std::vector<UIVertex>& stream) {
  Vector2 min(kFar), max(-kFar);
  for (const UIVertex& vertex : stream) {
    min = glm::min(min, Vector2(vertex.position));
    max = glm::max(max, Vector2(vertex.position));
  }
  return Rect::FromCorners(min, max);
}

void TEffectUtils::AddFlipLR(const RectTransform& to, VertexHelper& vh) {
  if (!to.object().activeSelf()) return;
  // Pivot times width is the distance from the rectangle's left edge to its pivot, the offset that
  // Flip needs to squeeze towards that edge.
  Flip(vh, to.pivot().x * to.rect().width, 0);
}

void TEffectUtils::AddFlipBT(const RectTransform& to, VertexHelper& vh) {
  if (!to.object().activeSelf()) return;
  Flip(vh, to.pivot().y * to.rect().height, 1);
}

}  // namespace wolf
