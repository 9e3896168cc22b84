#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/ui/glyph_raster.h"
#include "pack/importers/atlas_packing.h"

namespace wolf::pack {
namespace {

constexpr int kOversample = 4;  // Glyphs are drawn this much larger than the field, for its precision.
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Distances to the nearest pixel of the other side, by two sweeps that carry the nearest point along
// (an eight-neighbour sequential transform). `inside` marks the pixels of the glyph.
std::vector<float> DistanceToOther(const std::vector<bool>& inside, int width, int height, bool fromInside) {
  constexpr int kNone = 1 << 20;
  struct Near {
    int dx = kNone, dy = kNone;
    long Squared() const { return static_cast<long>(dx) * dx + static_cast<long>(dy) * dy; }
  };
  std::vector<Near> grid(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (inside[i] != fromInside) grid[i] = {0, 0};
  }
  const auto at = [&](int x, int y) -> Near& { return grid[static_cast<std::size_t>(y) * width + x]; };
  const auto take = [&](int x, int y, int ox, int oy) {
    const int nx = x + ox, ny = y + oy;
    if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
    Near other = at(nx, ny);
    if (other.dx == kNone) return;
    other.dx += ox;
    other.dy += oy;
    if (other.Squared() < at(x, y).Squared()) at(x, y) = other;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      take(x, y, -1, 0);
      take(x, y, 0, -1);
      take(x, y, -1, -1);
      take(x, y, 1, -1);
    }
    for (int x = width - 1; x >= 0; --x) take(x, y, 1, 0);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      take(x, y, 1, 0);
      take(x, y, 0, 1);
      take(x, y, 1, 1);
      take(x, y, -1, 1);
    }
    for (int x = 0; x < width; ++x) take(x, y, -1, 0);
  }
  std::vector<float> distance(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i)
    distance[i] = std::sqrt(static_cast<float>(grid[i].Squared()));
  return distance;
}

// A glyph's distance field: alpha 0.5 on its edge, rising to 1 `spread` field pixels inside.
Bitmap DistanceField(const Bitmap& glyph, int spread) {
  const int pad = spread * kOversample;
  const int width = glyph.width() + 2 * pad, height = glyph.height() + 2 * pad;
  std::vector<bool> inside(static_cast<std::size_t>(width) * height, false);
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x)
      inside[static_cast<std::size_t>(y + pad) * width + x + pad] = glyph.Get(x, y).a >= 128;
  }
  const std::vector<float> toOutside = DistanceToOther(inside, width, height, true);
  const std::vector<float> toInside = DistanceToOther(inside, width, height, false);
  const int outWidth = (width + kOversample - 1) / kOversample,
            outHeight = (height + kOversample - 1) / kOversample;
  Bitmap field(outWidth, outHeight);
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      const int sx = std::min(x * kOversample + kOversample / 2, width - 1);
      const int sy = std::min(y * kOversample + kOversample / 2, height - 1);
      const std::size_t i = static_cast<std::size_t>(sy) * width + sx;
      const float signedDistance = (inside[i] ? toOutside[i] - 0.5f : 0.5f - toInside[i]) / kOversample;
      const float value = std::clamp(0.5f + signedDistance / (2.0f * static_cast<float>(spread)), 0.0f, 1.0f);
      field.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(value * 255))});
    }
  }
  return field;
}

struct Baked {
  std::u16string characters;
  std::vector<Bitmap> bitmaps;
  std::vector<GlyphRaster::Glyph> glyphs;  // Metrics at the font's point size.
};

