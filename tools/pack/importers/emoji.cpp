#include <hb.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "pack/importers/atlas_packing.h"
#include "pack/importers/emoji.h"
#include "ui_kit/rich_text/emoji_decoder.h"

namespace wolf::pack {
namespace {

// The encoder's known emoji as texts of UTF-16 units. Read once; the first reader makes the encoder,
// the one object that an importer makes, under the guard of the static's initialisation.
const std::vector<std::u16string>& KnownEmoji() {
  static const std::vector<std::u16string> known = [] {
    const EmojiDecoder& decoder = EmojiDecoder::instance();
    std::vector<std::u16string> all;
    for (const char16_t unit : decoder.code1) all.emplace_back(1, unit);
    for (const auto& units : decoder.code2) all.emplace_back(units.begin(), units.end());
    for (const auto& units : decoder.code4) all.emplace_back(units.begin(), units.end());
    return all;
  }();
  return known;
}

// `over` laid on `under`, both with straight alpha.
Color32 Over(Color32 over, Color32 under) {
  const int a = over.a + under.a * (255 - over.a) / 255;
  if (a == 0) return {0, 0, 0, 0};
  const auto channel = [&](int top, int bottom) {
    return static_cast<std::uint8_t>((top * over.a + bottom * under.a * (255 - over.a) / 255) / a);
  };
  return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b),
          static_cast<std::uint8_t>(a)};
}

// Glyphs that the font did not join: one bitmap around all of them, side by side along the pen.
GlyphRaster::Glyph SideBySide(const std::vector<GlyphRaster::Glyph>& glyphs) {
  GlyphRaster::Glyph whole;
  int left = INT_MAX, right = INT_MIN, top = INT_MIN, bottom = INT_MAX;
  std::vector<int> at;
  for (const GlyphRaster::Glyph& glyph : glyphs) {
    at.push_back(static_cast<int>(std::lround(whole.advance)) + glyph.left);
    whole.advance += glyph.advance;
    if (!glyph.bitmap) continue;
    left = std::min(left, at.back());
    right = std::max(right, at.back() + glyph.bitmap->width());
    top = std::max(top, glyph.top);
    bottom = std::min(bottom, glyph.top - glyph.bitmap->height());
  }
  if (left > right) return whole;  // No ink at all.
  Bitmap bitmap(right - left, top - bottom);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (!glyphs[i].bitmap) continue;
    const Bitmap& source = *glyphs[i].bitmap;
    const int x0 = at[i] - left,
              y0 = glyphs[i].top - source.height() - bottom;  // Rows count from the bottom.
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x)
        bitmap.Set(x0 + x, y0 + y, Over(source.Get(x, y), bitmap.Get(x0 + x, y0 + y)));
    }
  }
  whole.left = left;
  whole.top = top;
  whole.bitmap = std::move(bitmap);
  return whole;
}

}  // namespace

// The font's shaping rules, read from its file by the shaping library.
struct EmojiShaper::Rules {
  explicit Rules(const std::string& file)
      : blob(hb_blob_create_from_file_or_fail(file.c_str()), hb_blob_destroy),
        face(hb_face_create(blob ? blob.get() : hb_blob_get_empty(), 0), hb_face_destroy),
        font(hb_font_create(face.get()), hb_font_destroy) {
    if (!blob) throw Error("the font file '{}' does not open", file);
  }
  std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)> blob;
  std::unique_ptr<hb_face_t, void (*)(hb_face_t*)> face;
  std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> font;
};

EmojiShaper::EmojiShaper(std::string_view family)
    : raster_(family), rules_(std::make_unique<Rules>(raster_.file())) {}

EmojiShaper::~EmojiShaper() = default;

std::optional<GlyphRaster::Glyph> EmojiShaper::Render(std::u32string_view codes, int pixelSize) {
  if (codes.empty()) return std::nullopt;
  const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(codes.data()),
                      static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(rules_->font.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  std::vector<GlyphRaster::Glyph> glyphs;
  for (unsigned i = 0; i < count; ++i) {
    auto glyph = raster_.RenderGlyph(infos[i].codepoint, pixelSize);
    if (!glyph) return std::nullopt;  // A part that the font cannot draw.
    glyphs.push_back(std::move(*glyph));
  }
  if (glyphs.size() == 1) return std::move(glyphs[0]);
  return SideBySide(glyphs);
}

namespace {

// The picture of one emoji as the font's shaping makes it, so that a flag, a keycap or a joined emoji is
// the font's own picture of the whole sequence; fitted into the square, centred. None when the font
// lacks a character of it.
std::optional<Bitmap> Picture(EmojiShaper& shaper, std::u16string_view units, int size) {
  std::u32string codes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size()) {
      codes.push_back(CombineSurrogates(units[i], units[i + 1]));
      ++i;
    } else {
      codes.push_back(units[i]);
    }
  }
  const auto glyph = shaper.Render(codes, size);
  if (!glyph || !glyph->bitmap) return std::nullopt;
  const Bitmap& source = *glyph->bitmap;
  const int longer = std::max(source.width(), source.height());
  const int width = std::max(1, source.width() * size / longer);
  const int height = std::max(1, source.height() * size / longer);
  const int x0 = (size - width) / 2, y0 = (size - height) / 2;
  Bitmap picture(size, size);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.Set(x0 + x, y0 + y, source.Get(x * source.width() / width, y * source.height() / height));
  }
  return picture;
}

// The pictures of the emoji encoder's tables, as sprites named as the encoder names them:
//   return EmojiSprites { family = "Noto Color Emoji", size = 48 }
// gives the texture of the file's name and one sprite per emoji that the font can draw.
void ImportEmoji(Source& source) {
  const Data data = source.Evaluate();
  const std::string family = data["family"].isNil() ? "Noto Color Emoji" : data["family"].AsString();
  const int size = static_cast<int>(data["size"].NumberOr(48));
  if (size < 8 || size > 128) throw Error("size out of range 8..128");
  EmojiShaper shaper(family);
  std::vector<Bitmap> bitmaps;
  std::vector<std::pair<std::string, const Bitmap*>> pictures;
  bitmaps.reserve(KnownEmoji().size());
  for (const std::u16string& units : KnownEmoji()) {
    auto picture = Picture(shaper, units, size);
    if (!picture) continue;
    bitmaps.push_back(std::move(*picture));
    pictures.emplace_back(EmojiDecoder::EncodeName(units, 0, static_cast<int>(units.size())),
                          &bitmaps.back());
  }
  if (pictures.empty()) throw Error("the font '{}' draws none of the emoji", family);
  const AtlasPage page = PackAtlas(pictures, 1);
  source.Emit(source.name, TextureData(page.bitmap));
  for (const auto& [name, rect] : page.placed)
    source.Emit(name, SpriteData(source.name, "", rect, rect.size() * 0.5f));
}

const Importer kEmoji{".emoji.lua", &ImportEmoji};

}  // namespace
}  // namespace wolf::pack
