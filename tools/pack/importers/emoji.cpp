#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/ui/glyph_raster.h"
#include "pack/importers/atlas_packing.h"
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

// The picture of one emoji: a single character as the font draws it; a keycap as its key drawn on the
// keycap frame; a flag as its two regional letters side by side. None when the font has no part of it.
std::optional<Bitmap> Picture(GlyphRaster& raster, std::u16string_view units, int size) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size()) {
      codes.push_back(CombineSurrogates(units[i], units[i + 1]));
      ++i;
    } else {
      codes.push_back(units[i]);
    }
  }
  Bitmap picture(size, size);
  const auto draw = [&](char32_t code, int x0, int y0, int side) {
    auto glyph = raster.Render(code, side);
    if (!glyph || !glyph->bitmap) return false;
    const Bitmap& bitmap = *glyph->bitmap;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const int sx = x * bitmap.width() / side, sy = y * bitmap.height() / side;
        const Color32 over = bitmap.Get(sx, sy);
        if (over.a == 0) continue;
        const Color32 under = picture.Get(x0 + x, y0 + y);
        const auto blend = [&](int a, int b) {
          return static_cast<std::uint8_t>((a * over.a + b * (255 - over.a)) / 255);
        };
        picture.Set(x0 + x, y0 + y,
                    {blend(over.r, under.r), blend(over.g, under.g), blend(over.b, under.b),
                     static_cast<std::uint8_t>(std::max(over.a, under.a))});
      }
    }
    return true;
  };
  if (codes.size() == 1) return draw(codes[0], 0, 0, size) ? std::optional(std::move(picture)) : std::nullopt;
  if (codes.size() == 2 && codes[1] == 0x20E3) {  // A keycap: the frame, and the key inside it.
    const bool frame = draw(0x20E3, 0, 0, size);
    const int inner = size * 5 / 8;
    const bool key = draw(codes[0], (size - inner) / 2, (size - inner) / 2, inner);
    return frame || key ? std::optional(std::move(picture)) : std::nullopt;
  }
  if (codes.size() == 2) {  // A flag: its two letters, each half as wide.
    const int half = size / 2;
    const bool first = draw(codes[0], 0, size / 4, half);
    const bool second = draw(codes[1], half, size / 4, half);
    return first && second ? std::optional(std::move(picture)) : std::nullopt;
  }
  return std::nullopt;
}

// The pictures of the emoji encoder's tables, as sprites named as the encoder names them:
//   return EmojiSprites { family = "Noto Color Emoji", size = 48 }
// gives the texture of the file's name and one sprite per emoji that the font can draw.
void ImportEmoji(Source& source) {
  const Data data = source.Evaluate();
  const std::string family = data["family"].isNil() ? "Noto Color Emoji" : data["family"].AsString();
  const int size = static_cast<int>(data["size"].NumberOr(48));
  if (size < 8 || size > 128) throw Error("size out of range 8..128");
  GlyphRaster raster(family);
  std::vector<Bitmap> bitmaps;
  std::vector<std::pair<std::string, const Bitmap*>> pictures;
  bitmaps.reserve(KnownEmoji().size());
  for (const std::u16string& units : KnownEmoji()) {
    auto picture = Picture(raster, units, size);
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
