#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/glyph_raster.h"

namespace wolf::pack {

// Draws emoji sequences as a colour font's shaping rules make them: a flag's two regional letters, a
// digit and the keycap mark, or emoji joined by U+200D become the one picture that the font has for
// the whole; what the font does not join stands side by side along the pen. Pack time only, so the
// game never loads the shaping library.
//   EmojiShaper shaper("Noto Color Emoji");
//   auto flag = shaper.Render(U"\U0001F1EF\U0001F1F5", 48);
class EmojiShaper {
 public:
  explicit EmojiShaper(std::string_view family);  // Throws when no installed font has the family.
  EmojiShaper(const EmojiShaper&) = delete;
  EmojiShaper& operator=(const EmojiShaper&) = delete;
  ~EmojiShaper();

  // None when the font lacks a character of the sequence, or for an empty one.
  std::optional<GlyphRaster::Glyph> Render(std::u32string_view codes, int pixelSize);

 private:
  struct Rules;
  GlyphRaster raster_;
  std::unique_ptr<Rules> rules_;
};

}  // namespace wolf::pack
