/*
 * Lays out a UTF-8 string as quads of glyphs, in pixels around the pivot, with rich-text tags,
 * wrapping, best fit and alignment. Read converts the text to UTF-16, chooses the size, then runs
 * Parse for styles and Measure for glyphs; BreakLines cuts the units into lines and Emit turns
 * these into vertices and character records. Populate runs the whole path, while the preferred
 * sizes stop after BreakLines. They all share utf16_, units_ and layout_ as working space, so each
 * step relies on the one before it. Results are cached per text, settings and atlas generation.
 */
#include "engine/ui/text_generator.h"

#include <cmath>

#include "engine/base/unicode.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<HorizontalWrapMode, VerticalWrapMode> kTypes{TypeGroup::kEngineUi};

// Compared with the distance from "<" to ">", so at most 63 units can stand between them.
constexpr int kLongestTag = 64;  // In units; a longer run is no tag.

// Blanks never start a new line by themselves and do not count in a line's width when they trail.
// 0x3000 also falls in IsCjk's range, so BreakLines asks for blanks first.
bool IsBlank(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

// Lines may break before and after these without a space.
bool IsCjk(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
         (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) ||
         (code >= 0x20000 && code <= 0x2FFFF);
}

// Names match exactly, in lower case. An unknown name makes the whole tag count as plain text.
std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.647f, 0, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"navy", {0, 0, 0.5f, 1}},
      {"maroon", {0.5f, 0, 0, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}},
      {"teal", {0, 0.5f, 0.5f, 1}},
  };
  for (const Named& named : kNames) {
    if (named.name == name) return named.color;
  }
  return std::nullopt;
}

// The styles in force while parsing. The last entry of each stack is the current one, and the
// first is the text's own, so both need an entry before use. Bold and italic are counts because
// tags nest: after "<b><b></b>" the text is still bold.
struct Styles {
  std::vector<Color32> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;

  // Tags can only add to the base style: "</b>" does not undo a bold base.
  FontStyle Style(FontStyle base) const {
    const bool isBold = bold > 0 || base == FontStyle::kBold || base == FontStyle::kBoldAndItalic;
    const bool isItalic = italic > 0 || base == FontStyle::kItalic || base == FontStyle::kBoldAndItalic;
    return isBold && isItalic ? FontStyle::kBoldAndItalic
           : isBold           ? FontStyle::kBold
           : isItalic         ? FontStyle::kItalic
                              : FontStyle::kNormal;
  }
};

// Applies a tag's content, such as "color=#ff0000" or "/b"; false when it is no tag that we know.
bool ApplyTag(std::string_view tag, Styles& styles, float scaleFactor) {
  const auto pop = [](auto& stack) {
    // The first entry is the base style, so a stray closing tag changes nothing.
    if (stack.size() > 1) stack.pop_back();
  };
  if (tag == "b") return ++styles.bold, true;
  if (tag == "/b") return styles.bold = std::max(styles.bold - 1, 0), true;
  if (tag == "i") return ++styles.italic, true;
  if (tag == "/i") return styles.italic = std::max(styles.italic - 1, 0), true;
  if (tag == "/color") return pop(styles.colors), true;
  if (tag == "/size") return pop(styles.sizes), true;
  std::string_view value;
  const auto valueOf = [&](std::string_view prefix) {
    if (!tag.starts_with(prefix)) return false;
    value = tag.substr(prefix.size());
    // Takes off one pair of matching quotes, so color="red" and color=red are the same. An empty
    // value is refused below.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return !value.empty();
  };
  if (valueOf("color=")) {
    std::optional<Color> color = value.front() == '#' ? Color::Parse(value) : NamedColor(value);
    // Refused before the push, so a failed tag leaves the styles as they were.
    if (!color) return false;
    styles.colors.push_back(Color32::From(*color));
    return true;
  }
  if (valueOf("size=")) {
    char* end = nullptr;
    const std::string number(value);
    const double size = std::strtod(number.c_str(), &end);
    // The whole value must be a number, so "12px" is refused. Writing !(size > 0) rather than size
    // <= 0 refuses NaN as well.
    if (end != number.c_str() + number.size() || !(size > 0) || size > 1000) return false;
    // Tag sizes are stored in pixels, like the base size: 20 at scale 1.5 is 30.
    styles.sizes.push_back(std::max(1, static_cast<int>(std::lround(size * scaleFactor))));
    return true;
  }
  return false;
}

