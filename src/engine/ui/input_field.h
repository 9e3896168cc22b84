#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace wolf {

enum class ContentType { kStandard, kIntegerNumber, kDecimalNumber, kAlphanumeric, kPassword };
enum class LineType { kSingleLine, kMultiLineNewline };
void Describe(EnumBuilder<ContentType>& type);
void Describe(EnumBuilder<LineType>& type);

// A text that the player edits. A click focuses it; while focused it takes the typed text and the
// editing keys (arrows, Home, End, Backspace, Delete), and Enter (on a single line) or Escape, or a
// press elsewhere, ends the edit. `textComponent` shows the text, with a blinking caret while focused;
// `placeholder` shows while it is empty.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  static void Describe(TypeBuilder<InputField, Selectable>& type);
  InputField() = default;

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::kStandard;
  LineType lineType = LineType::kSingleLine;
  bool readOnly = false;
  std::string asteriskChar = "*";
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int characterLimit() const { return characterLimit_; }  // In characters; 0 for none.
  void SetCharacterLimit(int limit);
  bool isFocused() const { return isFocused_; }
  Image* caret() const { return caret_.get(); }      // Null before the first focus.
  int caretPosition() const { return caretIndex_; }  // In characters from the start.
  void SetCaretPosition(int position);

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect(PointerEventData& data) override;
  void OnDeselect(PointerEventData& data) override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(char32_t code, const std::u32string& text, int at) const;
  void Insert(std::string_view typed);
  void ShowText();
  void PlaceCaret();

  std::string text_;
  Ref<Image> caret_;  // A thin bar under the text's object, shown while focused.
  double focusTime_ = 0;
  int characterLimit_ = 0;
  int caretIndex_ = 0;
  bool isFocused_ = false;
};

}  // namespace wolf
