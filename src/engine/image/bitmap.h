#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/math.h"

namespace wolf {

// RGBA pixels with straight alpha. The first row is the bottom one.
class Bitmap {
 public:
  static constexpr int kMaxSide = 8192;

  Bitmap() = default;
  Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});  // Throws for a side outside 1..kMaxSide.
  // Nothing for anything but a whole PNG or JPEG image of at most kMaxSide a side.
  static std::optional<Bitmap> Decode(ByteView pngOrJpeg);
  Bytes EncodePng() const;
  // RGB with no alpha channel (PNG colour type 2): the alpha is dropped.
  Bytes EncodeOpaquePng() const;
  // Without alpha, which JPEG cannot hold. `quality` is clamped to 1..100.
  Bytes EncodeJpeg(int quality = 90) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Color32 Get(int x, int y) const;  // Both throw outside the image.
  void Set(int x, int y, Color32 color);
  // The block from (x, y) of that size; throws unless it lies wholly inside the image.
  Bitmap Crop(int x, int y, int width, int height) const;
  // Copies `source` with its bottom-left corner at (x, y); what falls outside is cut off.
  void Paste(const Bitmap& source, int x, int y);
  void Fill(Color32 color);
  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }

 private:
  std::size_t IndexOf(int x, int y) const;
  std::vector<std::uint8_t> RgbFromTop() const;  // Three bytes a pixel, the top row first.

  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace wolf
