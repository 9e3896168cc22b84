/*
 * Draws a text with glyph quads from a bitmap font's table and falls back to the plain text path
 * while the font is missing or incomplete. Setting another font dirties the text, and the rebuild
 * then takes the atlas texture and the mesh from that font.
 */
#include "ui_kit/sdf/bitmap_text.h"

#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<BitmapTextFont, BitmapText> kTypes;

}  // namespace

void BitmapTextFont::Describe(TypeBuilder<BitmapTextFont, Component>& type) {
  type.Field("fontAtlas", &BitmapTextFont::fontAtlas, kAuthored | kScript)
      .Field("font", &BitmapTextFont::font, kAuthored | kScript);
}

void BitmapText::Describe(TypeBuilder<BitmapText, Text>& type) {
  type.Property(
      "m_bitmapFont", [](const BitmapText& self) { return Ref<BitmapTextFont>(self.bitmapFont()); },
      [](BitmapText& self, Ref<BitmapTextFont> font) { self.SetBitmapFont(font); }, kAuthored | kScript);
}

void BitmapText::SetBitmapFont(BitmapTextFont* font) {
  if (m_bitmapFont.get() == font) return;
  m_bitmapFont = font;
  SetAllDirty();
}

Texture* BitmapText::mainTexture() const {
  if (m_bitmapFont && m_bitmapFont->fontAtlas) return m_bitmapFont->fontAtlas->texture.get();
  return Text::mainTexture();
}

void BitmapText::OnPopulateMesh(VertexHelper& vertices) {
  // The glyph table and the atlas fall back separately: without a table the base class builds the
  // mesh.
  if (!m_bitmapFont || !m_bitmapFont->font) return Text::OnPopulateMesh(vertices);
  SDFGenerateInfo info;
  info.rect = rectTransform().rect();
  info.fontSize = fontSize();
  info.anchor = alignment();
  info.hWrap = horizontalOverflow() == HorizontalWrapMode::kWrap;
  info.lineSpace = lineSpacing();
  // Equal top and bottom colours make the generator's vertical gradient a flat colour.
  info.top = info.bottom = color();
  info.itatic = fontStyle() == FontStyle::kItalic || fontStyle() == FontStyle::kBoldAndItalic;
  m_bitmapFont->font->Generate(vertices, text(), info);
}

}  // namespace wolf
