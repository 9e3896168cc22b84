/*
 * Draws glyphs with FreeType into one atlas texture per font and remembers their measures.
 * GetCharacterInfo() looks in the cache first; on a miss it picks a face, renders the outline, has
 * Place() find room and copies the pixels in. Place() enlarges the atlas through Grow() or, at its
 * largest, empties it. Both change what a UV points at, so they raise `generation_` and call
 * `rebuilt_`, after which UVs worked out earlier no longer hold.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/host/application.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<FontStyle, Font> kTypes{TypeGroup::kEngineUi};

constexpr int kFirstAtlasSide = 512;
constexpr int kLastAtlasSide = 4096;
constexpr int kPadding = 1;  // Empty pixels round each glyph, so that bilinear sampling stays inside.
// Where Debian installs the font packages that packages.txt names.
constexpr std::string_view kSystemFonts = "/usr/share/fonts/truetype";

struct Library {
  Library() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  FT_Library library = nullptr;
};

FT_Library Shared() { return Immortal<Library>().library; }

struct KnownFamily {
  std::string_view family, regular, bold;
};
constexpr KnownFamily kKnown[] = {
    {"Quicksand", "quicksand/Quicksand-Regular.ttf", "quicksand/Quicksand-Bold.ttf"},
    {"Droid Sans Fallback", "droid/DroidSansFallbackFull.ttf", ""},
};

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::string data = Application::dataFolder(); !data.empty())
    folders.emplace_back(data + "/fonts");
  folders.emplace_back(kSystemFonts);
  return folders;
}

// A file of the family, or empty. `bold` asks for its bold face, which not every family has.
std::string FindFile(std::string_view family, bool bold) {
  std::vector<std::string> candidates;
  for (const KnownFamily& known : kKnown) {
    if (known.family != family) continue;
    const std::string_view relative = bold ? known.bold : known.regular;
    if (relative.empty()) return {};
    candidates.emplace_back(relative);
    candidates.push_back(std::filesystem::path(relative).filename().string());
  }
  if (candidates.empty()) {
    // A family not in the table is looked up by its name without spaces: "My Font" tries
    // MyFont.ttf and then MyFont-Regular.ttf, or MyFont-Bold.ttf when bold.
    std::string compact;
    for (const char c : family) {
      if (c != ' ') compact += c;
    }
    candidates.push_back(compact + (bold ? "-Bold.ttf" : ".ttf"));
    if (!bold) candidates.push_back(compact + "-Regular.ttf");
  }
  // All candidates are tried in the data folder first, so a font there wins over an installed one.
  for (const auto& folder : FontFolders()) {
    for (const auto& candidate : candidates) {
      std::error_code error;
      if (std::filesystem::is_regular_file(folder / candidate, error)) return (folder / candidate).string();
    }
  }
  return {};
}

FT_Face OpenFace(const std::string& file) {
  FT_Face face = nullptr;
  if (file.empty() || !Shared() || FT_New_Face(Shared(), file.c_str(), 0, &face) != 0) return nullptr;
  return face;
}

struct GlyphKey {
  char32_t code;
  int size;
  FontStyle style;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& key) const {
    // The size is at most 1000 and so stays within bits 2 to 11, while the code starts at bit 24,
    // so the two do not overlap.
    return std::hash<std::uint64_t>()((std::uint64_t(key.code) << 24) ^ (std::uint64_t(key.size) << 2) ^
                                      static_cast<std::uint64_t>(key.style));
  }
};

struct DefaultFont {
  Ref<Font> font = [] {
    auto font = Make<Font>();
    font->SetName("Quicksand");
    return font;
  }();
};

}  // namespace

// What was opened and drawn for the font, dropped as a whole by OnLoaded(). `all` owns each face
// once; `regular`, `bold` and `fallbacks` only point at them.
struct Font::Faces {
  ~Faces() {
    for (FT_Face face : all) FT_Done_Face(face);
  }
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;  // Null: bold is drawn by thickening the regular face.
  std::vector<FT_Face> fallbacks;
  std::vector<FT_Face> all;
  // Pointers to entries are handed out; they stay valid when the map grows, but not when it is
  // cleared.
  std::unordered_map<GlyphKey, CharacterInfo, GlyphKeyHash> glyphs;
  std::unordered_map<int, FontMetrics> metrics;
  std::set<char32_t> warned;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::int64_t clearedInFrame = -1;
};

void Describe(EnumBuilder<FontStyle>& type) {
  type.Script()
      .Value("Normal", FontStyle::kNormal)
      .Value("Bold", FontStyle::kBold)
      .Value("Italic", FontStyle::kItalic)
      .Value("BoldAndItalic", FontStyle::kBoldAndItalic);
}

void Font::Describe(TypeBuilder<Font, Asset>& type) {
  type.Constructor<>()
      .Field("family", &Font::family, kAuthored | kScript | kReadOnly)
      .Field("fallbacks", &Font::fallbacks, kAuthored | kScript | kReadOnly)
      .Property("texture", [](Font& self) { return Ref<Texture>(&self.texture()); })
      .Method("HasCharacter",
              [](Font& self, int code) { return self.HasCharacter(static_cast<char32_t>(code)); });
}

Font::Font() : atlas_(Make<Texture>(Bitmap(kFirstAtlasSide, kFirstAtlasSide))) {
  atlas_->SetName("font atlas");
}

Font::~Font() = default;

Font& Font::Default() { return *Immortal<DefaultFont>().font; }

void Font::OnLoaded() { faces_.reset(); }

// Opens the files on first use. The result is kept even when no file was found, so the warnings
// come once and not with each call.
Font::Faces& Font::faces() {
  if (faces_) return *faces_;
  faces_ = std::make_unique<Faces>();
  auto& faces = *faces_;
  faces.regular = OpenFace(FindFile(family, false));
  faces.bold = OpenFace(FindFile(family, true));
  if (!faces.regular) Log::Warning("no font file for '{}'", family);
  for (const std::string& fallback : fallbacks) {
    if (FT_Face face = OpenFace(FindFile(fallback, false))) {
      faces.fallbacks.push_back(face);
    } else {
      Log::Warning("no font file for '{}'", fallback);
    }
  }
  for (FT_Face face : {faces.regular, faces.bold}) {
    if (face) faces.all.push_back(face);
  }
  faces.all.insert(faces.all.end(), faces.fallbacks.begin(), faces.fallbacks.end());
  return faces;
}

Texture& Font::texture() { return *atlas_; }

bool Font::HasCharacter(char32_t code) {
  for (FT_Face face : faces().all) {
    if (FT_Get_Char_Index(face, code) != 0) return true;
  }
  return false;
}

FontMetrics Font::Metrics(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto& faces = this->faces();
  if (const auto found = faces.metrics.find(pixelSize); found != faces.metrics.end()) return found->second;
  FontMetrics metrics{pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
  FT_Face face = faces.regular ? faces.regular : (faces.all.empty() ? nullptr : faces.all.front());
  if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
    metrics.ascent = static_cast<float>(face->size->metrics.ascender) / 64;
    // FreeType counts in 64ths of a pixel and has the descender negative below the baseline; here
    // the descent is positive, so -320 becomes 5.
    metrics.descent = -static_cast<float>(face->size->metrics.descender) / 64;
    metrics.lineHeight = static_cast<float>(face->size->metrics.height) / 64;
  }
  return faces.metrics[pixelSize] = metrics;
}

// Depends on the atlas's present size: x = 128 is 0.25 at 512 pixels and 0.125 after growing to
// 1024.
Vector2 Font::AtlasUv(int x, int y) const {
  return {static_cast<float>(x) / static_cast<float>(atlas_->width()),
          static_cast<float>(y) / static_cast<float>(atlas_->height())};
}

// Null only when no font file could be opened. A character that no face has, or a glyph that fails
// to draw, still gets an entry, which is cached like the others. The pointer holds until the atlas
// is emptied or the font reloaded.
const CharacterInfo* Font::GetCharacterInfo(char32_t code, int pixelSize, FontStyle style) {
  pixelSize = Clamp(pixelSize, 1, 1000);
  auto& faces = this->faces();
  const GlyphKey key{code, pixelSize, style};
  if (const auto found = faces.glyphs.find(key); found != faces.glyphs.end()) return &found->second;
  if (faces.all.empty()) return nullptr;

  const bool wantsBold = style == FontStyle::kBold || style == FontStyle::kBoldAndItalic;
  const bool wantsItalic = style == FontStyle::kItalic || style == FontStyle::kBoldAndItalic;
  FT_Face face = nullptr;
  FT_UInt index = 0;
  // A real bold face comes first when bold is wanted, then the regular one, then the fallbacks as
  // listed; the first that has the character wins.
  std::vector<FT_Face> order;
  if (wantsBold && faces.bold) order.push_back(faces.bold);
  if (faces.regular) order.push_back(faces.regular);
  order.insert(order.end(), faces.fallbacks.begin(), faces.fallbacks.end());
  for (FT_Face candidate : order) {
    index = FT_Get_Char_Index(candidate, code);
    if (index != 0) {
      face = candidate;
      break;
    }
  }
  CharacterInfo info;
  info.found = face != nullptr;
  if (!face) {
    // `index` is 0 here, which FreeType draws as the face's glyph for missing characters.
    face = order.front();
    if (code > U' ' && faces.warned.insert(code).second)
      Log::Warning("font '{}' has no glyph for U+{:04X}", family, static_cast<unsigned>(code));
  }

  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // In 16.16 fixed point 0x3800 is 0.21875, so a point 32 pixels up moves 7 to the right.
  FT_Matrix slant{0x10000, 0x3800, 0, 0x10000};  // About 12 degrees.
  FT_Set_Transform(face, wantsItalic ? &slant : nullptr, nullptr);
  const bool loaded = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0;
  FT_Set_Transform(face, nullptr, nullptr);
  FT_GlyphSlot slot = face->glyph;
  if (loaded && wantsBold && face != faces.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // In 64ths of a pixel: size 24 gives 64, one whole pixel, and size 12 half of one. The advance
    // grows by the same amount, so thickened letters do not close the gaps between them.
    const FT_Pos strength = pixelSize * 64 / 24;
    FT_Outline_Embolden(&slot->outline, strength);
    slot->advance.x += strength;
  }
  if (!loaded || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    info.advance = static_cast<float>(pixelSize) / 2;
    return &(faces.glyphs[key] = info);
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  info.advance = static_cast<float>(slot->advance.x) / 64;
  info.minX = slot->bitmap_left;
  info.maxX = slot->bitmap_left + width;
  info.maxY = slot->bitmap_top;
  // Measured upwards from the baseline: a top of 5 with 8 rows gives -3, three pixels below the
  // line.
  info.minY = slot->bitmap_top - rows;
  // A space has no pixels; it keeps its advance and takes no room in the atlas.
  if (width > 0 && rows > 0) {
    int x, y;  // A full atlas may be cleared here; the slot still holds this glyph.
    if (!Place(width + 2 * kPadding, rows + 2 * kPadding, x, y)) {
      // No room: the glyph keeps its advance but draws nothing, until the atlas is next cleared.
      info.maxX = info.minX;
      info.maxY = info.minY;
      return &(faces.glyphs[key] = info);
    }
    info.atlasX = x + kPadding;
    info.atlasY = y + kPadding;
    // Fetched after Place(), which may have given the texture another bitmap.
    Bitmap& pixels = atlas_->EditBitmap();
    for (int row = 0; row < rows; ++row) {
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      const int atlasRow = info.atlasY + rows - 1 - row;  // FreeType's first row is the top one.
      for (int column = 0; column < width; ++column)
        pixels.Set(info.atlasX + column, atlasRow, Color32{255, 255, 255, source[column]});
    }
  }
  // Stored only now, because Place() may have emptied the map.
  return &(faces.glyphs[key] = info);
}

// Fills the atlas in shelves, each as tall as its tallest glyph. Eight attempts cover the longest
// way through: three doublings from 512 to 4096, one clearing, three doublings again and the
// placing itself.
bool Font::Place(int width, int height, int& x, int& y) {
  auto& faces = this->faces();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int side = atlas_->width();
    if (width > side || height > atlas_->height()) {
      if (side >= kLastAtlasSide) return false;  // Larger than any atlas.
      Grow();
      continue;
    }
    // At x = 500 a box 20 pixels wide would end at 520, past a side of 512, so a new shelf starts
    // beyond the tallest box of this one.
    if (faces.shelfX + width > side) {
      faces.shelfY += faces.shelfHeight;
      faces.shelfX = 0;
      faces.shelfHeight = 0;
    }
    if (faces.shelfY + height <= atlas_->height()) {
      x = faces.shelfX;
      y = faces.shelfY;
      faces.shelfX += width;
      faces.shelfHeight = std::max(faces.shelfHeight, height);
      return true;
    }
    if (atlas_->height() < kLastAtlasSide) {
      Grow();
      continue;
    }
    // Full at the largest size: start again, and let every text ask for its glyphs anew. Once a
    // frame at most: a text that needs more than the whole atlas would otherwise clear it again and
    // again for its own glyphs, each time redrawing and regrowing the atlas, and freeze the game.
    if (faces.clearedInFrame == Time::frameCount()) return false;
    faces.clearedInFrame = Time::frameCount();
    // Cache, shelves and bitmap are all reset before `rebuilt_` runs, so a listener that asks for
    // glyphs at once meets a consistent atlas.
    faces.glyphs.clear();
    faces.shelfX = faces.shelfY = faces.shelfHeight = 0;
    atlas_->EditBitmap() = Bitmap(kFirstAtlasSide, kFirstAtlasSide);
    ++generation_;
    rebuilt_();
  }
  return false;
}

void Font::Grow() {
  const Bitmap& old = atlas_->bitmap();
  const int side = std::min(old.width() * 2, kLastAtlasSide);
  Bitmap grown(side, std::min(old.height() * 2, kLastAtlasSide));
  // Pasting at the origin keeps each `atlasX` and `atlasY` valid, so the cache and the shelves
  // carry on unchanged. It has to happen before the assignment below replaces the bitmap that
  // `old` refers to.
  grown.Paste(old, 0, 0);
  atlas_->EditBitmap() = std::move(grown);
  // Glyphs keep their pixels, but their UVs change with the atlas's size.
  ++generation_;
  rebuilt_();
}

}  // namespace wolf