// The index of the ">" that closes the tag starting with the "<" at `at`, once the tag is applied to
// `styles`; npos when no tag that we know starts there.
std::size_t ApplyTagAt(std::u16string_view text, std::size_t at, Styles& styles, float scaleFactor) {
  if (at >= text.size() || text[at] != u'<') return std::u16string_view::npos;
  const std::size_t close = text.find(u'>', at + 1);
  if (close == std::u16string_view::npos || close - at > kLongestTag) return std::u16string_view::npos;
  const std::string tag = ToUtf8(text.substr(at + 1, close - at - 1));
  // A second "<" before the ">" means the first one is plain text: in "a <b <i>" the content would
  // be "b <i", so this fails and Parse goes on to find "<i>".
  if (tag.find('<') != std::string::npos || !ApplyTag(tag, styles, scaleFactor))
    return std::u16string_view::npos;
  return close;
}

// A font size in pixels, rounded and kept within 1..1000: 14 at scale 1.5 is 21.
int PixelSize(int fontSize, float scaleFactor) {
  return Clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scaleFactor)), 1, 1000);
}

}  // namespace

void Describe(EnumBuilder<HorizontalWrapMode>& type) {
  type.Script().Value("Wrap", HorizontalWrapMode::kWrap).Value("Overflow", HorizontalWrapMode::kOverflow);
}

void Describe(EnumBuilder<VerticalWrapMode>& type) {
  type.Script().Value("Truncate", VerticalWrapMode::kTruncate).Value("Overflow", VerticalWrapMode::kOverflow);
}

// The tag's length in UTF-16 units with both brackets, or 0 when none starts there: "<b>" gives 3.
// It is applied to throwaway styles, so the rules are the same as in Parse.
int TextGenerator::TagLength(std::u16string_view text, std::size_t at) {
  Styles scratch;
  scratch.colors.emplace_back();
  scratch.sizes.push_back(1);
  const std::size_t close = ApplyTagAt(text, at, scratch, 1);
  return close == std::u16string_view::npos ? 0 : static_cast<int>(close - at + 1);
}

// Fills one Unit per UTF-16 unit, so indices into the text, units_ and characters_ agree. Units
// that draw nothing (tags, line ends, the second half of a surrogate pair) keep code 0, which
// later steps test for.
void TextGenerator::Parse(std::u16string_view text, const TextGenerationSettings& settings, int pixelSize) {
  units_.assign(text.size(), Unit());
  Styles styles;
  styles.colors.push_back(Color32::From(settings.color));
  styles.sizes.push_back(pixelSize);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (settings.richText && unit == u'<') {
      if (const std::size_t close = ApplyTagAt(text, i, styles, settings.scaleFactor);
          close != std::u16string_view::npos) {
        i = close;  // The tag's units stay empty.
        continue;
      }
    }
    Unit& out = units_[i];
    out.size = styles.sizes.back();
    out.style = styles.Style(settings.fontStyle);
    out.color = styles.colors.back();
    if (unit == u'\n') {
      out.breaks = true;
    } else if (unit == u'\r') {
      // Drawn as nothing; a following line feed breaks the line.
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out.code = CombineSurrogates(unit, text[i + 1]);
      // The second half keeps code 0, so it neither draws nor advances, but takes the pair's size
      // and colour.
      units_[i + 1].size = out.size;
      units_[i + 1].color = out.color;
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // Half a pair on its own is drawn as the replacement character.
      out.code = 0xFFFD;
    } else {
      out.code = unit;
    }
  }
}

// Fetches the glyph of each drawn unit at its own size and style. A pass counts only if the atlas
// generation was the same before and after it.
void TextGenerator::Measure(Font& font) {
  // Rendering a glyph may clear a full atlas, which moves the glyphs fetched before it: fetch again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int generation = font.atlasGeneration();
    for (Unit& unit : units_) {
      if (unit.code == 0) continue;
      // A tab is drawn as a space whose advance is four times as wide.
      const char32_t code = unit.code == U'\t' ? U' ' : unit.code;
      if (const CharacterInfo* info = font.GetCharacterInfo(code, unit.size, unit.style)) unit.glyph = *info;
      if (unit.code == U'\t') unit.glyph.advance *= 4;
    }
    if (font.atlasGeneration() == generation) return;
  }
}

