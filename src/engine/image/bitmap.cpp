/*
 * Implements an image in memory: checked pixel access, block copies, and conversion from and to
 * PNG and JPEG through the stb libraries. The pixels lie row by row in one array with the bottom
 * row first, while both formats start at the top, so Decode and the encoders reverse the rows.
 * Single pixels are located through IndexOf, which throws outside the image; Crop refuses a block
 * that sticks out, and Paste cuts it off.
 */
#include "engine/image/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "engine/base/error.h"

namespace wolf {

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height) {
  // The limit also keeps the int arithmetic of the encoders small: a row has at most 8192 * 4 =
  // 32768 bytes.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw Error("an image cannot be {} x {} pixels", width, height);
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

std::optional<Bitmap> Bitmap::Decode(ByteView pngOrJpeg) {
  const std::string_view head = AsText(pngOrJpeg);
  // stb reads other formats too, so the first bytes are checked here. It takes the size as an int,
  // hence the upper limit.
  if (!(head.starts_with("\x89PNG") || head.starts_with("\xFF\xD8")) || head.size() > INT_MAX)
    return std::nullopt;
  const int size = static_cast<int>(head.size());
  int width = 0, height = 0, channels = 0;
  // This reads just the header, so an image that is too large is refused before memory is taken
  // for its pixels.
  if (!stbi_info_from_memory(pngOrJpeg.data(), size, &width, &height, &channels) || width > kMaxSide ||
      height > kMaxSide)
    return std::nullopt;
  // The 4 asks for RGBA whatever the file holds, which lets whole rows be copied into Color32.
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(pngOrJpeg.data(), size, &width, &height, &channels, 4), stbi_image_free);
  if (!decoded) return std::nullopt;

  Bitmap bitmap(width, height);
  const std::size_t rowSize = width * sizeof(Color32);
  for (int y = 0; y < height; ++y) {
    // With a height of 3, row 0 here is decoded row 2.
    std::memcpy(static_cast<void*>(&bitmap.pixels_[bitmap.IndexOf(0, y)]),
                decoded.get() + (height - 1 - y) * rowSize, rowSize);
  }
  return bitmap;
}

namespace {

// stb may deliver one image in several pieces, so each is added to the end.
void Append(void* out, void* data, int size) {
  auto& bytes = *static_cast<Bytes*>(out);
  bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

}  // namespace

// The negative stride walks down through the rows and saves a flipped copy. A default-constructed
// bitmap has no last row, so IndexOf throws.
Bytes Bitmap::EncodePng() const {
  Bytes png;
  // From the last row backwards, since a PNG starts at the top.
  if (!stbi_write_png_to_func(&Append, &png, width_, height_, 4, &pixels_[IndexOf(0, height_ - 1)],
                              -width_ * 4))
    throw Error("cannot encode the image");
  return png;
}

// For a 2 x 2 image the pixels are taken in the order 2, 3, 0, 1.
std::vector<std::uint8_t> Bitmap::RgbFromTop() const {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Color32 pixel = pixels_[IndexOf(x, y)];
      rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
    }
  }
  return rgb;
}

Bytes Bitmap::EncodeOpaquePng() const {
  const std::vector<std::uint8_t> rgb = RgbFromTop();
  Bytes png;
  if (!stbi_write_png_to_func(&Append, &png, width_, height_, 3, rgb.data(), width_ * 3))
    throw Error("cannot encode the image");
  return png;
}

Bytes Bitmap::EncodeJpeg(int quality) const {
  // JPEG starts at the top too, and has three channels.
  const std::vector<std::uint8_t> rgb = RgbFromTop();
  Bytes jpeg;
  if (!stbi_write_jpg_to_func(&Append, &jpeg, width_, height_, 3, rgb.data(), std::clamp(quality, 1, 100)))
    throw Error("cannot encode the image");
  return jpeg;
}

Bitmap Bitmap::Crop(int x, int y, int width, int height) const {
  // A rectangle lies inside when two opposite corners do.
  if (width < 1 || height < 1 || !Contains(x, y) || !Contains(x + width - 1, y + height - 1))
    throw Error("the block ({}, {}) of {} x {} is not inside the {} x {} image", x, y, width, height, width_,
                height_);
  Bitmap block(width, height);
  for (int row = 0; row < height; ++row) {
    const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(IndexOf(x, y + row));
    std::copy(start, start + width,
              block.pixels_.begin() + static_cast<std::ptrdiff_t>(block.IndexOf(0, row)));
  }
  return block;
}

// A source 4 wide pasted at x = -2 has left = 0 and right = 2, so its columns 2 and 3 land in
// columns 0 and 1.
void Bitmap::Paste(const Bitmap& source, int x, int y) {
  // The overlap, in this image's coordinates; 64 bits, since x + width may pass the int range.
  const std::int64_t left = std::max<std::int64_t>(x, 0), bottom = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + source.width_, width_);
  const std::int64_t top = std::min<std::int64_t>(std::int64_t{y} + source.height_, height_);
  // A negative width must not reach std::copy. A miss above or below needs no test, as the loop
  // then has no rows.
  if (right <= left) return;
  for (std::int64_t row = bottom; row < top; ++row) {
    const auto from =
        source.pixels_.begin() + static_cast<std::ptrdiff_t>((row - y) * source.width_ + (left - x));
    std::copy(from, from + (right - left),
              pixels_.begin() + static_cast<std::ptrdiff_t>(row * width_ + left));
  }
}

void Bitmap::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

// Without the check, x = width would silently reach the next row. In an image 4 wide, (1, 2) is at
// 2 * 4 + 1 = 9.
std::size_t Bitmap::IndexOf(int x, int y) const {
  if (!Contains(x, y)) throw Error("({}, {}) is outside the {} x {} image", x, y, width_, height_);
  return static_cast<std::size_t>(y) * width_ + x;
}

Color32 Bitmap::Get(int x, int y) const { return pixels_[IndexOf(x, y)]; }

void Bitmap::Set(int x, int y, Color32 color) { pixels_[IndexOf(x, y)] = color; }

}  // namespace wolf
