#pragma once

#include "engine/ui/text.h"
#include "ui_kit/sdf/sdf_font.h"

namespace wolf {

// A bitmap font: glyph images in a sprite atlas, and the glyph table that places them (a plain glyph
// atlas in the shape of a distance-field font's table).
class BitmapTextFont : public Component {
 public:
  static void Describe(TypeBuilder<BitmapTextFont, Component>& type);
  Ref<Sprite> fontAtlas;
  Ref<SDFFont> font;
};

// A text drawn from a bitmap font, laid out as the distance-field text is, without outline or shadow.
class BitmapText : public Text {
 public:
  static void Describe(TypeBuilder<BitmapText, Text>& type);
  BitmapText() = default;

  BitmapTextFont* bitmapFont() const { return m_bitmapFont.get(); }
  void SetBitmapFont(BitmapTextFont* font);
  Texture* mainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  Ref<BitmapTextFont> m_bitmapFont;
};

}  // namespace wolf