// Cuts units_ into lines that together cover each unit once, in order. For "aa bb" with advances
// of 10 and a maxWidth of 40, the last "b" would reach 50, so the line ends after the blank at 3
// and "bb" is placed again on the next. A maxWidth of 0 or less turns wrapping off.
void TextGenerator::BreakLines(const TextGenerationSettings& settings, Font& font, int pixelSize,
                               float maxWidth) {
  layout_.clear();
  const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::kWrap && maxWidth > 0;
  const int count = static_cast<int>(units_.size());
  int start = 0, lastBreak = -1;
  float pen = 0;
  // Closes the line from `start` up to, not including, `end` and resets the state for the next
  // one.
  const auto finish = [&](int end) {
    Line line{start, end, 0, 0, 0, 0};
    int largest = 0;
    float inkLeft = 0, inkRight = 0, x = 0;
    bool hasInk = false;
    for (int i = start; i < end; ++i) {
      const Unit& unit = units_[i];
      if (unit.code != 0) largest = std::max(largest, unit.size);
      if (unit.code != 0 && !IsBlank(unit.code)) {
        // Set at visible glyphs only, so trailing blanks drop out: "aa " above is 20 wide, not 30.
        line.width = x + unit.glyph.advance;
        if (!hasInk) inkLeft = x + static_cast<float>(unit.glyph.minX);
        inkRight = x + static_cast<float>(unit.glyph.maxX);
        hasInk = true;
      }
      x += unit.code != 0 ? unit.glyph.advance : 0;
    }
    if (settings.alignByGeometry && hasInk) line.width = inkRight - inkLeft;
    // The largest size in the line sets its height. A line without characters, such as an empty
    // one, takes the base size.
    const FontMetrics metrics = font.Metrics(largest > 0 ? largest : pixelSize);
    line.ascent = metrics.ascent;
    line.descent = metrics.descent;
    line.height = metrics.lineHeight * settings.lineSpacing;
    layout_.push_back(line);
    start = end;
    pen = 0;
    lastBreak = -1;
  };
  for (int i = 0; i < count;) {
    const Unit& unit = units_[i];
    if (unit.breaks) {
      // The line feed belongs to the line that it ends.
      finish(i + 1);
      ++i;
      continue;
    }
    const float advance = unit.code != 0 ? unit.glyph.advance : 0;
    // The first unit of a line is never moved on, since i > start is required; a box narrower than
    // a glyph thus gets one glyph per line, not an endless loop. Blanks may hang over the edge.
    if (wraps && unit.code != 0 && !IsBlank(unit.code) && i > start &&
        pen + std::max(advance, static_cast<float>(unit.glyph.maxX)) > maxWidth + 0.01f) {
      // Goes back to the last allowed break, or cuts the word here if the line has none. The units
      // from there on are measured again for the new line.
      const int at = lastBreak > start ? lastBreak : i;
      finish(at);
      i = at;
      continue;
    }
    pen += advance;
    if (IsBlank(unit.code)) {
      lastBreak = i + 1;
    } else if (IsCjk(unit.code)) {
      if (i > start) lastBreak = i;
      // Allows a break after the character too. A following CJK character needs no help, as it
      // allows the break before itself.
      if (i + 1 < count && units_[i + 1].code != 0 && !IsCjk(units_[i + 1].code)) lastBreak = i + 1;
    }
    ++i;
  }
  // Adds the rest as the last line. An empty text still gets one line, and so does the end after a
  // final line feed: "a\n" has two. units_.back() is reached only when layout_ has lines, so
  // units_ is not empty there.
  if (start < count || layout_.empty() || units_.back().breaks) finish(count);
}

float TextGenerator::BlockHeight() const {
  float height = 0;
  for (const Line& line : layout_) height += line.height;
  return height;
}

