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

  virtual int width() const { return released_ ? releasedWidth_ : bitmap_.width(); }
  virtual int height() const { return released_ ? releasedHeight_ : bitmap_.height(); }
  // Decoded again from the loaded image when a drawing engine let the pixels go.
  const Bitmap& bitmap() const;
  Bitmap& EditBitmap();                // The change shows when the texture is next drawn.
  bool LoadImage(ByteView pngOrJpeg);  // False keeps the old pixels.
  // Frees the pixels while they are still those of the loaded image, which can give them again: a drawing
  // engine calls it once it holds its own copy, so that a picture is not kept twice.
  void ReleasePixels() const;
  // A new size, every pixel cleared to transparent black.
  void Reinitialize(int width, int height);
  // A new texture of the block from (x, y), with this one's settings; throws unless it lies inside.
  Ref<Texture> Crop(int x, int y, int width, int height) const;
  // Counts edits, so that a drawing engine knows when to upload the pixels again.
  int revision() const { return revision_; }

  FilterMode filterMode = FilterMode::kBilinear;
  WrapMode wrapMode = WrapMode::kClamp;

 private:
  mutable Bitmap bitmap_;
  Bytes image_;  // The PNG or JPEG that the pixels came from; empty once they are edited.
  mutable bool released_ = false;
  mutable int releasedWidth_ = 0, releasedHeight_ = 0;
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
