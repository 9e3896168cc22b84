/*
 * Turns a string and its style into a mesh of glyph quads and reports its preferred size to
 * layout. Setters mark the vertices and layout dirty; OnPopulateMesh then lays the text out in
 * pixels with generator_ and converts the result to units. Measuring uses layoutGenerator_, so it
 * never disturbs the mesh's layout. While enabled, the text listens to its current font, whose
 * rebuilt atlas makes the quads' texture coordinates stale.
 */
#include "engine/ui/text.h"

#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"

namespace wolf {
namespace {

const RegisterTypes<Text> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void Text::Describe(TypeBuilder<Text, Graphic>& type) {
  type.Property(
          "text", &Text::text, [](Text& self, std::string text) { self.SetText(std::move(text)); },
          kBoth | kNilClears)
      .Property(
          "font", [](const Text& self) { return Ref<Font>(self.font()); },
          [](Text& self, Ref<Font> font) { self.SetFont(font); }, kBoth)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize, kBoth)
      .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle, kBoth)
      .Property("alignment", &Text::alignment, &Text::SetAlignment, kBoth)
      .Property("alignByGeometry", &Text::alignByGeometry, &Text::SetAlignByGeometry, kBoth)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing, kBoth)
      .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText, kBoth)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow, kBoth)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow, kBoth)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit, kBoth)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize, kBoth)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize, kBoth)
      .Property("pixelsPerUnit", &Text::pixelsPerUnit)
      .Property("preferredWidth", &Text::preferredWidth)
      .Property("preferredHeight", &Text::preferredHeight);
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
  SetLayoutDirty();
}

// The default is looked up on each call and not stored in font_, so "none set" remains distinct
// from a chosen font.
Font* Text::font() const { return font_ ? font_.get() : &Font::Default(); }

void Text::SetFont(Font* font) {
  if (font_.get() == font) return;
  font_ = font;
  // Must follow the assignment, because Listen reads font(). A disabled text subscribes in
  // OnEnable instead.
  if (isActiveAndEnabled()) Listen();
  SetAllDirty();
}

void Text::SetFontSize(int size) { Set(fontSize_, std::max(size, 1)); }

Texture* Text::mainTexture() const { return &font()->texture(); }

float Text::pixelsPerUnit() const {
  const Canvas* found = canvas();
  return found ? found->scaleFactor() : 1.0f;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
  const int value = static_cast<int>(anchor);
  // The anchors run in rows of three from the upper left. Value 5 is column 2, row 1, which gives
  // (1, 0.5): the middle of the right edge.
  const int column = value % 3, row = value / 3;
  return {static_cast<float>(column) * 0.5f, 1 - static_cast<float>(row) * 0.5f};
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  const float scale = pixelsPerUnit();
  TextGenerationSettings settings;
  settings.font = font();
  settings.color = color();
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.scaleFactor = scale;
  settings.fontStyle = fontStyle_;
  settings.textAnchor = alignment_;
  settings.alignByGeometry = alignByGeometry_;
  settings.resizeTextForBestFit = bestFit_;
  settings.resizeTextMinSize = minSize_;
  settings.resizeTextMaxSize = maxSize_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  // Only the box is converted to pixels here; the font sizes stay unscaled and the generator
  // applies scaleFactor to them. A box of 200 by 50 at scale 2 becomes 400 by 100.
  settings.generationExtents = extents * scale;
  settings.pivot = rectTransform().pivot();
  return settings;
}

float Text::preferredWidth() const {
  // The generator measures in pixels, hence the division back to units. The zero box sets no limit
  // on the width.
  return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings({0, 0})) / pixelsPerUnit();
}

float Text::preferredHeight() const {
  // The height depends on where lines wrap, so the current width is passed; a height of 0 means no
  // limit.
  return layoutGenerator_.GetPreferredHeight(text_,
                                             GetGenerationSettings({rectTransform().rect().width, 0})) /
         pixelsPerUnit();
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const Rect rect = rectTransform().rect();
  generator_.Populate(text_, GetGenerationSettings(rect.size()));
  const auto& verts = generator_.verts();
  const float unitsPerPixel = 1 / pixelsPerUnit();
  // Snapping the alignment point moves the whole text by whole pixels.
  const Vector2 pivot = GetTextAnchorPivot(alignment_);
  const Vector2 point = rect.min() + rect.size() * pivot;
  // How far the alignment point moves to land on a pixel; each vertex gets the same shift, so the
  // spacing of glyphs is kept.
  const Vector3 offset(PixelAdjustPoint(point) - point, 0);
  // An empty text leaves only these four, so the count is 0 and the mesh stays empty.
  const int count = static_cast<int>(verts.size()) - 4;  // The last four only mark the end.
  UIVertex quad[4];
  for (int i = 0; i < count; ++i) {
    quad[i & 3] = verts[i];
    quad[i & 3].position = verts[i].position * unitsPerPixel + offset;
    if ((i & 3) == 3) vertices.AddUIVertexQuad(quad);
  }
}

void Text::Listen() {
  Font* current = font();
  if (listenedFont_.get() == current) return;
  // Drops the old font's subscription first, since listener_ holds only one.
  if (listenedFont_) listenedFont_->textureRebuilt().RemoveListener(listener_);
  listenedFont_ = current;
  // A rebuild moves glyphs within the atlas without changing their measures, so the vertices are
  // remade but not the layout.
  listener_ = current->textureRebuilt().AddListener(this, [this] {
    generator_.Invalidate();
    SetVerticesDirty();
  });
}

void Text::OnEnable() {
  Graphic::OnEnable();
  Listen();
}

void Text::OnDisable() {
  Graphic::OnDisable();
  if (listenedFont_) listenedFont_->textureRebuilt().RemoveListener(listener_);
  // Forgetting the font makes the next Listen subscribe again; otherwise it would see the same
  // font and return early.
  listenedFont_ = nullptr;
  generator_.Invalidate();
}

}  // namespace wolf
