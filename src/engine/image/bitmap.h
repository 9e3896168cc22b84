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
  static std::optional<Bitmap> Decode(ByteView pngOrJpeg);
  Bytes EncodePng() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Color32 Get(int x, int y) const;  // Both throw outside the image.
  void Set(int x, int y, Color32 color);
  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }

 private:
  std::size_t IndexOf(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace wolf
