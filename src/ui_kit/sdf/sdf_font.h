#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/texture.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/vertex_helper.h"

namespace wolf {

// One glyph of a distance-field font, in font units: `vert` has y up, 0 at the top of the line.
// A negative `uv` x or y marks a glyph that is not in the atlas.
struct SDFCharInfo {
  static void Describe(TypeBuilder<SDFCharInfo>& type);
  int id = 0;  // The UTF-16 unit.
  Rect uv;     // In texture coordinates.
  Rect vert;
  float advance = 0;
};

// What a text asks of the layout; filled by the text component.
struct SDFGenerateInfo {
  Rect rect;
  int fontSize = 14;
  TextAnchor anchor = TextAnchor::kUpperLeft;
  bool hWrap = false, vWrap = false;
  float lineSpace = 1;
  Color top = kWhite, bottom = kWhite;
  Color outColor = kBlack;
  bool isOutLine = false;
  float outLineSize = 0;
  Color shadowColor = kBlack;
  bool isShadow = false;
  Vector2 shadowSize{1, -1};
  bool isStrick = false;
  Color strickColor = kWhite;
  bool isUnderLine = false;
  bool itatic = false;
};

struct SDFLineInfo {
  int start = 0, end = 0;  // First and last character of the line.
  float totalSize = 0;     // Right edge of its last glyph, before alignment.
};

struct RichTextInfo {
  int start = 0, length = 0;
  Color color;
};

// A distance-field glyph atlas and its metrics, which lays texts out into UI quads: colour tags
// (<color=red>..</color>, <color=#rrggbb>..</color>), a vertical gradient, italic slant, wrapping, the
// nine alignments, and outline and shadow copies. Each character owns four vertices, blanks included.
// The vertices carry, for the "UI/TGUIGraphic_Font" shader: normal (outline flag, outline size / 10,
// font size / 100), tangent the outline colour; and the same again in uv1 (outline colour r, g), uv2
// (b, a) and uv3 (outline flag, outline size / 10), which is what reaches the shader. Texts are UTF-8.
class SDFFont : public Asset {
 public:
  static void Describe(TypeBuilder<SDFFont, Asset>& type);

  Ref<Texture> texture;
  float lineHeight = 1;
  int pointSize = 1;
  int atlasSize = 0;
  float baseline = 0, ascender = 0, descender = 0, centerLine = 0, underLine = 0, underLineSize = 0;
  Vector3 sOffset{0};
  std::vector<SDFCharInfo> charInfos;

  const std::map<int, SDFCharInfo>& charMap();

  // Whether every character but blanks has a glyph in the atlas; true for "".
  bool CheckCouldSDF(std::string_view text);
  Vector2 GetPreferredSize(std::string_view text, const SDFGenerateInfo& info);
  void Generate(VertexHelper& vh, std::string_view text, const SDFGenerateInfo& info);

  // Removes colour tag pairs from `text`, appending one span per pair removed. With `origins`, fills
  // it with the index in the text given of each character that stays.
  static void ParseRich(std::u16string& text, std::vector<RichTextInfo>& spans,
                        std::vector<int>* origins = nullptr);
  // The colour of a tag pair from the positions of its "<", ">", "<" and ">"; (0, 0, 0, 0) for none.
  static Color DecodeColor(std::u16string_view text, int s1, int s2, int s3, int s4);
  static void AddEmpty(std::vector<UIVertex>& verts);

 private:
  const SDFCharInfo* Glyph(char16_t code);
  float Advance(const std::u16string& text, std::size_t i, const SDFCharInfo& glyph);

  std::map<int, SDFCharInfo> _charMap;
  bool mapBuilt_ = false;
};

}  // namespace wolf
