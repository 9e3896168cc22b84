/*
 * Turns UTF-8 text into UI quads from a glyph table, and measures text by similar rules. Both
 * paths convert to UTF-16, strip the colour tags into spans, then walk the units with a pen scaled
 * from font units to the font size. Generation keeps four vertices for each unit left after
 * stripping, so a unit's index times four finds its quad; spans, alignment and callers that look
 * up quads rest on that. The conversion buffer is shared by the public text methods, and the glyph
 * lookup is built on first use.
 */
#include "ui_kit/sdf/sdf_font.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "engine/base/unicode.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<SDFCharInfo, SDFFont> kTypes;

// A space advances half the font size, in whole units.
float SpaceWidth(int fontSize) {
  // Integer division drops the half: size 15 gives 7, not 7.5.
  const int half = fontSize / 2;
  return static_cast<float>(half);
}

// These units need no glyph in the table, since the layout gives them their widths or line breaks
// itself.
bool IsBlank(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u'\u3000'; }

// The texts of one call, kept so that a warm rebuild allocates nothing.
std::u16string& Scratch() {
  // There is one buffer for all fonts, so a caller must be done with its text before anything else
  // that fills the buffer runs.
  static std::u16string text;
  return text;
}

// Gives the units in [from, to), or an empty view for a bad range, where substr alone could throw.
// An empty tag "<>" also ends here, as its from equals its to.
std::u16string_view Inner(std::u16string_view text, int from, int to) {
  if (from < 0 || to <= from || to > static_cast<int>(text.size())) return {};
  return text.substr(from, to - from);
}

}  // namespace

void SDFCharInfo::Describe(TypeBuilder<SDFCharInfo>& type) {
  type.Field("id", &SDFCharInfo::id, kAuthored)
      .Field("uv", &SDFCharInfo::uv, kAuthored)
      .Field("vert", &SDFCharInfo::vert, kAuthored)
      .Field("advance", &SDFCharInfo::advance, kAuthored);
}

void SDFFont::Describe(TypeBuilder<SDFFont, Asset>& type) {
  type.Field("texture", &SDFFont::texture, kAuthored | kScript)
      .Field("lineHeight", &SDFFont::lineHeight, kAuthored | kScript)
      .Field("pointSize", &SDFFont::pointSize, kAuthored | kScript)
      .Field("atlasSize", &SDFFont::atlasSize, kAuthored | kScript)
      .Field("baseline", &SDFFont::baseline, kAuthored)
      .Field("ascender", &SDFFont::ascender, kAuthored)
      .Field("descender", &SDFFont::descender, kAuthored)
      .Field("centerLine", &SDFFont::centerLine, kAuthored)
      .Field("underLine", &SDFFont::underLine, kAuthored)
      .Field("underLineSize", &SDFFont::underLineSize, kAuthored)
      .Field("sOffset", &SDFFont::sOffset, kAuthored)
      .Field("charInfos", &SDFFont::charInfos, kAuthored)
      .Method("CheckCouldSDF", [](SDFFont& self, const std::optional<std::string>& text) {
        return text && self.CheckCouldSDF(*text);  // No text at all is none that the font draws.
      });
}

// Built from charInfos at the first lookup and kept, so later changes to charInfos do not show.
// Where an id occurs twice, emplace keeps the first. The flag, not an empty map, marks it as
// built, so a font without glyphs is not rebuilt at each call.
const std::map<int, SDFCharInfo>& SDFFont::charMap() {
  if (!mapBuilt_) {
    for (const SDFCharInfo& info : charInfos) _charMap.emplace(info.id, info);
    mapBuilt_ = true;
  }
  return _charMap;
}

// The pointer goes into the map, whose nodes stay put once it is built. Null means that the table
// has no such unit.
const SDFCharInfo* SDFFont::Glyph(char16_t code) {
  const auto& map = charMap();
  const auto found = map.find(code);
  return found == map.end() ? nullptr : &found->second;
}

// The result is in font units, and callers scale it. `i` counts units of the stripped text, so a
// tag after a "1" does not hide the character that follows it. A "1" at the end of the text keeps
// its own advance.
float SDFFont::Advance(const std::u16string& text, std::size_t i, const SDFCharInfo& glyph) {
  // A "1" before anything but a digit is set as wide as a "2", so that numbers keep their width.
  if (glyph.id == '1' && i + 1 < text.size() && !(text[i + 1] >= u'0' && text[i + 1] <= u'9')) {
    if (const SDFCharInfo* two = Glyph(u'2')) return two->advance;
  }
  return glyph.advance;
}

