#pragma once

#include <functional>
#include <vector>

#include "engine/ui/event_system.h"
#include "ui_kit/text/ttext.h"

namespace wolf {

// A font style: a text on a template whose effects, fonts, font style and size are copied.
class TTextStyle : public TText {
 public:
  static void Describe(TypeBuilder<TTextStyle, TText>& type);
  virtual void ApplyStyle(TText& text);
};

// A colour style: colour type, colour and gradient.
class TTextStyleColor : public Component {
 public:
  static void Describe(TypeBuilder<TTextStyleColor, Component>& type);
  void ApplyStyle(TText& text);
  TTextColorType colorType = TTextColorType::Single;
  Color color = kWhite;
  Color gradientTopColor = kWhite;
  Color gradientBottomColor = kBlack;
};

// The scene's numbered text styles; number 0 is never applied. The last manager woken is `instance`.
class TTextStyleManager : public Component {
 public:
  static void Describe(TypeBuilder<TTextStyleManager, Component>& type);
  static TTextStyleManager* instance();
  static void SetStyle(int id, TText& text);
  static void SetColor(int id, TText& text);
  static Color GetColor(int id);
  static Color GetStyleColor(int id) { return GetColor(id); }

  void Wake() override;

  std::vector<Ref<TTextStyle>> styles;
  std::vector<Ref<TTextStyleColor>> colors;
};

// A text with links written <url=value>shown</url>: it draws the shown text and hands the value of a
// clicked link to OnClick. An opening tag whose ">" lies beyond its closing tag is no link.
class UrlText : public TText, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<UrlText, TText>& type);
  struct ClickableTextEntry {
    std::string ShowWord;
    int StartIndex = 0, EndIndex = 0;  // UTF-16 units of the markup-free text.
    std::vector<Rect> Rects;           // One per row, in the component's space.
  };
  static constexpr int CharVertsNum = 6;

  // Removes the link markup from `text` (UTF-8) and lists the links; empty when there are none.
  static std::vector<ClickableTextEntry> Modify(std::string& text);
  static void ModifyRect(std::vector<ClickableTextEntry>& entries, const std::vector<UIVertex>& stream);
  void OnPointerClick(PointerEventData& event) override;
  // Of the shown text, without the link markup.
  float preferredWidth() const override { return PreferredOf(Shown(), true); }
  float preferredHeight() const override { return PreferredOf(Shown(), false); }

  std::function<void(std::string)> OnClick;
  std::vector<ClickableTextEntry> entries;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  const std::string& Shown() const;
  mutable std::string written_, shown_;  // The text last measured, and what it shows.
};

}  // namespace wolf
