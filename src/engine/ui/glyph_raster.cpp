/*
 * Turns one glyph of an installed font into a bitmap with straight alpha, using FreeType. The
 * constructor finds and opens the font file once and notes whether the face has only bitmaps of
 * fixed sizes. Each render first selects a size on that face, which yields a scale, and
 * RenderIndex then loads the glyph and resamples it by that scale. The selected size is state
 * inside the face, so the order matters, and two threads cannot share one raster. The vertical
 * metrics skip this step, since they come from the font's design units.
 */
#include "engine/ui/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/error.h"

namespace wolf {
namespace {

constexpr std::string_view kSystemFonts = "/usr/share/fonts/truetype";

// The family's regular file: "Noto Color Emoji" is NotoColorEmoji.ttf or NotoColorEmoji-Regular.ttf.
std::string FindFile(std::string_view family) {
  std::string compact;
  for (const char c : family) {
    if (c != ' ') compact += c;
  }
  // The error code keeps the walk from throwing. A missing or unreadable folder ends the loop
  // instead, and the empty result makes the constructor throw. If several files match, the first
  // one met wins, and the order of the walk is unspecified.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(kSystemFonts, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name == compact + ".ttf" || name == compact + "-Regular.ttf") return it->path().string();
  }
  return {};
}

}  // namespace

// Owns the FreeType handles. Both start null, so a constructor that throws halfway releases just
// what was opened. The face must go before the library it belongs to.
struct GlyphRaster::Face {
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool fixedSizes = false;  // A colour font of bitmaps at fixed sizes.
};

GlyphRaster::GlyphRaster(std::string_view family) : face_(std::make_unique<Face>()) {
  file_ = FindFile(family);
  if (file_.empty()) throw Error("no installed font of the family '{}'", family);
  if (FT_Init_FreeType(&face_->library) != 0 ||
      FT_New_Face(face_->library, file_.c_str(), 0, &face_->face) != 0)
    throw Error("the font file of '{}' does not open", family);
  // A font with outlines counts as scalable even if it carries bitmap sizes as well.
  face_->fixedSizes = !FT_IS_SCALABLE(face_->face) && face_->face->num_fixed_sizes > 0;
}

// Defined here because unique_ptr needs the complete Face to delete it.
GlyphRaster::~GlyphRaster() = default;

// FreeType gives index 0 for a character that the font does not map.
bool GlyphRaster::HasCharacter(char32_t code) const { return FT_Get_Char_Index(face_->face, code) != 0; }

std::optional<float> GlyphRaster::SelectSize(int pixelSize) {
  FT_Face face = face_->face;
  // The first fixed size is used whatever was asked for, and RenderIndex scales the result: 64
  // pixels from bitmaps 128 high gives 0.5.
  if (face_->fixedSizes) {
    if (FT_Select_Size(face, 0) != 0) return std::nullopt;
    return static_cast<float>(pixelSize) / static_cast<float>(face->available_sizes[0].height);
  }
  // A width of 0 means the same as the height. Outlines are drawn at the right size, so the scale
  // is 1.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return std::nullopt;
  return 1.0f;
}

std::optional<GlyphRaster::Glyph> GlyphRaster::Render(char32_t code, int pixelSize) {
  if (!HasCharacter(code)) return std::nullopt;
  const std::optional<float> scale = SelectSize(pixelSize);
  if (!scale) return std::nullopt;
  return RenderIndex(FT_Get_Char_Index(face_->face, code), *scale);
}