// Stricter than the layout, which would put a "?" for an unknown unit: here one missing glyph
// fails the whole text. Tags are not stripped first, so their characters need glyphs too.
bool SDFFont::CheckCouldSDF(std::string_view text) {
  std::u16string& units = Scratch();
  ToUtf16(text, units);
  for (const char16_t c : units) {
    if (IsBlank(c)) continue;
    const SDFCharInfo* glyph = Glyph(c);
    if (!glyph || glyph->uv.x < 0 || glyph->uv.y < 0) return false;
  }
  return true;
}

// For "<color=red>x</color>" the positions are 0, 10, 12 and 19: the opening part is "color=red",
// the closing part "color" and the value "red". Every colour returned for a real pair has full
// alpha, so it cannot be mistaken for kClear, by which ParseRich knows that the pair is no colour
// tag.
Color SDFFont::DecodeColor(std::u16string_view text, int s1, int s2, int s3, int s4) {
  const std::u16string_view open = Inner(text, s1 + 1, s2);
  const std::u16string_view close = Inner(text, s3 + 2, s4);
  if (open.size() < 5 || open.substr(0, 5) != u"color" || close != u"color") return kClear;
  std::string value;
  // Quotes are dropped, so "red" in quotes still matches. A unit outside ASCII becomes "?", which
  // matches no name and is no hexadecimal digit.
  for (const char16_t c : open.size() > 6 ? open.substr(6) : std::u16string_view()) {
    if (c != u'"' && c != u'\'') value += c < 0x80 ? static_cast<char>(c) : '?';
  }
  static const std::pair<std::string_view, Color> kNamed[] = {
      {"green", {0, 1, 0, 1}}, {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
      {"red", {1, 0, 0, 1}},   {"cyan", {0, 1, 1, 1}},
      {"black", {0, 0, 0, 1}}, {"magenta", {1, 0, 1, 1}},
      {"blue", {0, 0, 1, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"white", {1, 1, 1, 1}}};
  for (const auto& [name, color] : kNamed) {
    if (value == name) return color;
  }
  // "#rrggbb": the characters after the first, read as hexadecimal; 0 when they are none.
  std::string_view digits = value.size() > 1 ? std::string_view(value).substr(1) : std::string_view();
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
  std::uint32_t number = 0;
  // from_chars skips no blanks, hence the trimming above, and it may stop early, hence the check
  // that all digits were used. "#ff8000" gives 0xff8000, so 255, 128, 0; an unknown name or a
  // number beyond 32 bits gives black.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) number = 0;
  return Color32{static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
                 static_cast<std::uint8_t>(number), 255}
      .ToColor();
}

// A small state machine: 0 looks for "<", 1 for its ">", 2 for the closing tag that brings the
// depth back to 0, and 3 for the ">" of that tag. An outer pair is removed in one pass and the
// pairs inside it in the next, so inner spans come later in the list. `origins` starts as the
// identity and loses the same units as the text: "<color=red>x</color>y" leaves "xy" with origins
// 11 and 20.
void SDFFont::ParseRich(std::u16string& text, std::vector<RichTextInfo>& spans, std::vector<int>* origins) {
  if (origins) {
    origins->resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) (*origins)[i] = static_cast<int>(i);
  }
  // Each pass removes at least one pair before another pass runs, so the parse ends on any text.
  for (bool again = true; again;) {
    again = false;
    int state = 0, depth = 0, s1 = 0, s2 = 0, s3 = 0;
    bool nested = false;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      const char16_t c = text[i];
      if (state == 0 && c == u'<') {
        s1 = i;
        state = 1;
      } else if (state == 1 && c == u'>') {
        ++depth;
        s2 = i;
        state = 2;
      } else if (state == 2 && c == u'<') {
        if (i + 1 < static_cast<int>(text.size()) && text[i + 1] == u'/') {
          if (--depth == 0) {
            s3 = i;
            state = 3;
          }
        } else {
          ++depth;
          nested = true;
        }
      } else if (state == 3 && c == u'>') {
        const Color color = DecodeColor(text, s1, s2, s3, i);
        state = 0;
        depth = 0;
        // A pair that is no colour tag stays in the text as written, and the scan goes on behind
        // it.
        if (color == kClear) continue;
        const int contentLength = s3 - s2 - 1;
        // Where a position of the text before the removal lands after it: the tags' characters go,
        // so what follows them moves left; a span round the pair shrinks by the tags, others move.
        const auto kept = [&](int at) {
          // In "<color=red>x</color>y" the "y" at 20 lands at 0 + 1 + 0 = 1: nothing before the
          // pair, one unit of content, nothing after the pair.
          return std::min(at, s1) + std::clamp(at - (s2 + 1), 0, contentLength) + std::max(at - (i + 1), 0);
        };
        for (RichTextInfo& span : spans) {
          // The end is mapped before start is overwritten, because it is computed from the old
          // start and length.
          const int end = kept(span.start + span.length);
          span.start = kept(span.start);
          span.length = end - span.start;
        }
        // The closing tag goes first, so that s1 and s2 still point at the opening one. The
        // origins below follow the same order.
        text.erase(s3, i - s3 + 1);
        text.erase(s1, s2 - s1 + 1);
        if (origins) {
          origins->erase(origins->begin() + s3, origins->begin() + i + 1);
          origins->erase(origins->begin() + s1, origins->begin() + s2 + 1);
        }
        spans.push_back({s1, contentLength, color});
        // The loop's increment then lands on the first unit behind the content. The content itself
        // is not scanned again in this pass, so a nested tag asks for another one.
        i = s1 + contentLength - 1;
        if (nested) again = true;
      }
    }
  }
}

