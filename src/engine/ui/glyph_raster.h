#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/bitmap.h"

namespace wolf {

// Renders single glyphs of an installed font into bitmaps, for the tools that bake fonts and emoji
// pictures. It is no Object: a thread may use one of its own.
//   GlyphRaster raster("Quicksand");
//   if (auto glyph = raster.Render(U'A', 64)) ...
class GlyphRaster {
 public:
  struct Glyph {
    std::optional<Bitmap> bitmap;  // None for a glyph without ink, such as a space.
    int left = 0, top = 0;         // The bitmap's top-left corner from the pen on the baseline, y up.
    float advance = 0;             // In pixels.
  };

  // A family as the Font asset names it ("Quicksand", "Noto Color Emoji"), found among the installed
  // fonts; throws when there is none.
  explicit GlyphRaster(std::string_view family);
  GlyphRaster(const GlyphRaster&) = delete;
  GlyphRaster& operator=(const GlyphRaster&) = delete;
  ~GlyphRaster();

  bool HasCharacter(char32_t code) const;
  // White with the glyph's coverage as alpha, or the glyph's own colours for a colour font (scaled
  // from its fixed size to `pixelSize`). None when the font lacks the character.
  std::optional<Glyph> Render(char32_t code, int pixelSize);
  // A glyph by its index in the font, as a shaper gives it (a flag or a keycap has one of its own);
  // none for an index that the font does not have.
  std::optional<Glyph> RenderGlyph(unsigned index, int pixelSize);
  const std::string& file() const { return file_; }  // The font file, for a shaper to read.
  // Above and below the baseline, and from one line to the next, in pixels.
  float ascender(int pixelSize);
  float descender(int pixelSize);
  float lineHeight(int pixelSize);

 private:
  struct Face;
  // Sets the face to `pixelSize`; the scale from the face's pixels to those asked for, none on failure.
  std::optional<float> SelectSize(int pixelSize);
  std::optional<Glyph> RenderIndex(unsigned index, float scale);  // After SelectSize.
  std::unique_ptr<Face> face_;
  std::string file_;
};

}  // namespace wolf
