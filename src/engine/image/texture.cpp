/*
 * Describes textures and sprites to the type system and implements a texture whose pixels can be
 * dropped and decoded again. While image_ is not empty it holds the file bytes that the pixels
 * came from, and released_ says that those bytes are all that is left. Reads go through bitmap(),
 * which restores the pixels when needed, and changes through EditBitmap(), which gives up the
 * bytes. A sprite keeps its rectangle in texture pixels and derives the fractions from it.
 */
#include "engine/image/texture.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<FilterMode, WrapMode, Texture, Sprite> kTypes{TypeGroup::kEngine};
}

void Describe(EnumBuilder<FilterMode>& type) {
  type.Script().Value("Point", FilterMode::kPoint).Value("Bilinear", FilterMode::kBilinear);
}

void Describe(EnumBuilder<WrapMode>& type) {
  type.Script().Value("Clamp", WrapMode::kClamp).Value("Repeat", WrapMode::kRepeat);
}

void Texture::Describe(TypeBuilder<Texture, Asset>& type) {
  // Encodes the current pixels, so a texture loaded from a JPEG is written as a PNG.
  const auto encode = [](const Texture& self) { return self.bitmap().EncodePng(); };
  const auto decode = [](Texture& self, const Bytes& image) {
    // LoadImage reports failure by its result; as a property setter it has to throw instead.
    if (!self.LoadImage(image)) throw Error("no PNG or JPEG image");
  };
  type.Constructor<int, int>()
      .Property("image", encode, decode, kAuthored)
      .Field("filterMode", &Texture::filterMode, kAuthored | kScript)
      .Field("wrapMode", &Texture::wrapMode, kAuthored | kScript)
      .Property("width", &Texture::width)
      .Property("height", &Texture::height)
      .Method("GetPixel", [](Texture& self, int x, int y) { return self.bitmap().Get(x, y).ToColor(); })
      .Method("SetPixel", [](Texture& self, int x, int y,
                             const Color& color) { self.EditBitmap().Set(x, y, Color32::From(color)); })
      .Method("LoadImage", [](Texture& self, const Bytes& image) { return self.LoadImage(image); })
      .Method("EncodePng", encode)
      .Method("EncodeJpg",
              [](const Texture& self, std::optional<int> quality) {
                return self.bitmap().EncodeJpeg(quality.value_or(90));
              })
      .Method("Reinitialize", &Texture::Reinitialize)
      .Method("Crop", &Texture::Crop)
      .Method("Paste", [](Texture& self, const Texture& source, int x,
                          int y) { self.EditBitmap().Paste(source.bitmap(), x, y); })
      .Method("Fill",
              [](Texture& self, const Color& color) { self.EditBitmap().Fill(Color32::From(color)); });
}

// Const for callers, though it may fill the mutable members. The reference is to the member
// itself, so a later ReleasePixels empties what the caller holds.
const Bitmap& Texture::bitmap() const {
  if (released_) {
    auto decoded = Bitmap::Decode(image_);
    if (!decoded) throw Error("the texture's image no longer decodes");
    bitmap_ = std::move(*decoded);
    // Cleared after success, so a failed decode leaves the texture marked as released.
    released_ = false;
  }
  return bitmap_;
}

// The pixels must be restored before image_ is cleared, since they come from it. An empty image_
// then stops ReleasePixels from dropping the edits. The revision counts calls, not writes: a
// caller that keeps the reference and writes later must call again for the change to be noticed.
Bitmap& Texture::EditBitmap() {
  bitmap();
  image_.clear();
  ++revision_;
  return bitmap_;
}

void Texture::ReleasePixels() const {
  // Without the file bytes the pixels could not be restored.
  if (image_.empty() || released_) return;
  // The empty bitmap is 0 x 0, so the size is noted for width() and height() to answer without
  // decoding.
  releasedWidth_ = bitmap_.width();
  releasedHeight_ = bitmap_.height();
  bitmap_ = Bitmap();
  released_ = true;
}

void Texture::Reinitialize(int width, int height) {
  released_ = false;  // The old pixels go whole: there is nothing to decode.
  EditBitmap() = Bitmap(width, height);
}

// Decodes released pixels if need be. The new texture has no file bytes, so its own pixels cannot
// be released.
Ref<Texture> Texture::Crop(int x, int y, int width, int height) const {
  auto block = Make<Texture>(bitmap().Crop(x, y, width, height));
  block->filterMode = filterMode;
  block->wrapMode = wrapMode;
  return block;
}

bool Texture::LoadImage(ByteView pngOrJpeg) {
  auto decoded = Bitmap::Decode(pngOrJpeg);
  if (!decoded) return false;
  // Keeps EditBitmap from decoding the old image just to have it replaced.
  released_ = false;
  EditBitmap() = std::move(*decoded);
  // This must follow EditBitmap, which clears image_.
  image_.assign(pngOrJpeg.begin(), pngOrJpeg.end());
  return true;
}

void Sprite::Describe(TypeBuilder<Sprite, Asset>& type) {
  // Scripts may read these but not assign them, as the constructor checks the rectangle just once.
  constexpr unsigned kFixed = kAuthored | kScript | kReadOnly;
  type.Constructor<Texture&>()
      .Field("texture", &Sprite::texture, kFixed)
      .Field("alphaTexture", &Sprite::alphaTexture, kFixed)
      .Field("rect", &Sprite::rect, kFixed)
      .Field("pivot", &Sprite::pivot, kFixed)
      .Field("border", &Sprite::border, kFixed)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit, kFixed)
      .Function("Create", [](Texture& texture, const Rect& rect, const Vector2& pivot,
                             std::optional<float> pixelsPerUnit) {
        return Make<Sprite>(texture, rect, pivot, pixelsPerUnit.value_or(100));
      });
}

// The rectangle is still empty here, so OnLoaded sets it to the whole texture.
Sprite::Sprite(Texture& whole) : texture(&whole) { Sprite::OnLoaded(); }

Sprite::Sprite(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture(&texture), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit) {
  // Edges may touch: x = 32 with a width of 32 fits a texture 64 wide.
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= texture.width() &&
                      rect.y + rect.height <= texture.height();
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(rect.width > 0 && rect.height > 0) || !inside)
    throw Error("a sprite of ({}, {}, {}, {}) does not fit a {} x {} texture", rect.x, rect.y, rect.width,
                rect.height, texture.width(), texture.height());
  if (!(pixelsPerUnit > 0)) throw Error("a sprite needs a positive number of pixels per unit");
}

// An empty rectangle stands for the whole texture, and the pivot then moves to its centre,
// whatever it was: a 64 x 32 texture gives (32, 16). The centre serves as a pivot because this
// rectangle starts at the origin.
void Sprite::OnLoaded() {
  if (rect != Rect() || !texture) return;
  rect = Rect::FromCorners({}, Vector2(texture->width(), texture->height()));
  pivot = rect.center();
}

// In a 128 x 64 texture, a rectangle at (32, 16) of 64 x 32 runs from (0.25, 0.25) to (0.75,
// 0.75). Without a texture it is the full unit square.
Rect Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const Vector2 size(texture->width(), texture->height());
  return Rect::FromCorners(rect.min() / size, rect.max() / size);
}

}  // namespace wolf
