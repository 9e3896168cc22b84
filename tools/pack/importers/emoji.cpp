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

// The picture of one emoji as the font's shaping makes it, so that a flag, a keycap or a joined emoji is
// the font's own picture of the whole sequence; fitted into the square, centred. None when the font
// lacks a character of it.
std::optional<Bitmap> Picture(GlyphRaster& raster, std::u16string_view units, int size) {
  std::u32string codes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (IsHighSurrogate(units[i]) && i + 1 < units.size()) {
      codes.push_back(CombineSurrogates(units[i], units[i + 1]));
      ++i;
    } else {
      codes.push_back(units[i]);
    }
  }
  const auto glyph = raster.RenderShaped(codes, size);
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
