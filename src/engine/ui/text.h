#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace wolf {

// A text, laid out by a TextGenerator in its RectTransform. Glyphs are rendered at the size they
// take on the screen, so text stays sharp whatever the canvas's scale. The mesh holds one quad (six
// vertices in its triangle stream: upper-left, upper-right, lower-right, lower-right, lower-left,
// upper-left) per UTF-16 unit of each line shown.
class Text : public Graphic, public LayoutSource {
 public:
  static void Describe(TypeBuilder<Text, Graphic>& type);
  Text() = default;

  const std::string& text() const { return text_; }
  virtual void SetText(std::string text);
  Font* font() const;  // The default font when none is set.
  void SetFont(Font* font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);  // At least 1.
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { Set(fontStyle_, style); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { Set(alignment_, alignment); }
  bool alignByGeometry() const { return alignByGeometry_; }
  void SetAlignByGeometry(bool on) { Set(alignByGeometry_, on); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { Set(lineSpacing_, spacing); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { Set(richText_, on); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { Set(horizontalOverflow_, mode); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { Set(verticalOverflow_, mode); }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { Set(bestFit_, on); }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size) { Set(minSize_, size); }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size) { Set(maxSize_, size); }

  Texture* mainTexture() const override;
  // Screen pixels per unit of the text's space: its canvas's scale.
  float pixelsPerUnit() const;
  // The settings for a box of that size, in units.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The pivot of an alignment, as a fraction of the box: upper-left is (0, 1).
  static Vector2 GetTextAnchorPivot(TextAnchor anchor);

  // What the last mesh was made from, in pixels.
  TextGenerator& cachedTextGenerator() { return generator_; }
  // For measuring; it leaves the mesh's generator alone.
  TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }

  // In units.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
    SetLayoutDirty();
  }
  void Listen();

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::kNormal;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  bool alignByGeometry_ = false;
  float lineSpacing_ = 1;
  bool richText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::kWrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::kTruncate;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
  Ref<Font> listenedFont_;
  int listener_ = 0;
};

}  // namespace wolf
