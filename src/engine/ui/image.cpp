/*
 * Turns UI images into triangles and answers the layout system's questions about their size. A
 * setter stores its value and marks the graphic dirty; when the mesh is rebuilt, OnPopulateMesh
 * clears the helper and sends the active sprite to the builder for its type. The builders share
 * AddQuad for rectangles, while radial fills cut the rectangle with Exit and place texture
 * coordinates with Remap. The override sprite, when set, takes the place of the ordinary one in
 * drawing and in sizes. RawImage draws one quad of a plain texture instead of a sprite.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <numbers>

#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"

namespace wolf {
namespace {

// A namespace-scope constant, so the types are registered during static initialisation, without a
// call from elsewhere.
const RegisterTypes<ImageType, FillMethod, Image, RawImage> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

// Maps a point of `from` to the same place in `to`.
Vector2 Remap(Vector2 point, const Rect& from, const Rect& to) {
  // The point becomes a fraction of `from` per axis. With `from` at x 10 and width 100, x 60 gives
  // 0.5, which in a `to` at 0.25 with width 0.5 lands on 0.5.
  const Vector2 t{SafeDivide(point.x - from.x, from.width), SafeDivide(point.y - from.y, from.height)};
  return to.min() + t * to.size();
}

void AddQuad(VertexHelper& vertices, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  // Empty or inverted rectangles add nothing, so callers can pass zero-wide border cells or a
  // zero-sized image without testing first. Only positions are tested, not texture coordinates.
  if (max.x <= min.x || max.y <= min.y) return;
  // Indices count from what the helper already holds, which lets the sliced and tiled builders
  // append many quads to one mesh.
  const int start = vertices.currentVertCount();
  vertices.AddVert({min.x, min.y, 0}, color, uvMin);
  vertices.AddVert({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
  vertices.AddVert({max.x, max.y, 0}, color, uvMax);
  vertices.AddVert({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
  // Both triangles run clockwise with y up: bottom-left, top-left, top-right, then top-right,
  // bottom-right, bottom-left. The fan in Filled keeps the same winding.
  vertices.AddTriangle(start, start + 1, start + 2);
  vertices.AddTriangle(start + 2, start + 3, start);
}

// Where a ray from `center`, which lies in `rect` or on its edge, leaves it.
Vector2 Exit(const Rect& rect, Vector2 center, float radians) {
  // The ray meets one vertical and one horizontal side ahead of it, and the nearer is where it
  // leaves. In a 100 by 50 rectangle at the origin, from (50, 25) at 45 degrees, x needs 70.7 and
  // y needs 35.4, so the exit is (75, 50).
  const Vector2 direction{std::cos(radians), std::sin(radians)};
  float t = INFINITY;
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to an axis does not reach that axis's sides. The tolerance also catches the
    // tiny rest that cos leaves at 90 degrees, which would otherwise be divided by.
    if (std::abs(direction[axis]) < 1e-6f) continue;
    const float bound = direction[axis] > 0 ? rect.max()[axis] : rect.min()[axis];
    t = std::min(t, (bound - center[axis]) / direction[axis]);
  }
  // Rounding can make the distance slightly negative when `center` lies on an edge and the ray
  // points outwards; the result is then `center` itself.
  return center + direction * std::max(t, 0.0f);
}

}  // namespace

void Describe(EnumBuilder<ImageType>& type) {
  type.Script()
      .Value("Simple", ImageType::kSimple)
      .Value("Sliced", ImageType::kSliced)
      .Value("Tiled", ImageType::kTiled)
      .Value("Filled", ImageType::kFilled);
}

void Describe(EnumBuilder<FillMethod>& type) {
  type.Script()
      .Value("Horizontal", FillMethod::kHorizontal)
      .Value("Vertical", FillMethod::kVertical)
      .Value("Radial90", FillMethod::kRadial90)
      .Value("Radial180", FillMethod::kRadial180)
      .Value("Radial360", FillMethod::kRadial360);
}

void Image::Describe(TypeBuilder<Image, Graphic>& type) {
  // The sprite goes through lambdas because the accessors use raw pointers while the property
  // holds a Ref. Writes still pass through the virtual SetSprite, so a subclass's override sees
  // them.
  type.Property(
          "sprite", [](const Image& self) { return Ref<Sprite>(self.sprite()); },
          [](Image& self, Ref<Sprite> sprite) { self.SetSprite(sprite); }, kBoth)
      .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite)
      .Property("type", &Image::type, &Image::SetType, kBoth)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect, kBoth)
      .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter, kBoth)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod, kBoth)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, kBoth)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise, kBoth)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin, kBoth)
      .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                &Image::SetPixelsPerUnitMultiplier, kBoth)
      .Property("pixelsPerUnit", &Image::pixelsPerUnit)
      .Property("hasBorder", &Image::hasBorder)
      .Property("preferredWidth", &Image::preferredWidth)
      .Property("preferredHeight", &Image::preferredHeight)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(Sprite* sprite) {
  // Setting the same sprite again costs no rebuild. A different one can change the texture and the
  // preferred size as well as the vertices, hence SetAllDirty and not just the vertex flag that
  // Set uses.
  if (sprite_.get() == sprite) return;
  sprite_ = sprite;
  SetAllDirty();
}

// Null removes the override, and activeSprite falls back to the ordinary sprite, which is kept
// untouched meanwhile.
void Image::SetOverrideSprite(Sprite* sprite) {
  if (overrideSprite_.get() == sprite) return;
  overrideSprite_ = sprite;
  SetAllDirty();
}

Texture* Image::mainTexture() const {
  const Sprite* active = activeSprite();
  // A sprite without a texture is treated like no sprite here, and the base class supplies the
  // texture.
  return active && active->texture ? active->texture.get() : Graphic::mainTexture();
}

// Callers divide sprite pixels by this to get sizes in the image's space. A sprite of 200 pixels
// per unit on a canvas with reference 100 and multiplier 1 gives 2, so 64 pixels cover 32 units.
// Without a canvas or a sprite, 100 stands in for the respective value.
float Image::pixelsPerUnit() const {
  const Sprite* active = activeSprite();
  const Canvas* found = canvas();
  const float reference = found ? found->referencePixelsPerUnit : 100.0f;
  const float ppu = active ? active->pixelsPerUnit : 100.0f;
  // The lower bound keeps the result positive, because sizes, borders and tiles are all divided by
  // it.
  return std::max(SafeDivide(ppu, reference) * ppuMultiplier_, 1e-4f);
}

bool Image::hasBorder() const {
  const Sprite* active = activeSprite();
  // One positive side is enough. OnPopulateMesh uses this to choose between nine cells and a
  // single quad.
  return active &&
         (active->border.x > 0 || active->border.y > 0 || active->border.z > 0 || active->border.w > 0);
}

void Image::SetNativeSize() {
  const Sprite* active = activeSprite();
  if (!active) return;
  RectTransform& rect = rectTransform();
  // With both anchors on one point, the size delta is the whole size; with stretched anchors it
  // would be added to the parent's extent. A 128 by 64 sprite at 2 pixels per unit becomes 64 by
  // 32.
  rect.SetAnchorMax(rect.anchorMin());
  rect.SetSizeDelta(active->rect.size() / pixelsPerUnit());
  SetAllDirty();
}

float Image::preferredWidth() const {
  const Sprite* active = activeSprite();
  if (!active) return 0;
  // Sliced and tiled images can fill any size with their middle, so they ask for no more than
  // their two borders. Borders of 12 and 8 pixels at 2 pixels per unit make 10.
  if (type_ == ImageType::kSliced || type_ == ImageType::kTiled)
    return (active->border.x + active->border.z) / pixelsPerUnit();
  return active->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  const Sprite* active = activeSprite();
  if (!active) return 0;
  if (type_ == ImageType::kSliced || type_ == ImageType::kTiled)
    return (active->border.y + active->border.w) / pixelsPerUnit();
  return active->rect.height / pixelsPerUnit();
}

// Shrinks one side of the pixel-adjusted rectangle until it has the sprite's aspect; neither side
// grows. Used by Simple and Filled, while Sliced and Tiled cover the full rectangle.
Rect Image::DrawingRect() const {
  Rect r = GetPixelAdjustedRect();
  const Sprite* active = activeSprite();
  // The height tests protect the two ratios below from division by zero.
  if (!preserveAspect_ || !active || active->rect.height <= 0 || r.height <= 0) return r;
  const float spriteRatio = active->rect.width / active->rect.height;
  const Vector2 pivot = rectTransform().pivot();
  // A sprite relatively wider than the rectangle is limited by width. A 200 by 100 sprite in a 100
  // by 100 rectangle gets height 50, and with pivot 0.5 the freed 50 is split, moving y up by 25.
  if (spriteRatio > r.width / r.height) {
    const float height = r.width / spriteRatio;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  } else {
    // The mirrored case: a 100 by 200 sprite in the same rectangle gets width 50, and the pivot
    // shares out the free width.
    const float width = r.height * spriteRatio;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  // The builders below dereference activeSprite without a test, so this check has to stay ahead of
  // them.
  if (!activeSprite()) return Graphic::OnPopulateMesh(vertices);
  switch (type_) {
    case ImageType::kSimple:
      return Simple(vertices);
    case ImageType::kSliced:
      // Without a border there are no cells to separate. Falling back to Simple also means that
      // preserveAspect takes effect.
      return hasBorder() ? Sliced(vertices) : Simple(vertices);
    case ImageType::kTiled:
      return Tiled(vertices);
    case ImageType::kFilled:
      return Filled(vertices);
  }
}

void Image::Simple(VertexHelper& vertices) const {
  const Rect r = DrawingRect();
  const Rect uv = activeSprite()->uv();
  AddQuad(vertices, r.min(), r.max(), uv.min(), uv.max(), Color32::From(color()));
}

// Draws a three by three grid: corners keep their size, edges stretch along one direction and the
// middle along both.
void Image::Sliced(VertexHelper& vertices) const {
  const Sprite& sprite = *activeSprite();
  const Rect r = GetPixelAdjustedRect();
  const Rect uv = sprite.uv();
  const Vector4 border = sprite.border;  // Left, bottom, right, top, in pixels.
  Vector2 low = Vector2(border.x, border.y) / pixelsPerUnit();
  Vector2 high = Vector2(border.z, border.w) / pixelsPerUnit();
  for (int axis = 0; axis < 2; ++axis) {  // Borders wider than the rectangle shrink together.
    const float both = low[axis] + high[axis];
    // Each axis is handled separately. Borders of 30 and 10 on a width of 20 are scaled by 0.5 to
    // 15 and 5, so the grid lines meet without crossing. The test for a positive sum prevents a
    // division by zero.
    if (both > r.size()[axis] && both > 0) {
      const float scale = r.size()[axis] / both;
      low[axis] *= scale;
      high[axis] *= scale;
    }
  }
  // The size of one texture pixel in texture coordinates. Without a texture it is zero, and the
  // inner texture lines fall onto the outer ones.
  const Vector2 texel = sprite.texture ? Vector2(1.0f / static_cast<float>(sprite.texture->width()),
                                                 1.0f / static_cast<float>(sprite.texture->height()))
                                       : Vector2(0);
  // Grid lines in the image's space. From x 0 with width 100, a low border of 10 and a high one of
  // 20 give 0, 10, 80 and 100.
  const float xs[4] = {r.x, r.x + low.x, r.x + r.width - high.x, r.x + r.width};
  const float ys[4] = {r.y, r.y + low.y, r.y + r.height - high.y, r.y + r.height};
  // The matching lines in the texture use the unshrunk border, so narrowed corners show their
  // whole picture squeezed, not cropped. A border of 16 pixels on a 128-pixel texture is 0.125.
  const float us[4] = {uv.x, uv.x + border.x * texel.x, uv.x + uv.width - border.z * texel.x,
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + border.y * texel.y, uv.y + uv.height - border.w * texel.y,
                       uv.y + uv.height};
  const Color32 color = Color32::From(this->color());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // Leaves a frame with a hole in the middle when fillCenter is off.
      if (x == 1 && y == 1 && !fillCenter_) continue;
      AddQuad(vertices, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
              color);
    }
  }
}

// Repeats the whole sprite from the bottom-left corner, row by row. The border plays no part in
// the drawing.
void Image::Tiled(VertexHelper& vertices) const {
  const Sprite& sprite = *activeSprite();
  const Rect r = GetPixelAdjustedRect();
  const Rect uv = sprite.uv();
  const Vector2 tile = sprite.rect.size() / pixelsPerUnit();
  if (tile.x <= 0 || tile.y <= 0) return;
  // Past this many tiles the sprite is stretched in place of being repeated.
  constexpr float kMaxTiles = 16384;
  const Color32 color = Color32::From(this->color());
  // The count is taken before any quad is added. A 1000 by 1000 area with 10 by 10 tiles needs
  // 10000 and is tiled; with 5 by 5 tiles it would need 40000 and is drawn by Simple.
  if (std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y) > kMaxTiles) return Simple(vertices);
  for (float y = r.y; y < r.y + r.height; y += tile.y) {
    for (float x = r.x; x < r.x + r.width; x += tile.x) {
      const Vector2 max{std::min(x + tile.x, r.x + r.width), std::min(y + tile.y, r.y + r.height)};
      // On a width of 25 with tiles of 10, the third tile runs from 20 to 25, so `part` is 0.5 and
      // the left half of the sprite is used.
      const Vector2 part = (max - Vector2(x, y)) / tile;  // The last tiles are cut, not squeezed.
      AddQuad(vertices, {x, y}, max, uv.min(), uv.min() + uv.size() * part, color);
    }
  }
}

void Image::Filled(VertexHelper& vertices) const {
  // The mesh is already cleared at this point, so an empty fill draws nothing.
  if (fillAmount_ <= 0) return;
  const Rect r = DrawingRect();
  const Rect uv = activeSprite()->uv();
  const Color32 color = Color32::From(this->color());
  if (fillMethod_ == FillMethod::kHorizontal || fillMethod_ == FillMethod::kVertical) {
    const int axis = fillMethod_ == FillMethod::kHorizontal ? 0 : 1;
    Vector2 min = r.min(), max = r.max(), uvMin = uv.min(), uvMax = uv.max();
    // Origin 1 keeps the far end and moves the near one; any other value fills from the near end.
    // Positions and texture coordinates are cut by the same fraction, so the picture is revealed,
    // not squeezed. A width of 200 from x 0 at amount 0.25 covers 150 to 200 and the last quarter
    // of the texture.
    if (fillOrigin_ == 1) {
      min[axis] = max[axis] - r.size()[axis] * fillAmount_;
      uvMin[axis] = uvMax[axis] - uv.size()[axis] * fillAmount_;
    } else {
      max[axis] = min[axis] + r.size()[axis] * fillAmount_;
      uvMax[axis] = uvMin[axis] + uv.size()[axis] * fillAmount_;
    }
    return AddQuad(vertices, min, max, uvMin, uvMax, color);
  }
  // A complete radial fill is the plain rectangle, so the wedge code below deals with amounts
  // strictly between 0 and 1.
  if (fillAmount_ >= 1) return AddQuad(vertices, r.min(), r.max(), uv.min(), uv.max(), color);
  // The filled part is the rectangle cut by a wedge round `center`: from `low` to `high` degrees,
  // counter-clockwise from +x.
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  Vector2 center;
  float start;  // Where the fill begins; clockwise fills run towards lower angles.
  float span;
  if (fillMethod_ == FillMethod::kRadial90) {
    const Vector2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    // The lowest angle of the quarter turn that faces into the rectangle from each corner:
    // bottom-left looks along 0 to 90, top-left along 270 to 360. A clockwise fill begins at the
    // upper end.
    const float lows[4] = {0, 270, 180, 90};
    center = corners[origin];
    span = 90;
    start = lows[origin] + (fillClockwise_ ? span : 0);
  } else if (fillMethod_ == FillMethod::kRadial180) {
    const Vector2 edges[4] = {{r.center().x, r.y},
                              {r.x, r.center().y},
                              {r.center().x, r.y + r.height},
                              {r.x + r.width, r.center().y}};
    // The same for half turns from the middle of an edge: the bottom edge looks along 0 to 180,
    // the left one along -90 to 90.
    const float lows[4] = {0, -90, 180, 90};
    center = edges[origin];
    span = 180;
    start = lows[origin] + (fillClockwise_ ? span : 0);
  } else {
    // A full turn starts towards the chosen side in both directions, so no span is added for
    // clockwise fills.
    const float sides[4] = {270, 0, 90, 180};
    center = r.center();
    span = 360;
    start = sides[origin];
  }
  const float swept = span * fillAmount_;
  // Either direction becomes one rising interval, so what follows handles a single case. A
  // full-turn fill from the top, clockwise at 0.25, starts at 90, sweeps 90 and covers 0 to 90.
  const float from = fillClockwise_ ? start - swept : start;
  const float to = from + swept;
  std::vector<Vector2> outline{Exit(r, center, glm::radians(from))};
  const Vector2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  std::vector<std::pair<float, Vector2>> inside;
  for (const Vector2& corner : corners) {
    const Vector2 offset = corner - center;
    // In a quarter-turn fill the centre is itself a corner. It has no direction from itself, and
    // the fan already contains it as its hub.
    if (glm::length(offset) < 1e-5f) continue;
    // Whole turns bring the angle into the range above `from` up to `from` + 360, where it can be
    // compared with `to`. With `from` at 270, a corner at -45 becomes 315. A corner exactly at
    // `from` moves a full turn on and is left out, since Exit already supplies that point.
    float angle = glm::degrees(std::atan2(offset.y, offset.x));
    while (angle <= from) angle += 360;
    while (angle > from + 360) angle -= 360;
    if (angle < to) inside.emplace_back(angle, corner);
  }
  // The array starts at the bottom-left, but the wedge may start anywhere. Without sorting, the
  // outline could double back and the fan's triangles overlap.
  std::sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [angle, corner] : inside) outline.push_back(corner);
  outline.push_back(Exit(r, center, glm::radians(to)));
  const int first = vertices.currentVertCount();
  // The centre is the hub of a fan, followed by the outline points. In a 100 by 100 rectangle, a
  // wedge from 0 to 90 degrees has the outline (100, 50), (100, 100), (50, 100) and makes two
  // triangles.
  vertices.AddVert({center, 0}, color, Remap(center, r, uv));
  for (const Vector2& point : outline) vertices.AddVert({point, 0}, color, Remap(point, r, uv));
  // The outline runs counter-clockwise, so its later point is named first to get AddQuad's
  // clockwise winding.
  for (int i = 1; i < static_cast<int>(outline.size()); ++i)
    vertices.AddTriangle(first, first + i + 1, first + i);
}

void RawImage::Describe(TypeBuilder<RawImage, Graphic>& type) {
  type.Property(
          "texture", [](const RawImage& self) { return Ref<Texture>(self.texture()); },
          [](RawImage& self, Ref<Texture> texture) { self.SetTexture(texture); }, kBoth)
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect, kBoth)
      .Method("SetNativeSize", &RawImage::SetNativeSize);
}

void RawImage::SetTexture(Texture* texture) {
  if (texture_.get() == texture) return;
  texture_ = texture;
  SetAllDirty();
}

void RawImage::SetUvRect(Rect rect) {
  // The exchange stores the new rectangle and returns the old one for the comparison, so an
  // unchanged value causes no rebuild.
  if (std::exchange(uvRect_, rect) != rect) SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  // Measures the texture that is drawn, including the base class's when none is set. The part
  // shown counts: a 256-pixel texture with a uvRect width of 0.5 becomes 128 wide. Pixels are used
  // as units, without the canvas scaling that Image applies.
  const Texture* texture = mainTexture();
  RectTransform& rect = rectTransform();
  rect.SetAnchorMax(rect.anchorMin());
  rect.SetSizeDelta({static_cast<float>(texture->width()) * uvRect_.width,
                     static_cast<float>(texture->height()) * uvRect_.height});
}

Texture* RawImage::mainTexture() const { return texture_ ? texture_.get() : Graphic::mainTexture(); }

float RawImage::preferredWidth() const {
  // Without a texture of its own the image asks for no space, although mainTexture still returns
  // the base class's.
  return texture_ ? static_cast<float>(texture_->width()) * uvRect_.width : 0;
}

float RawImage::preferredHeight() const {
  return texture_ ? static_cast<float>(texture_->height()) * uvRect_.height : 0;
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const Rect r = GetPixelAdjustedRect();
  // uvRect goes through unchanged, so it may reach beyond 0 to 1.
  AddQuad(vertices, r.min(), r.max(), uvRect_.min(), uvRect_.max(), Color32::From(color()));
}

}  // namespace wolf
