#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/layout.h"
#include "engine/ui/vertex.h"

namespace wolf {

enum class HorizontalWrapMode { kWrap, kOverflow };
enum class VerticalWrapMode { kTruncate, kOverflow };
void Describe(EnumBuilder<HorizontalWrapMode>& type);
void Describe(EnumBuilder<VerticalWrapMode>& type);

// How to lay a text out. Sizes are in the generator's pixels: `fontSize` times `scaleFactor`.
struct TextGenerationSettings {
  Font* font = nullptr;  // Null: the default font.
  Color color = kWhite;
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  float scaleFactor = 1;
  FontStyle fontStyle = FontStyle::kNormal;
  TextAnchor textAnchor = TextAnchor::kUpperLeft;
  bool alignByGeometry = false;  // Aligns the glyphs' ink, not their advances.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::kTruncate;
  Vector2 generationExtents;  // The box, in pixels; 0 along an axis means unbounded.
  Vector2 pivot{0.5f};        // Point of the box at the origin of the vertices.
  bool operator==(const TextGenerationSettings&) const = default;
};

// Where a character stands: the pen position at the top of its line, and its advance.
struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0;
};

struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;  // In pixels.
  float topY = 0;
  float leading = 0;
};

// Lays text out into quads: one quad per UTF-16 unit of every line that is shown, blanks, line breaks
// and rich-text tags included (those are empty), corners in the order upper-left, upper-right,
// lower-right, lower-left, followed by four more vertices at the end of the text. Rich text reads
// <b>, <i>, <color=#rrggbb> or <color=red> and <size=N>, each with its closing tag. Lines wrap at
// spaces and between CJK characters, or inside a word that does not fit alone.
class TextGenerator {
 public:
  // Lays the text out unless it and the settings are those of the last call. Always true; a missing
  // glyph is drawn as the font's stand-in with a warning.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // The units of the rich-text tag that starts at `at`, "<b>" or "</color>" say, or 0 when what starts
  // there is no tag that rich text reads (a "<" in plain words, an unknown name, a bad colour).
  static int TagLength(std::u16string_view text, std::size_t at);
  void Invalidate() {
    valid_ = false;
    width_.generation = height_.generation = -1;
  }

  // Of the last Populate.
  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }  // One per unit, and the end.
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int characterCount() const { return static_cast<int>(characters_.size()); }
  int characterCountVisible() const { return visible_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  Rect rectExtents() const { return extents_; }
  int fontSizeUsedForBestFit() const { return sizeUsed_; }

  // In the generator's pixels: the width without wrapping, and the height when wrapped to the
  // settings' width.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

 private:
  struct Unit {
    char32_t code = 0;  // 0: draws nothing.
    int size = 0;
    FontStyle style = FontStyle::kNormal;
    Color32 color;
    bool breaks = false;  // A line feed.
    CharacterInfo glyph;
  };
  struct Line {
    int start, end;  // Units [start, end).
    float width, ascent, descent, height;
  };
  void Parse(std::u16string_view text, const TextGenerationSettings& settings, int pixelSize);
  void Measure(Font& font);
  void BreakLines(const TextGenerationSettings& settings, Font& font, int pixelSize, float maxWidth);
  float BlockHeight() const;
  void Emit(const TextGenerationSettings& settings, Font& font, int pixelSize);
  int FitSize(const TextGenerationSettings& settings, Font& font);
  // Reads `text` into units at the size that fits, measured; returns that size, before scaling.
  int Read(std::string_view text, const TextGenerationSettings& settings, Font& font);

  // The last answer of each measurement, which layout asks for several times over.
  struct Measured {
    std::string text;
    TextGenerationSettings settings;
    int generation = -1;
    float value = 0;
    bool Matches(std::string_view t, const TextGenerationSettings& s, int g) const {
      return generation == g && text == t && settings == s;
    }
  };
  Measured width_, height_;
  std::u16string utf16_;
  std::vector<Unit> units_;
  std::vector<Line> layout_;
  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  std::string text_;
  TextGenerationSettings settings_;
  int generation_ = -1;
  bool valid_ = false;
  int visible_ = 0;
  int sizeUsed_ = 0;
  Rect extents_;
};

}  // namespace wolf
