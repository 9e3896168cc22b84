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
  const auto encode = [](const Texture& self) { return self.bitmap_.EncodePng(); };
  const auto decode = [](Texture& self, const Bytes& image) {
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
      .Method("EncodePng", encode);
}

Bitmap& Texture::EditBitmap() {
  ++revision_;
  return bitmap_;
}

bool Texture::LoadImage(ByteView pngOrJpeg) {
  auto decoded = Bitmap::Decode(pngOrJpeg);
  if (decoded) EditBitmap() = std::move(*decoded);
  return decoded.has_value();
}

void Sprite::Describe(TypeBuilder<Sprite, Asset>& type) {
  constexpr unsigned kFixed = kAuthored | kScript | kReadOnly;
  type.Constructor<Texture&>()
      .Field("texture", &Sprite::texture, kFixed)
      .Field("alphaTexture", &Sprite::alphaTexture, kFixed)
      .Field("rect", &Sprite::rect, kFixed)
      .Field("pivot", &Sprite::pivot, kFixed)
      .Field("border", &Sprite::border, kFixed)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit, kFixed);
}

Sprite::Sprite(Texture& whole) : texture(&whole) { Sprite::OnLoaded(); }

void Sprite::OnLoaded() {
  if (rect != Rect() || !texture) return;
  rect = Rect::FromCorners({}, Vector2(texture->width(), texture->height()));
  pivot = rect.center();
}

Rect Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  const Vector2 size(texture->width(), texture->height());
  return Rect::FromCorners(rect.min() / size, rect.max() / size);
}

}  // namespace wolf