std::optional<GlyphRaster::Glyph> GlyphRaster::RenderIndex(unsigned index, float scale) {
  FT_Face face = face_->face;
  const FT_Int32 flags = FT_LOAD_RENDER | (face_->fixedSizes ? FT_LOAD_COLOR : 0);
  if (FT_Load_Glyph(face, index, flags) != 0) return std::nullopt;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& source = slot->bitmap;
  Glyph glyph;
  // FreeType counts the advance in 64ths of a pixel: 640 at scale 0.5 is 640 / 64 * 0.5 = 5
  // pixels.
  glyph.advance = static_cast<float>(slot->advance.x) / 64 * scale;
  glyph.left = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_left) * scale));
  glyph.top = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_top) * scale));
  const int width = static_cast<int>(source.width), height = static_cast<int>(source.rows);
  // A space ends here, with an advance but no bitmap.
  if (width == 0 || height == 0) return glyph;
  // Row 0 is the top one; with an upward flow (a negative pitch) it lies last in memory.
  const unsigned char* top = source.pitch >= 0
                                 ? source.buffer
                                 : source.buffer + static_cast<std::ptrdiff_t>(height - 1) * -source.pitch;
  const auto at = [&](int x, int y) -> Color32 {
    const unsigned char* row = top + static_cast<std::ptrdiff_t>(y) * source.pitch;
    if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
      const unsigned char* p = row + 4 * x;
      // Premultiplied in the font; straight in a Bitmap.
      const int a = p[3];
      // Undoes the premultiplication: 64 at alpha 128 becomes 64 * 255 / 128 = 127. The limit of
      // 255 covers a colour greater than its alpha, and alpha 0 gives black instead of a division
      // by zero.
      const auto straight = [a](int c) {
        return static_cast<std::uint8_t>(a ? std::min(255, c * 255 / a) : 0);
      };
      return {straight(p[2]), straight(p[1]), straight(p[0]), static_cast<std::uint8_t>(a)};
    }
    // One bit per pixel, the leftmost in the highest bit: x = 10 reads byte 1, bit 5.
    if (source.pixel_mode == FT_PIXEL_MODE_MONO)
      return {255, 255, 255, static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0)};
    return {255, 255, 255, row[x]};
  };
  // At least one pixel each way, so a tiny glyph does not vanish and the divisions below never
  // meet a zero.
  const int outWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int outHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  Bitmap bitmap(outWidth, outHeight);
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      // A box filter over the source pixels under this one; rows run top-down in the font.
      const int x0 = x * width / outWidth, x1 = std::max(x0 + 1, (x + 1) * width / outWidth);
      // Ten source rows into four: row 1 covers rows 2 to 4, as 10 / 4 = 2 and 20 / 4 = 5. When
      // enlarging, a span can come out empty, and max keeps one row in it.
      const int y0 = y * height / outHeight, y1 = std::max(y0 + 1, (y + 1) * height / outHeight);
      int r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const Color32 c = at(sx, sy);
          // Colours are weighted by alpha so that transparent pixels do not darken the edges:
          // opaque red beside a clear pixel stays 255 red, with alpha 255 / 2 = 127.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const int count = (x1 - x0) * (y1 - y0);
      const auto channel = [a](int sum) { return static_cast<std::uint8_t>(a ? sum / a : 0); };
      // The font's top row goes to the highest y of the bitmap, whose rows run upward.
      bitmap.Set(x, outHeight - 1 - y,
                 {channel(r), channel(g), channel(b), static_cast<std::uint8_t>(a / count)});
    }
  }
  glyph.bitmap = std::move(bitmap);
  return glyph;
}

std::optional<GlyphRaster::Glyph> GlyphRaster::RenderGlyph(unsigned index, int pixelSize) {
  if (index == 0 || index >= static_cast<unsigned>(face_->face->num_glyphs)) return std::nullopt;
  const std::optional<float> scale = SelectSize(pixelSize);
  if (!scale) return std::nullopt;
  return RenderIndex(index, *scale);
}

float GlyphRaster::ascender(int pixelSize) {
  const FT_Face face = face_->face;
  return static_cast<float>(face->ascender) * static_cast<float>(pixelSize) /
         static_cast<float>(face->units_per_EM);
}

// FreeType's descender is normally negative, below the baseline; the sign is turned to give a
// length.
float GlyphRaster::descender(int pixelSize) {
  const FT_Face face = face_->face;
  return -static_cast<float>(face->descender) * static_cast<float>(pixelSize) /
         static_cast<float>(face->units_per_EM);
}

// For example, a height of 1250 units in an em of 1000 gives 40 pixels at size 32.
float GlyphRaster::lineHeight(int pixelSize) {
  const FT_Face face = face_->face;
  return static_cast<float>(face->height) * static_cast<float>(pixelSize) /
         static_cast<float>(face->units_per_EM);
}

}  // namespace wolf