// Four transparent vertices keep the count at four per unit for characters that draw nothing.
void SDFFont::AddEmpty(std::vector<UIVertex>& verts) {
  UIVertex empty;
  empty.normal = Vector3(0);
  empty.tangent = Vector4(0);
  empty.color = {0, 0, 0, 0};
  verts.insert(verts.end(), 4, empty);
}

// Walks the text without making vertices. info.rect counts only with hWrap, and then only its
// width.
Vector2 SDFFont::GetPreferredSize(std::string_view text, const SDFGenerateInfo& info) {
  std::u16string& units = Scratch();
  ToUtf16(text, units);
  auto spans = ListPool<RichTextInfo>::Take();
  ParseRich(units, *spans);
  // Scale from font units to the wanted size: size 28 with a pointSize of 56 gives 0.5. The lower
  // bound of 1 keeps a zero pointSize from dividing by zero.
  const float a = static_cast<float>(info.fontSize) / static_cast<float>(std::max(pointSize, 1));
  int lines = 1;
  float linePen = 0, paragraphPen = 0, right = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    // Negative means no blank. Zero is a valid width: a space at font size 1 is 0 wide and must
    // not go on to the glyph lookup.
    float blank = -1;
    if (c == u'\t') blank = 2.0f * info.fontSize;
    if (c == u' ') blank = SpaceWidth(info.fontSize);
    if (c == u'\u3000') blank = static_cast<float>(info.fontSize);
    if (blank >= 0) {
      linePen += blank;
      paragraphPen += blank;
      continue;
    }
    if (c == u'\n' || c == u'\r') {
      ++lines;
      linePen = paragraphPen = 0;
      continue;
    }
    const SDFCharInfo* glyph = Glyph(c);
    if (!glyph) glyph = Glyph(u'?');
    if (!glyph) continue;
    if (info.hWrap && linePen + a * (glyph->vert.x + glyph->vert.width + sOffset.x) > info.rect.width) {
      ++lines;
      linePen = 0;
    }
    // Uses paragraphPen, which a soft wrap does not reset, so the width is that of the unwrapped
    // paragraph, while linePen only decides where lines break. Trailing blanks move the pens but
    // not this edge.
    right = paragraphPen + a * glyph->vert.width;
    const float advance = a * Advance(units, i, *glyph);
    linePen += advance;
    paragraphPen += advance;
  }
  return {right + 5, static_cast<float>(lines) * a * lineHeight * info.lineSpace - sOffset.y};
}

