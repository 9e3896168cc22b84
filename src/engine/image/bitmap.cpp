#include "engine/image/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/base/error.h"

namespace wolf {

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw Error("an image cannot be {} x {} pixels", width, height);
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

std::optional<Bitmap> Bitmap::Decode(ByteView pngOrJpeg) {
  const std::string_view head = AsText(pngOrJpeg);
  if (!(head.starts_with("\x89PNG") || head.starts_with("\xFF\xD8")) || head.size() > INT_MAX)
    return std::nullopt;
  const int size = static_cast<int>(head.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(pngOrJpeg.data(), size, &width, &height, &channels) || width > kMaxSide ||
      height > kMaxSide)
    return std::nullopt;
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(pngOrJpeg.data(), size, &width, &height, &channels, 4), stbi_image_free);
  if (!decoded) return std::nullopt;

  Bitmap bitmap(width, height);
  const std::size_t rowSize = width * sizeof(Color32);
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<void*>(&bitmap.pixels_[bitmap.IndexOf(0, y)]),
                decoded.get() + (height - 1 - y) * rowSize, rowSize);
  }
  return bitmap;
}

Bytes Bitmap::EncodePng() const {
  Bytes png;
  const auto append = [](void* out, void* data, int size) {
    auto& bytes = *static_cast<Bytes*>(out);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  // From the last row backwards, since a PNG starts at the top.
  if (!stbi_write_png_to_func(append, &png, width_, height_, 4, &pixels_[IndexOf(0, height_ - 1)],
                              -width_ * 4))
    throw Error("cannot encode the image");
  return png;
}

std::size_t Bitmap::IndexOf(int x, int y) const {
  if (!Contains(x, y)) throw Error("({}, {}) is outside the {} x {} image", x, y, width_, height_);
  return static_cast<std::size_t>(y) * width_ + x;
}

Color32 Bitmap::Get(int x, int y) const { return pixels_[IndexOf(x, y)]; }

void Bitmap::Set(int x, int y, Color32 color) { pixels_[IndexOf(x, y)] = color; }

}  // namespace wolf
