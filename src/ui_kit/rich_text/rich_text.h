#pragma once

#include <string>
#include <vector>

#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/text/ttext.h"

namespace wolf {

// A picture of a rich text: where its placeholder stands and what it shows.
struct RichTextPicItem {
  int index = 0;  // Of the placeholder, in UTF-16 units of the decoded text.
  std::string spriteName;
  float picSize = 0;  // Its side; 0 when the placeholder was not drawn.
  Vector3 startPos{0};
  int offsetY = 0;
  std::string ToString() const;
};

// A text with inline pictures written "≙name≙" or "≙name,offsetY≙" ("≙≙" is one "≙"). Each picture is
// drawn as an ideographic space with a TImage child ("rich image") over it, one font size square on the
// baseline, raised by offsetY. Names are taken in lower case without spaces; one with a character that
// paths forbid becomes "d83cdf07". Pictures are placed late in the frame after a rebuild. The inherited
// text is the decoded one: set with `richText`, and again at every rebuild.
class RichText : public TText {
 public:
  static void Describe(TypeBuilder<RichText, TText>& type);
  static constexpr char16_t CHAR = u'\u2259';

  const std::string& richText() const { return _richText; }
  virtual void SetRichText(const std::string& value);
  virtual std::string DecodePic(const std::string& s);  // Refills picInfos.

  void LateUpdate() override;

  std::vector<RichTextPicItem> picInfos;
  std::vector<Ref<TImage>> images;
  bool isNeedRebuild = false;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string _richText;
};

// Rich text that measures texts with their pictures as placeholders.
class EmojiRichText : public RichText {
 public:
  static void Describe(TypeBuilder<EmojiRichText, RichText>& type);
  float GetTextHeight(const std::string& text);                                   // Of the undecoded text.
  Vector2 GetTextSize(const std::string& text, float maxWidth, float minHeight);  // Refills picInfos.
};

// Rich text for what users type: its emoji become pictures, and a "≙" that they type stays a "≙", so
// typed text names no sprite.
class EmojiInputRichText : public EmojiRichText {
 public:
  static void Describe(TypeBuilder<EmojiInputRichText, EmojiRichText>& type);
  void SetRichText(const std::string& value) override;
  void SetText(std::string value) override;
  std::string ltext;  // The raw text last given.
};

}  // namespace wolf