// Works in stages whose order matters: glyphs are laid out from x 0 line by line, spans recolour
// them, lines are moved to their alignment, and only then are the finished quads copied for
// outline and shadow. Colouring or aligning after the copies would miss them, since both steps
// address the first four vertices per unit.
void SDFFont::Generate(VertexHelper& vh, std::string_view text, const SDFGenerateInfo& info) {
  std::u16string& units = Scratch();
  ToUtf16(text, units);
  auto spans = ListPool<RichTextInfo>::Take();
  ParseRich(units, *spans);
  vh.Clear();
  const float a = static_cast<float>(info.fontSize) / static_cast<float>(std::max(pointSize, 1));
  const int length = static_cast<int>(units.size());
  auto lines = ListPool<SDFLineInfo>::Take();
  // The line starts open, reaching to the end of the text; a break or a wrap cuts its end back and
  // opens the next.
  lines->push_back({0, length - 1, 0});
  auto handle = ListPool<UIVertex>::Take();
  std::vector<UIVertex>& verts = *handle;
  // The flags count as 0 or 1: with outline and shadow both on, a unit takes 4 * 2 * 2 = 16
  // vertices.
  verts.reserve(static_cast<std::size_t>(length) * 4 * (1 + info.isOutLine) * (1 + info.isShadow));
  float pen = 0;
  const float fontSize = static_cast<float>(info.fontSize);
  // A blank draws nothing but stands where the pen is, on the baseline, as the toolkit's blanks do:
  // links and pictures find their place from it.
  const auto blank = [&] {
    AddEmpty(verts);
    const Vector3 at(pen + sOffset.x * a, (sOffset.y - baseline) * a, 0);
    for (auto vertex = verts.end() - 4; vertex != verts.end(); ++vertex) vertex->position = at;
  };
  for (int i = 0; i < length; ++i) {
    const char16_t c = units[i];
    if (c == u'\t' || c == u' ' || c == u'\u3000') {
      blank();
      pen += c == u'\t' ? 2 * fontSize : c == u' ' ? SpaceWidth(info.fontSize) : fontSize;
      continue;
    }
    if (c == u'\n' || c == u'\r') {
      lines->back().end = i - 1;
      lines->push_back({i + 1, length - 1, 0});
      blank();
      pen = 0;
      continue;
    }
    const SDFCharInfo* glyph = Glyph(c);
    if (!glyph) glyph = Glyph(u'?');
    if (!glyph) {  // Not even a stand-in: the character takes no room.
      // The empty quad is still needed, or the quads of later units would no longer match their
      // indices.
      AddEmpty(verts);
      continue;
    }
    if (glyph->uv.x < 0 || glyph->uv.y < 0) {
      Log::Error("{} not exist!!!{} {}", glyph->id, glyph->id,
                 ToUtf8(std::u16string(1, char16_t(glyph->id))));
    }
    const Rect& v = glyph->vert;
    std::array<Vector3, 4> corners{Vector3(v.x, v.y, 0), Vector3(v.x + v.width, v.y, 0),
                                   Vector3(v.x + v.width, v.y + v.height, 0),
                                   Vector3(v.x, v.y + v.height, 0)};
    std::array<Color32, 4> colors;
    for (int k = 0; k < 4; ++k) {
      corners[k] += sOffset;
      // Corners 2 and 3 are the upper ones, so moving them right slants the glyph. This is done in
      // font units, so the slant grows with the font size.
      if (info.itatic && k >= 2) corners[k].x += 8;
      // y runs from 0 at the top of the line down to -lineHeight, so the gradient spans the line
      // rather than the glyph: y -16 in a line of 64 gives 0.25. It must be read before the
      // corners are scaled.
      const float t = lineHeight != 0 ? Clamp01(-corners[k].y / lineHeight) : 0;
      colors[k] = Color32::From(LerpUnclamped(info.top, info.bottom, t));
      corners[k] *= a;
    }
    // Wraps at any character, not at words. The test on the start keeps a glyph wider than the
    // rectangle on its line; otherwise it would leave an empty line before it.
    if (info.hWrap && pen + corners[1].x > info.rect.width && i > lines->back().start) {
      lines->back().end = i - 1;
      lines->push_back({i, length - 1, 0});
      pen = 0;
    }
    lines->back().totalSize = corners[1].x + pen;
    const Rect& uv = glyph->uv;
    const Vector2 uvs[4] = {uv.min(), {uv.x + uv.width, uv.y}, uv.max(), {uv.x, uv.y + uv.height}};
    for (int k = 0; k < 4; ++k) {
      UIVertex vertex;
      vertex.position = corners[k] + Vector3(pen, 0, 0);
      vertex.normal = Vector3(0);
      vertex.tangent = Vector4(0);
      vertex.color = colors[k];
      vertex.uv0 = uvs[k];
      verts.push_back(vertex);
    }
    pen += a * Advance(units, static_cast<std::size_t>(i), *glyph);
  }
  // Spans replace the gradient. Later spans paint over earlier ones, so a nested tag wins over the
  // one around it.
  for (const RichTextInfo& span : *spans) {
    const Color32 color = Color32::From(span.color);
    for (int i = std::max(span.start, 0); i < std::min(span.start + span.length, length); ++i) {
      for (int k = 0; k < 4; ++k) verts[4 * i + k].color = color;
    }
  }
  const float h = a * lineHeight * info.lineSpace;
  const float total = static_cast<float>(lines->size()) * h - sOffset.y;
  const Rect& r = info.rect;
  const int anchor = static_cast<int>(info.anchor);
  // Anchors run row by row: 0 to 2 upper, 3 to 5 middle, 6 to 8 lower. With y -50, height 100 and
  // total 40, the top of the text is at 50, 20 or -10.
  const float top = anchor < 3   ? r.y + r.height
                    : anchor < 6 ? r.y + r.height - (r.height - total) / 2
                                 : r.y + total;
  for (std::size_t k = 0; k < lines->size(); ++k) {
    const SDFLineInfo& line = (*lines)[k];
    // The remainder is the column: left, centre or right. With x -100, width 200 and a line of
    // 120, the line starts at -100, -60 or -20.
    const float x0 = anchor % 3 == 0   ? r.x
                     : anchor % 3 == 1 ? r.x + (r.width - line.totalSize) / 2
                                       : r.x + r.width - line.totalSize;
    const Vector3 move(x0, top - static_cast<float>(k) * h, 0);
    // The line break that ends the line stands at its end.
    const bool broken =
        line.end + 1 < length && (units[line.end + 1] == u'\n' || units[line.end + 1] == u'\r');
    for (int i = std::max(line.start, 0); i <= std::min(line.end + (broken ? 1 : 0), length - 1); ++i) {
      for (int q = 0; q < 4; ++q) verts[4 * i + q].position += move;
    }
  }
  const std::size_t glyphCount = verts.size();
  if (info.isOutLine) {
    verts.insert(verts.end(), verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(glyphCount));
    const Vector4 out(info.outColor.r, info.outColor.g, info.outColor.b, info.outColor.a);
    // The first half becomes the outline and the copy behind it in the list stays the plain face,
    // which is drawn later and so on top.
    for (std::size_t i = 0; i < glyphCount; ++i) {
      verts[i].normal = {1, info.outLineSize / 10, verts[i].normal.z};
      verts[i].tangent = out;
    }
  }
  // Counts the outline quads too, so the shadow has both. Ten units with both effects give 40
  // vertices, then 80, then 160, of which 0 to 79 are the shadow, drawn first and so lowest.
  const std::size_t shadowCount = info.isShadow ? verts.size() : 0;
  if (info.isShadow) {
    verts.insert(verts.end(), verts.begin(), verts.begin() + static_cast<std::ptrdiff_t>(shadowCount));
    const Color32 shadow = Color32::From(info.shadowColor);
    for (std::size_t i = 0; i < shadowCount; ++i) {
      verts[i].position += Vector3(info.shadowSize, 0);
      verts[i].color = shadow;
    }
  }
  const Color& shadow = info.shadowColor;
  for (std::size_t i = 0; i < verts.size(); ++i) {
    UIVertex& vertex = verts[i];
    vertex.normal.z = fontSize / 100;
    // A shadow draws its outline in its own colour.
    const Vector4 outline =
        i < shadowCount ? Vector4(shadow.r, shadow.g, shadow.b, shadow.a) : vertex.tangent;
    vertex.uv1 = {outline.x, outline.y};
    vertex.uv2 = {outline.z, outline.w};
    vertex.uv3 = {vertex.normal.x, vertex.normal.y};
  }
  // Corners are stored from the lower left counter-clockwise and handed over reversed, from the
  // upper left clockwise.
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    const std::array<UIVertex, 4> quad{verts[i + 3], verts[i + 2], verts[i + 1], verts[i]};
    vh.AddUIVertexQuad(quad);
  }
}

}  // namespace wolf
