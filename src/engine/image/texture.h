#pragma once

#include "engine/image/bitmap.h"
#include "engine/types/type_info.h"

namespace wolf {

enum class FilterMode { kPoint, kBilinear };
enum class WrapMode { kClamp, kRepeat };
void Describe(EnumBuilder<FilterMode>& type);
void Describe(EnumBuilder<WrapMode>& type);

// An image that can be drawn. It needs no graphics context until it is.
class Texture : public Asset {
 public:
  static void Describe(TypeBuilder<Texture, Asset>& type);
  Texture() : Texture(1, 1) {}
  Texture(int width, int height) : Texture(Bitmap(width, height, Color32())) {}
  explicit Texture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}

  virtual int width() const { return bitmap_.width(); }
  virtual int height() const { return bitmap_.height(); }
  const Bitmap& bitmap() const { return bitmap_; }
  Bitmap& EditBitmap();                // The change shows when the texture is next drawn.
  bool LoadImage(ByteView pngOrJpeg);  // False keeps the old pixels.
  // A new size, every pixel cleared to transparent black.
  void Reinitialize(int width, int height);
  // A new texture of the block from (x, y), with this one's settings; throws unless it lies inside.
  Ref<Texture> Crop(int x, int y, int width, int height) const;
  // Counts edits, so that a drawing engine knows when to upload the pixels again.
  int revision() const { return revision_; }

  FilterMode filterMode = FilterMode::kBilinear;
  WrapMode wrapMode = WrapMode::kClamp;

 private:
  Bitmap bitmap_;
  int revision_ = 0;
};

// A rectangle of a texture.
class Sprite : public Asset {
 public:
  static void Describe(TypeBuilder<Sprite, Asset>& type);
  Sprite() = default;
  explicit Sprite(Texture& whole);
  // `rect` must lie inside the texture and have a size; `pivot` is in pixels from its corner.
  Sprite(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100);
  void OnLoaded() override;

  Rect uv() const;  // `rect` as fractions of the texture.

  Ref<Texture> texture;
  Ref<Texture> alphaTexture;  // Set when an atlas keeps its alpha apart.
  Rect rect;                  // In pixels; content may leave it out for the whole texture.
  Vector2 pivot;              // In pixels from the corner of `rect`.
  Vector4 border;             // Left, bottom, right, top, in pixels; for sliced images.
  float pixelsPerUnit = 100;
};

}  // namespace wolf
