#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"
#include "engine/types/event.h"

namespace wolf {

enum class FontStyle { kNormal, kBold, kItalic, kBoldAndItalic };
void Describe(EnumBuilder<FontStyle>& type);

// A glyph as drawn at one pixel size and style. Lengths are in pixels, from the pen on the baseline,
// y up. The atlas rectangle stays valid until the font's textureRebuilt event.
struct CharacterInfo {
  float advance = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int atlasX = 0, atlasY = 0;  // Bottom-left of the glyph's pixels in the atlas.
  bool found = false;          // False when no face of the font has it and a stand-in is drawn.
};

// Vertical metrics at one pixel size, in pixels.
struct FontMetrics {
  float ascent = 0;   // Above the baseline.
  float descent = 0;  // Below it, as a positive length.
  float lineHeight = 0;
};

// A typeface and its fallbacks, rendered by FreeType into one atlas texture on demand, at whatever
// pixel size text asks for. Content writes  Font { family = "Quicksand" }; a family is looked up in the
// data folder's "fonts" folder first, then among the system's fonts. A character that the main face
// lacks comes from the first fallback that has it, so all draw from the same texture.
class Font : public Asset {
 public:
  static void Describe(TypeBuilder<Font, Asset>& type);
  Font();
  ~Font() override;

  // The game's font: Quicksand, falling back to Droid Sans Fallback for Chinese.
  static Font& Default();

  std::string family = "Quicksand";
  std::vector<std::string> fallbacks{"Droid Sans Fallback"};
  void OnLoaded() override;

  Texture& texture();
  bool HasCharacter(char32_t code);  // In any face.
  // The glyph at that size, rendered into the atlas first when needed. A character that no face has
  // gives the main face's stand-in glyph and one warning per character. Null only without any face.
  const CharacterInfo* GetCharacterInfo(char32_t code, int pixelSize, FontStyle style);
  FontMetrics Metrics(int pixelSize);
  // UV of an atlas point, for the current size of the atlas.
  Vector2 AtlasUv(int x, int y) const;

  // Raised when glyphs moved in the atlas or the atlas was cleared: text made before must be made again.
  Event<>& textureRebuilt() { return rebuilt_; }
  int atlasGeneration() const { return generation_; }

 private:
  struct Faces;
  Faces& faces();
  bool Place(int width, int height, int& x, int& y);
  void Grow();

  std::unique_ptr<Faces> faces_;
  Ref<Texture> atlas_;
  Event<> rebuilt_;
  int generation_ = 0;
};

}  // namespace wolf
