/*
 * Draws sprites on the shared kit materials, loads them by name and rounds their corners. A name
 * set on a TImage becomes the current request and disables the component; the loader's callback
 * compares its name with that request before it installs the sprite, enables the component and
 * applies the layout asked for meanwhile. The reference is given back when the name changes or the
 * image is destroyed. Mesh building goes down the class chain, and masks and mirrors then rework
 * the vertices.
 */
#include "ui_kit/graphics/kit_images.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/assets/loader.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {
namespace {

const RegisterTypes<TXImage, TImage, TCircleCornerImage> kTypes;
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void TXImage::Describe(TypeBuilder<TXImage, Image>& type) {
  type.Property(
          "alphaTex", [](const TXImage& self) { return Ref<Texture>(self.alphaTex()); },
          [](TXImage& self, Ref<Texture> value) { self.SetAlphaTex(value); }, kBoth)
      .Field("selfMask", &TXImage::selfMask, kAuthored)
      .Field("flipLR", &TXImage::flipLR, kBoth)
      .Field("flipBT", &TXImage::flipBT, kBoth)
      .Method("ChangeGray", &TXImage::ChangeGray)
      .Method("SetSprite", [](TXImage& self, Ref<Sprite> sprite) { self.SetSprite(sprite); });
}

void TXImage::SetSprite(Sprite* sprite) {
  Image::SetSprite(sprite);
  // A null sprite clears the split-alpha texture too, so the old sprite's alpha does not stay
  // behind.
  SetAlphaTex(sprite ? sprite->alphaTexture.get() : nullptr);
}

void TXImage::Wake() {
  ctrl.ChangeSelfMask(selfMask.get());
  // Written straight to the field, because WakeAlphaTex passes it to the controller just after.
  // Without a sprite the alpha texture set earlier is kept.
  if (sprite()) _alphaTex = sprite()->alphaTexture;
  WakeAlphaTex();
}

void TXImage::OnPopulateMesh(VertexHelper& vertices) {
  Image::OnPopulateMesh(vertices);
  if (selfMask) TEffectUtils::ApplyPicMask(object(), vertices);
  if (flipLR) TEffectUtils::AddFlipLR(rectTransform(), vertices);
  if (flipBT) TEffectUtils::AddFlipBT(rectTransform(), vertices);
}

void TImage::Describe(TypeBuilder<TImage, TXImage>& type) {
  type.Property("spriteName", &TImage::spriteName, &TImage::SetSpriteName, kBoth | kNilClears)
      .Method("SetNativeSize", &TImage::SetNativeSize)
      .Method("SetPivot", &TImage::SetPivot)
      .Method("SetRatioSize", &TImage::SetRatioSize)
      .Function("ClearCache", &TImage::ClearCache);
}

void TImage::SetSpriteName(const std::string& value) {
  // Runs before the equality test, so setting the name already held still enables the component.
  SetEnabled(!value.empty());
  if (value == _spriteName) return;
  isDynamic = true;
  _spriteName = value;
  // The old request is given up before the new one starts. A load still pending for it finds
  // another name in curUsing_ and is dropped.
  UnLoad();
  if (!value.empty()) Load(value);
}

void TImage::UnLoad() {
  if (!curUsing_) return;
  Loader::UnLoadAssetWithName(*curUsing_);
  curUsing_.reset();
}

void TImage::Load(const std::string& name) {
  // Recorded before LoadAsset, so a callback that runs at once already finds its name current.
  curUsing_ = name;
  SetEnabled(false);
  Ref<TImage> self(this);
  Loader::LoadAsset(
      name,
      [self, name](Object* loaded) {
        if (self) self->Loaded(name, loaded);
      },
      [self, name] {
        Log::Info("!!!!");
        // Only the current request's failure counts. The record is emptied without UnLoad, so no
        // reference is given back for a sprite that never came.
        if (!self || self->curUsing_ != name) return;
        self->curUsing_.reset();
        Log::Error("Could not find the sprite " + self->_spriteName);
      },
      &TypeOf<Sprite>());
}

void TImage::Loaded(const std::string& name, Object* loaded) {
  // A newer name owns the image, or the name was cleared and its reference already given back.
  if (curUsing_ != name) return;
  if (!object().isAlive()) return UnLoad();
  auto* sprite = Cast<Sprite>(loaded);
  // A null result passes and clears the sprite; an object of another type throws before the old
  // sprite is touched.
  if (loaded && !sprite) throw Error("\"" + name + "\" is no sprite");
  SetSprite(sprite);
  // Must precede the layout calls below: while the component is disabled they only record their
  // request.
  SetEnabled(true);
  if (checkNativeSize) SetNativeSize();
  if (checkPivot) SetPivot();
  if (checkRatioSize) SetRatioSize(crsWidth, crsHeight);
}

void TImage::SetNativeSize() {
  if (enabled()) {
    TXImage::SetNativeSize();
  } else {
    checkNativeSize = true;
  }
}

void TImage::SetPivot() {
  if (!enabled()) {
    checkPivot = true;
    return;
  }
  const Sprite* active = sprite();
  if (!active || active->rect.width <= 0 || active->rect.height <= 0) return;
  // The sprite's pivot is in its rectangle's units and the transform's is a fraction: pivot (50,
  // 0) in a 100 x 50 sprite gives (0.5, 0).
  rectTransform().SetPivot({active->pivot.x / active->rect.width, active->pivot.y / active->rect.height});
}

void TImage::SetRatioSize(float width, float height) {
  if (!enabled()) {
    crsWidth = width;
    crsHeight = height;
    checkRatioSize = true;
    return;
  }
  const Sprite* active = sprite();
  if (!active || active->rect.width <= 0 || active->rect.height <= 0) {
    rectTransform().SetSize({width, height});
    return;
  }
  // The smaller ratio makes both sides fit: a 100 x 100 sprite in a 200 x 100 box gets scale 1 and
  // stays 100 x 100.
  const float scale = std::min(width / active->rect.width, height / active->rect.height);
  rectTransform().SetSize(active->rect.size() * scale);
}

void TImage::OnDestroy() {
  TXImage::OnDestroy();
  UnLoad();
}

void TImage::OnPopulateMesh(VertexHelper& vertices) {
  if (isDynamic && !sprite()) {
    vertices.Clear();
    return;
  }
  TXImage::OnPopulateMesh(vertices);
}

void TCircleCornerImage::Describe(TypeBuilder<TCircleCornerImage, TImage>& type) {
  type.Field("smoothDelta", &TCircleCornerImage::smoothDelta, kBoth)
      .Field("radius", &TCircleCornerImage::radius, kBoth);
}

// Vertex 0 is the centre; the rim follows counterclockwise from the bottom right arc, and the
// edges between arcs need no vertices of their own.
void TCircleCornerImage::OnPopulateMesh(VertexHelper& vertices) {
  const Sprite* active = activeSprite();
  if (!active) return TImage::OnPopulateMesh(vertices);
  // Sprites carry no padding, so the drawing box is the pixel-adjusted rectangle.
  const Rect box = GetPixelAdjustedRect();
  const float x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
  const Rect uv = active->uv();
  const float tx0 = uv.x, ty0 = uv.y, tx1 = uv.x + uv.width, ty1 = uv.y + uv.height;
  const Color32 tint = Color32::From(color());
  // Maps a point of the box to the sprite's part of the texture. A box without width or height
  // takes the lower edge instead of dividing by zero.
  const auto texel = [&](float x, float y) {
    return Vector2(x1 > x0 ? tx0 + (x - x0) / (x1 - x0) * (tx1 - tx0) : tx0,
                   y1 > y0 ? ty0 + (y - y0) / (y1 - y0) * (ty1 - ty0) : ty0);
  };
  vertices.Clear();
  const Vector2 centre((x0 + x1) / 2, (y0 + y1) / 2);
  vertices.AddVert(Vector3(centre, 0), tint, texel(centre.x, centre.y));
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  // Up to half the shorter side, where the arcs meet; a larger one would cross them into a star.
  const float r = std::clamp(radius, 0.0f, std::max(std::min(x1 - x0, y1 - y0) / 2, 0.0f));
  const std::array<std::pair<Vector2, float>, 4> arcs{{{{x1 - r, y0 + r}, -kQuarter},
                                                       {{x1 - r, y1 - r}, 0},
                                                       {{x0 + r, y1 - r}, kQuarter},
                                                       {{x0 + r, y0 + r}, 2 * kQuarter}}};
  // smoothDelta 0 gives an infinite step: each arc is its end point alone.
  const float step = smoothDelta == 0 ? kQuarter : std::max(1.0f / static_cast<float>(smoothDelta), 0.01f);
  for (const auto& [center, start] : arcs) {
    float c = 0;
    do {
      // The last step is cut to the quarter turn, which also ends the loop. With smoothDelta 4 the
      // step is 0.25, so an arc gets seven points, the last at about 1.571.
      c = std::min(c + step, kQuarter);
      const Vector2 at = center + r * Vector2(std::cos(start + c), std::sin(start + c));
      vertices.AddVert(Vector3(at, 0), tint, texel(at.x, at.y));
    } while (c < kQuarter);
  }
  const int n = vertices.currentVertCount();
  for (int i = 1; i <= n - 2; ++i) vertices.AddTriangle(0, i + 1, i);
  // Closes the fan from the last rim vertex to the first, wound like the triangles before it.
  vertices.AddTriangle(0, 1, n - 1);
}

}  // namespace wolf
