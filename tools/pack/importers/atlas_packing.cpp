/*
 * Lays pictures out in rows on one power-of-two page, and wraps bitmaps and rectangles as the
 * Texture and Sprite tables that importers emit. PackAtlas settles positions and page size first,
 * trying wider pages as needed, and copies pixels only afterwards. It borrows the pictures through
 * pointers, which must be non-null and valid for the whole call. SplitAlpha changes its argument,
 * so TextureData encodes an opaque colour half only when called after it.
 */
#include "pack/importers/atlas_packing.h"

#include <algorithm>
#include <numeric>

#include "engine/base/error.h"

namespace wolf::pack {
namespace {

constexpr int kLargestSide = 4096;

// Never gives less than 16, and keeps an exact power as it is: 0 gives 16, 64 gives 64, 65 gives
// 128.
int NextPowerOfTwo(int value) {
  int side = 16;
  while (side < value) side *= 2;
  return side;
}

Data Numbers(std::initializer_list<float> values) {
  std::vector<Data> items;
  for (const float value : values) items.emplace_back(value);
  return Data::List(std::move(items));
}

}  // namespace

AtlasPage PackAtlas(const std::vector<std::pair<std::string, const Bitmap*>>& pictures, int padding) {
  std::vector<std::size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  // With falling heights, the first picture of a row sets the row's height. Equal heights keep the
  // given order, which makes the page repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return pictures[a].second->height() > pictures[b].second->height();
  });
  long area = 0;
  int widest = 1;
  for (const auto& [name, bitmap] : pictures) {
    area += static_cast<long>(bitmap->width() + 2 * padding) * (bitmap->height() + 2 * padding);
    // Area alone would start too narrow for a long strip: 100 by 2 without padding has a root of
    // about 14, so a width of 16, but the strip needs 128.
    widest = std::max(widest, bitmap->width() + 2 * padding);
  }
  // The narrowest power-of-two width whose rows end no more than twice as high as it is wide.
  int width =
      NextPowerOfTwo(std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))))));
  std::vector<Vector2> at(pictures.size());
  int height = 0;
  for (;; width *= 2) {
    if (width > kLargestSide) throw Error("the pictures do not fit on one page of {} pixels", kLargestSide);
    // Rows from the top down; y counts from the top until the page's height is known.
    int x = 0, y = 0, rowHeight = 0;
    for (const std::size_t i : order) {
      const Bitmap& bitmap = *pictures[i].second;
      const int w = bitmap.width() + 2 * padding, h = bitmap.height() + 2 * padding;
      if (x + w > width) {
        x = 0;
        y += rowHeight;
        rowHeight = 0;
      }
      at[i] = Vector2(x + padding, y + padding);
      x += w;
      rowHeight = std::max(rowHeight, h);
    }
    height = NextPowerOfTwo(y + rowHeight);
    if (height <= 2 * width || width == kLargestSide) break;
  }
  // Only a page of the largest width can fail here; a narrower one left the loop at no more than
  // twice its width, so at most 4096 high.
  if (height > kLargestSide) throw Error("the pictures do not fit on one page of {} pixels", kLargestSide);
  AtlasPage page{Bitmap(width, height), {}};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Bitmap& bitmap = *pictures[i].second;
    const int left = static_cast<int>(at[i].x);
    // Turns the top-down y into the bottom-left origin of the page: on a page 64 high, a picture
    // 30 high at y 33 gets bottom 64 - 33 - 30 = 1.
    const int bottom = height - static_cast<int>(at[i].y) - bitmap.height();
    for (int py = 0; py < bitmap.height(); ++py) {
      for (int px = 0; px < bitmap.width(); ++px) page.bitmap.Set(left + px, bottom + py, bitmap.Get(px, py));
    }
    page.placed.push_back(
        {pictures[i].first, Rect{static_cast<float>(left), static_cast<float>(bottom),
                                 static_cast<float>(bitmap.width()), static_cast<float>(bitmap.height())}});
  }
  return page;
}

Data TextureData(const Bitmap& bitmap, bool bilinear) {
  const Bytes png = bitmap.EncodePng();
  return Data::Table({{"$type", "Texture"},
                      {"image", std::string(png.begin(), png.end())},
                      {"filterMode", bilinear ? "Bilinear" : "Point"}});
}

Data SpriteData(const std::string& texture, const std::string& alphaTexture, const Rect& rect, Vector2 pivot,
                Vector4 border) {
  std::vector<Data::Field> fields{{"$type", "Sprite"},
                                  {"texture", texture},
                                  {"rect", Numbers({rect.x, rect.y, rect.width, rect.height})},
                                  {"pivot", Numbers({pivot.x, pivot.y})},
                                  {"border", Numbers({border.x, border.y, border.z, border.w})}};
  if (!alphaTexture.empty()) fields.emplace_back("alphaTexture", alphaTexture);
  return Data::Table(std::move(fields));
}

Bitmap SplitAlpha(Bitmap& bitmap) {
  Bitmap alpha(bitmap.width(), bitmap.height());
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      Color32 color = bitmap.Get(x, y);
      alpha.Set(x, y, {color.a, color.a, color.a, 255});
      // The gray copy has to be taken first, because this overwrites the only other record of the
      // alpha.
      color.a = 255;
      bitmap.Set(x, y, color);
    }
  }
  return alpha;
}

}  // namespace wolf::pack