std::u16string CharactersOf(const Data& data) {
  std::u16string characters =
      ToUtf16(data["characters"].isNil() ? kPrintable : data["characters"].AsString());
  if (characters.find(u'?') == std::u16string::npos) characters += u'?';  // The stand-in of the layout.
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

// Bakes a glyph table: every character in `characters`, as a field or as plain coverage.
void BakeFont(Source& source, bool distanceField) {
  const Data data = source.Evaluate();
  const std::string family = data["family"].isNil() ? "Quicksand" : data["family"].AsString();
  const int pointSize = static_cast<int>(data["pointSize"].NumberOr(32));
  const int spread = distanceField ? static_cast<int>(data["spread"].NumberOr(6)) : 0;
  if (pointSize < 4 || pointSize > 256 || spread < 0 || spread > 32)
    throw Error("pointSize or spread out of range");
  GlyphRaster raster(family);
  const std::u16string characters = CharactersOf(data);
  std::vector<Bitmap> bitmaps;
  std::vector<std::pair<std::string, const Bitmap*>> pictures;
  std::vector<std::pair<char16_t, GlyphRaster::Glyph>> glyphs;
  bitmaps.reserve(characters.size());
  for (const char16_t c : characters) {
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) continue;
    auto glyph = raster.Render(c, distanceField ? pointSize * kOversample : pointSize);
    if (!glyph) continue;
    if (glyph->bitmap) {
      bitmaps.push_back(distanceField ? DistanceField(*glyph->bitmap, spread) : *glyph->bitmap);
      pictures.emplace_back(std::to_string(c), &bitmaps.back());
    }
    glyphs.emplace_back(c, std::move(*glyph));
  }
  const AtlasPage page = PackAtlas(pictures, 1);
  const float ascender = raster.ascender(pointSize);
  const float scale = distanceField ? 1.0f / kOversample : 1.0f;
  const Vector2 atlas(page.bitmap.width(), page.bitmap.height());
  std::vector<Data> infos;
  std::size_t placed = 0;
  for (const auto& [c, glyph] : glyphs) {
    std::vector<Data::Field> info{{"id", static_cast<int>(c)}, {"advance", glyph.advance * scale}};
    if (glyph.bitmap) {
      const Rect& rect = page.placed[placed++].rect;
      // The field reaches `spread` pixels beyond the ink on every side.
      const float left = static_cast<float>(glyph.left) * scale - static_cast<float>(spread);
      const float top = static_cast<float>(glyph.top) * scale + static_cast<float>(spread);
      info.emplace_back("uv", Data::List({rect.x / atlas.x, rect.y / atlas.y, rect.width / atlas.x,
                                          rect.height / atlas.y}));
      info.emplace_back("vert", Data::List({left, top - rect.height - ascender, rect.width, rect.height}));
    } else {
      info.emplace_back("uv", Data::List({0, 0, 0, 0}));
      info.emplace_back("vert", Data::List({0, -ascender, 0, 0}));
    }
    infos.push_back(Data::Table(std::move(info)));
  }
  const std::string texture = source.name + "_atlas";
  source.Emit(texture, TextureData(page.bitmap));
  if (!distanceField) {
    source.Emit(source.name + "_sprite", SpriteData(texture, "", Rect{0, 0, atlas.x, atlas.y}, atlas * 0.5f));
  }
  source.Emit(source.name, Data::Table({{"$type", "SDFFont"},
                                        {"texture", texture},
                                        {"pointSize", pointSize},
                                        {"lineHeight", raster.lineHeight(pointSize)},
                                        {"atlasSize", page.bitmap.width()},
                                        {"ascender", ascender},
                                        {"descender", raster.descender(pointSize)},
                                        {"baseline", ascender},
                                        {"charInfos", Data::List(std::move(infos))}}));
}

// A distance-field font, which stays sharp at any size:
//   return SDFFontSource { family = "Quicksand", pointSize = 32, spread = 6, characters = "0123456789" }
// gives the SDFFont asset of the file's name, with its atlas "<name>_atlas". Without `characters`, the
// printable ASCII characters; "?" is always added, as the stand-in for missing ones.
void ImportSDFFont(Source& source) { BakeFont(source, true); }
// A bitmap font at one size, the same way; also gives the atlas as the sprite "<name>_sprite".
void ImportBitmapFont(Source& source) { BakeFont(source, false); }

const Importer kSDFFont{".sdffont.lua", &ImportSDFFont};
const Importer kBitmapFont{".bitmapfont.lua", &ImportBitmapFont};

}  // namespace
}  // namespace wolf::pack