int TextGenerator::FitSize(const TextGenerationSettings& settings, Font& font) {
  if (!settings.resizeTextForBestFit) return settings.fontSize;
  const Vector2 box = settings.generationExtents;
  // Keeps the range valid: a minimum below 1 becomes 1, and a maximum below the minimum is raised
  // to it.
  int low = std::max(1, settings.resizeTextMinSize), high = std::max(low, settings.resizeTextMaxSize);
  int best = low;
  // A binary search, laying the text out anew for each size tried. From 10..40 it tries 25 first,
  // then 33 if that fits or 17 if not.
  while (low <= high) {  // The largest size whose layout fits the box.
    const int middle = (low + high) / 2;
    const int pixels = PixelSize(middle, settings.scaleFactor);
    Parse(utf16_, settings, pixels);
    Measure(font);
    BreakLines(settings, font, pixels, box.x);
    float widest = 0;
    for (const Line& line : layout_) widest = std::max(widest, line.width);
    // A side of 0 or less sets no limit. With neither side limited, as when preferredWidth
    // measures, each size fits and the maximum wins.
    const bool fits =
        (box.y <= 0 || BlockHeight() <= box.y + 0.01f) && (box.x <= 0 || widest <= box.x + 0.01f);
    if (fits) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // When nothing fits this is the minimum. The working buffers hold the last size tried, not the
  // best, which is why Read parses and measures again.
  return best;
}

int TextGenerator::Read(std::string_view text, const TextGenerationSettings& settings, Font& font) {
  ToUtf16(text, utf16_);
  const int size = FitSize(settings, font);
  Parse(utf16_, settings, PixelSize(size, settings.scaleFactor));
  Measure(font);
  return size;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::Default();
  // The atlas generation is part of the key because the vertices hold texture coordinates, which a
  // new generation makes stale.
  if (valid_ && text == text_ && settings == settings_ && generation_ == font.atlasGeneration()) return true;
  sizeUsed_ = Read(text, settings, font);
  const int pixelSize = PixelSize(sizeUsed_, settings.scaleFactor);
  BreakLines(settings, font, pixelSize, settings.generationExtents.x);
  Emit(settings, font, pixelSize);
  text_.assign(text);
  settings_ = settings;
  // Read again after the layout, since fetching glyphs may itself have advanced the generation.
  generation_ = font.atlasGeneration();
  valid_ = true;
  return true;
}

// Places the lines of layout_ with y pointing up and the pivot at the origin. Each unit of a shown
// line yields exactly four vertices, also when it draws nothing, so unit i starts at vertex 4 * i.
void TextGenerator::Emit(const TextGenerationSettings& settings, Font& font, int pixelSize) {
  verts_.clear();
  // One record more than there are units, for the position after the last one. Units in lines cut
  // off below keep their empty records.
  characters_.assign(units_.size() + 1, UICharInfo());
  lines_.clear();
  visible_ = 0;
  const Vector2 box = settings.generationExtents;
  const int anchor = static_cast<int>(settings.textAnchor);
  const int column = anchor % 3, row = anchor / 3;
  const float alignX = static_cast<float>(column) * 0.5f;
  const float alignY = static_cast<float>(row) * 0.5f;
  std::size_t shown = layout_.size();
  if (settings.verticalOverflow == VerticalWrapMode::kTruncate && box.y > 0) {
    float height = 0;
    // Stops at the first line that does not fit whole, so a box lower than one line shows nothing.
    for (shown = 0; shown < layout_.size(); ++shown) {
      height += layout_[shown].height;
      if (height > box.y + 0.01f) break;
    }
  }
  float block = 0;
  for (std::size_t k = 0; k < shown; ++k) block += layout_[k].height;
  const float left = -settings.pivot.x * box.x;
  // The top edge of the box, moved down by the free space times alignY. With a height of 100, the
  // pivot at 0.5 and 40 of text centred: 50 + (40 - 100) * 0.5 = 20, so the text runs from 20 to
  // -20.
  float top = (1 - settings.pivot.y) * box.y + (block - box.y) * alignY;
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  float x = left, baseline = top, lastTop = top;
  Color32 lastColor = Color32::From(settings.color);
  for (std::size_t k = 0; k < shown; ++k) {
    const Line& line = layout_[k];
    const float glyphBox = line.ascent + line.descent;
    // Dividing by the spacing restores the font's own line height, whose excess over the glyph box
    // is split evenly above and below. With ascent 12, descent 4, line height 20 and spacing 1.5,
    // the baseline lies 12 + 2 below the top.
    baseline = top - line.ascent - std::max(0.0f, line.height / settings.lineSpacing - glyphBox) * 0.5f;
    x = left + (box.x - line.width) * alignX;
    if (settings.alignByGeometry) {
      for (int i = line.start; i < line.end; ++i) {
        if (units_[i].code != 0 && !IsBlank(units_[i].code)) {
          // Takes off the first visible glyph's left bearing, because line.width is then the width
          // of the ink, not of the advances.
          x -= static_cast<float>(units_[i].glyph.minX);
          break;
        }
      }
    }
    lines_.push_back({line.start, static_cast<int>(std::lround(line.height)), top, line.height - glyphBox});
    lastTop = top;
    for (int i = line.start; i < line.end; ++i) {
      const Unit& unit = units_[i];
      const CharacterInfo& glyph = unit.glyph;
      characters_[i] = {{x, top}, unit.code != 0 ? glyph.advance : 0};
      lastColor = unit.color;
      UIVertex corner;
      corner.color = unit.color;
      corner.position = Vector3(x, baseline, 0);
      // All corners start on the pen position, so a unit without ink becomes a quad of no area.
      UIVertex quad[4] = {corner, corner, corner, corner};
      if (unit.code != 0 && glyph.maxX > glyph.minX && glyph.maxY > glyph.minY) {
        const float x0 = x + static_cast<float>(glyph.minX), x1 = x + static_cast<float>(glyph.maxX);
        const float y0 = baseline + static_cast<float>(glyph.minY),
                    y1 = baseline + static_cast<float>(glyph.maxY);
        const Vector2 uvMin = font.AtlasUv(glyph.atlasX, glyph.atlasY);
        const Vector2 uvMax =
            font.AtlasUv(glyph.atlasX + glyph.maxX - glyph.minX, glyph.atlasY + glyph.maxY - glyph.minY);
        // The corners go from the upper left clockwise, and the texture coordinates must follow
        // the same order.
        quad[0].position = {x0, y1, 0};
        quad[0].uv0 = {uvMin.x, uvMax.y};
        quad[1].position = {x1, y1, 0};
        quad[1].uv0 = uvMax;
        quad[2].position = {x1, y0, 0};
        quad[2].uv0 = {uvMax.x, uvMin.y};
        quad[3].position = {x0, y0, 0};
        quad[3].uv0 = uvMin;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
      }
      verts_.insert(verts_.end(), std::begin(quad), std::end(quad));
      if (unit.code != 0) x += glyph.advance;
      ++visible_;
    }
    top -= line.height;
  }
  // The end of the text, where a caret after it would stand.
  UIVertex end;
  end.position = Vector3(x, baseline, 0);
  end.color = lastColor;
  // Always added, even for an empty text; Text::OnPopulateMesh leaves these four out.
  verts_.insert(verts_.end(), 4, end);
  characters_.back() = {{x, lastTop}, 0};
  // If no glyph had ink, minX is still infinite and the extents become an empty rect at the start.
  extents_ = minX <= maxX ? Rect::FromCorners({minX, minY}, {maxX, maxY}) : Rect{left, top, 0, 0};
  if (layout_.empty()) lines_.push_back({0, static_cast<int>(font.Metrics(pixelSize).lineHeight), top, 0});
}

// The width of the widest line when only line feeds break the text. The size is still chosen with
// the caller's settings; wrapping is switched off just for the line breaking.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::Default();
  if (width_.Matches(text, settings, font.atlasGeneration())) return width_.value;
  const int pixelSize = PixelSize(Read(text, settings, font), settings.scaleFactor);
  TextGenerationSettings unwrapped = settings;
  unwrapped.horizontalOverflow = HorizontalWrapMode::kOverflow;
  BreakLines(unwrapped, font, pixelSize, 0);
  float widest = 0;
  for (const Line& line : layout_) widest = std::max(widest, line.width);
  // Stored with the generation as it is after measuring. The vertices of an earlier Populate are
  // left alone, as only the working buffers were reused.
  width_ = {std::string(text), settings, font.atlasGeneration(), widest};
  return widest;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  Font& font = settings.font ? *settings.font : Font::Default();
  if (height_.Matches(text, settings, font.atlasGeneration())) return height_.value;
  const int pixelSize = PixelSize(Read(text, settings, font), settings.scaleFactor);
  // Wraps at the given width, so the height answers for that width alone. A width of 0 measures
  // the text unwrapped.
  BreakLines(settings, font, pixelSize, settings.generationExtents.x);
  height_ = {std::string(text), settings, font.atlasGeneration(), BlockHeight()};
  return height_.value;
}

}  // namespace wolf
