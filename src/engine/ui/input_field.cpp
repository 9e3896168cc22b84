/*
 * Keeps an edited string, its caret and its focus, and mirrors them in a text component. Every
 * text change is filtered through Accepts: whole strings come in through Set and typed ones
 * through Insert, and both then call ShowText and raise onValueChanged. Clicks and selection start
 * an edit, and Update handles keys and then typed text until the edit ends, when onEndEdit is
 * raised. The text is stored as UTF-8, but the caret and the limit count code points, so methods
 * convert with Codes and Encode around index work.
 */
#include "engine/ui/input_field.h"

#include "engine/base/unicode.h"
#include "engine/host/input.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ContentType, LineType, InputField> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

// Characters, as code points; malformed input reads as U+FFFD.
std::u32string Codes(std::string_view text) {
  // Goes through UTF-16 and joins surrogate pairs, so that one element is one code point and an
  // index cannot fall inside a character.
  const std::u16string units = ToUtf16(text);
  std::u32string codes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The bounds test comes before the look at the next unit, so a high surrogate at the very end
    // does not read past it.
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      codes.push_back(CombineSurrogates(units[i], units[i + 1]));
      ++i;
    } else {
      codes.push_back(units[i]);
    }
  }
  return codes;
}

std::string Encode(const std::u32string& codes) {
  std::u16string units;
  for (const char32_t code : codes) {
    // The reverse of Codes. Code points from 0x10000 up need two units: 0x1F600 less 0x10000 is
    // 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
    if (code < 0x10000) {
      units.push_back(static_cast<char16_t>(code));
    } else {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
  return ToUtf8(units);
}

bool IsAsciiLetterOrDigit(char32_t code) {
  // Compares plain ranges, so the result does not depend on the locale, and accented letters are
  // refused by alphanumeric fields.
  return (code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
}

}  // namespace

void Describe(EnumBuilder<ContentType>& type) {
  type.Script()
      .Value("Standard", ContentType::kStandard)
      .Value("IntegerNumber", ContentType::kIntegerNumber)
      .Value("DecimalNumber", ContentType::kDecimalNumber)
      .Value("Alphanumeric", ContentType::kAlphanumeric)
      .Value("Password", ContentType::kPassword);
}

void Describe(EnumBuilder<LineType>& type) {
  type.Script()
      .Value("SingleLine", LineType::kSingleLine)
      .Value("MultiLineNewline", LineType::kMultiLineNewline);
}

void InputField::Describe(TypeBuilder<InputField, Selectable>& type) {
  // Entries made with Field are written straight to the member. A new contentType therefore does
  // not filter the text already held; that happens at the next Set. The character limit is a
  // property because it has to trim the text at once.
  type.Field("textComponent", &InputField::textComponent, kBoth)
      .Field("placeholder", &InputField::placeholder, kBoth)
      .Field("contentType", &InputField::contentType, kBoth)
      .Field("lineType", &InputField::lineType, kBoth)
      .Field("readOnly", &InputField::readOnly, kBoth)
      .Field("asteriskChar", &InputField::asteriskChar, kBoth)
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit, kBoth)
      .Property(
          "text", &InputField::text,
          [](InputField& self, std::string text) { self.SetText(std::move(text)); }, kBoth | kNilClears)
      .Property("isFocused", &InputField::isFocused)
      .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition)
      .Field("onValueChanged", &InputField::onValueChanged, kScript)
      .Field("onEndEdit", &InputField::onEndEdit, kScript)
      .Method("SetTextWithoutNotify",
              [](InputField& self, std::optional<std::string> text) {
                self.SetTextWithoutNotify(std::move(text).value_or(""));  // Nil clears, as for `text`.
              })
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// Decides whether `code` may enter `text` at index `at`; `text` is the content without it. Set and
// Insert share this, so assigned and typed text follow the same rules.
bool InputField::Accepts(char32_t code, const std::u32string& text, int at) const {
  // Control characters such as tab are refused for all content types. A line break passes this
  // test in multi-line fields, but the number and alphanumeric cases below still refuse it.
  if (code < U' ' && !(code == U'\n' && lineType == LineType::kMultiLineNewline)) return false;
  switch (contentType) {
    case ContentType::kIntegerNumber:
      // One minus sign, and just at the start: assigning "-1-2" keeps "-12".
      return (code >= U'0' && code <= U'9') ||
             (code == U'-' && at == 0 && text.find(U'-') == std::u32string::npos);
    case ContentType::kDecimalNumber:
      // As for integers, plus a single point at any place: "1.2.3" becomes "1.23".
      return (code >= U'0' && code <= U'9') ||
             (code == U'-' && at == 0 && text.find(U'-') == std::u32string::npos) ||
             (code == U'.' && text.find(U'.') == std::u32string::npos);
    case ContentType::kAlphanumeric:
      return IsAsciiLetterOrDigit(code);
    case ContentType::kStandard:
    case ContentType::kPassword:
      return true;
  }
  return true;
}

void InputField::Set(std::string text, bool notify) {
  // Only what could have been typed is kept.
  std::u32string kept;
  // `kept` serves as the text so far, so the sign and point rules see just what has been accepted.
  // Refused characters are dropped and the rest still goes in.
  for (const char32_t code : Codes(text)) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    if (Accepts(code, kept, static_cast<int>(kept.size()))) kept.push_back(code);
  }
  std::string result = Encode(kept);
  // Done before either exit, because Insert and the erasing keys use the caret as an offset into
  // the text and rely on it being within 0 to the length.
  caretIndex_ = std::min(caretIndex_, static_cast<int>(kept.size()));
  // An equal text raises no event but is shown again, since the way it is shown, such as the
  // password masking, may have changed.
  if (result == text_) return ShowText();
  text_ = std::move(result);
  ShowText();
  // Comes last, so a listener that reads the field finds the new text, caret and display in place.
  if (notify) onValueChanged(text_);
}

void InputField::SetCharacterLimit(int limit) {
  // Negative limits mean none. Passing the current text through Set trims it: a limit of 3 turns
  // "hello" into "hel" and raises onValueChanged, while a text that already fits raises nothing.
  characterLimit_ = std::max(limit, 0);
  Set(text_, true);
}

void InputField::SetCaretPosition(int position) {
  // The length itself is allowed and means after the last character.
  caretIndex_ = Clamp(position, 0, static_cast<int>(Codes(text_).size()));
}

// Inserts at the caret, one character at a time, and raises a single event for the whole batch. In
// an integer field holding "12" with the caret at 1, typing "a3" skips the letter and gives "132"
// with the caret at 2.
void InputField::Insert(std::string_view typed) {
  std::u32string codes = Codes(text_);
  bool changed = false;
  for (const char32_t code : Codes(typed)) {
    if (characterLimit_ > 0 && static_cast<int>(codes.size()) >= characterLimit_) break;
    // The caret has moved past what was inserted before, so the rule for a leading minus is tested
    // at the true position.
    if (!Accepts(code, codes, caretIndex_)) continue;
    codes.insert(codes.begin() + caretIndex_, code);
    ++caretIndex_;
    changed = true;
  }
  if (!changed) return;
  text_ = Encode(codes);
  ShowText();
  onValueChanged(text_);
}

void InputField::ShowText() {
  // A disabled field leaves its text and placeholder components alone; OnEnable calls this again
  // to catch up.
  if (!isActiveAndEnabled()) return;  // Enabling shows it.
  if (placeholder) placeholder->SetEnabled(text_.empty());
  if (!textComponent) return;
  if (contentType != ContentType::kPassword) return textComponent->SetText(text_);
  std::string hidden;
  // One mask string per code point, not per byte, so the shown length matches the number of
  // characters.
  for (std::size_t i = Codes(text_).size(); i > 0; --i) hidden += asteriskChar;
  textComponent->SetText(hidden);
}

void InputField::ActivateInputField() {
  // Being focused already is a normal case: a click selects the object, which can start the edit
  // through OnSelect before OnPointerClick asks for it again. Returning here keeps the caret and
  // the blink undisturbed.
  if (isFocused_ || readOnly || !isActiveAndEnabled() || !IsInteractable()) return;
  isFocused_ = true;
  caretIndex_ = static_cast<int>(Codes(text_).size());
  focusTime_ = Time::unscaledTime();
  // Set before Evaluate, so that the selectable's state is worked out with the selection in place.
  hasSelection_ = true;
  Evaluate();
  PlaceCaret();
}

// Runs at focus and on each focused update, so the caret follows edits, moves and changes of font
// or box. It lays out the shown text again and reads the caret's place from the generator.
void InputField::PlaceCaret() {
  if (!textComponent) return;
  if (!caret_) {
    // Created at the first use and then kept. As a child of the text's object it is positioned in
    // the text's own space.
    auto object = SceneObject::Create("Caret", &textComponent->transform());
    object->AddComponent<RectTransform>();
    caret_ = object->AddComponent<Image>();
    // The bar must not catch presses meant for the field beneath it.
    caret_->SetRaycastTarget(false);
  }
  caret_->SetColor(textComponent->color());
  // Where the generator put the character after the caret, in the shown text.
  TextGenerator& generator = textComponent->cachedTextGenerator();
  const RectTransform& box = textComponent->rectTransform();
  generator.Populate(textComponent->text(), textComponent->GetGenerationSettings(box.rect().size()));
  const std::u32string codes = Codes(text_);
  // The generator's characters are indexed by UTF-16 unit, the caret by code point. With an emoji
  // as the second character and the caret at 2, the unit is 1 + 2 = 3. In a password each
  // character counts as the length of the mask string instead.
  int unit = 0;
  for (int i = 0; i < caretIndex_ && i < static_cast<int>(codes.size()); ++i) {
    unit += contentType == ContentType::kPassword ? static_cast<int>(ToUtf16(asteriskChar).size())
                                                  : (codes[static_cast<std::size_t>(i)] >= 0x10000 ? 2 : 1);
  }
  const auto& characters = generator.characters();
  // A caret beyond the generated characters takes the last one. An empty list is dealt with where
  // the position is set.
  unit = Clamp(unit, 0, static_cast<int>(characters.size()) - 1);
  float lineHeight = static_cast<float>(textComponent->fontSize()) * textComponent->pixelsPerUnit();
  for (const UILineInfo& line : generator.lines()) {
    // Lines come in order, so the last one that starts at or before the caret wins. Without lines
    // the scaled font size serves as the height.
    if (line.startCharIdx <= unit) lineHeight = static_cast<float>(line.height);
  }
  const float ppu = textComponent->pixelsPerUnit();
  auto& rect = caret_->rectTransform();
  // Both anchors sit on the text's pivot, the origin from which the cursor positions are applied,
  // and because they coincide the size delta is the bar's full size.
  rect.SetAnchorMin(box.pivot());
  rect.SetAnchorMax(box.pivot());
  // A top-left pivot makes the bar hang down from the cursor position.
  rect.SetPivot({0, 1});
  // The width is a twelfth of the font size and at least 1: size 24 gives 2, size 10 gives 1. The
  // generator works in scaled pixels, so its values are divided by the scale.
  rect.SetSizeDelta({std::max(1.0f, static_cast<float>(textComponent->fontSize()) / 12), lineHeight / ppu});
  rect.SetAnchoredPosition(characters.empty() ? Vector2(0)
                                              : characters[static_cast<std::size_t>(unit)].cursorPos / ppu);
  // On for half a second, off for half a second, from the focus on.
  caret_->object().SetActive(isFocused_ && std::fmod(Time::unscaledTime() - focusTime_, 1.0) < 0.5);
}

void InputField::DeactivateInputField() {
  if (!isFocused_) return;
  // Cleared first, so that calls arriving from deselection or from an onEndEdit listener stop at
  // the test above and the event is raised once per edit.
  isFocused_ = false;
  if (caret_) caret_->object().SetActive(false);
  hasSelection_ = false;
  Evaluate();
  onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // The field becomes the selected object before the edit starts, so a later change of selection
  // can end it through OnDeselect.
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&object());
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::Update() {
  if (!isFocused_) return;
  for (const Key key : Input::keyStrokes()) {
    // Read afresh for each key, because an earlier key, or a listener it set off, may have changed
    // the text.
    std::u32string codes = Codes(text_);
    const int length = static_cast<int>(codes.size());
    switch (key) {
      case Key::kLeft:
        caretIndex_ = std::max(caretIndex_ - 1, 0);
        break;
      case Key::kRight:
        caretIndex_ = std::min(caretIndex_ + 1, length);
        break;
      case Key::kHome:
        caretIndex_ = 0;
        break;
      case Key::kEnd:
        caretIndex_ = length;
        break;
      case Key::kBackspace:
        if (caretIndex_ > 0) {
          // The caret steps back before the text is set: in "abc" with the caret at 2, "b" goes
          // and the caret is at 1. SetText then filters, shows and notifies.
          codes.erase(codes.begin() + --caretIndex_);
          SetText(Encode(codes));
        }
        break;
      case Key::kDelete:
        if (caretIndex_ < length) {
          // The caret stays, and now stands before the character that followed the deleted one.
          codes.erase(codes.begin() + caretIndex_);
          SetText(Encode(codes));
        }
        break;
      case Key::kEnter:
        if (lineType == LineType::kMultiLineNewline) {
          Insert("\n");
          break;
        }
        [[fallthrough]];  // A single line ends as escape ends it.
      case Key::kEscape:
        // The selection is cleared just when it is this field, so another object's selection
        // survives. Clearing it may already end the edit through OnDeselect; the direct call
        // covers the case where it does not.
        if (EventSystem* system = EventSystem::current();
            system && system->currentSelectedGameObject() == &object())
          system->SetSelectedGameObject(nullptr);
        DeactivateInputField();
        // Keys left in this frame and its typed text are dropped with the edit.
        return;
      default:
        break;
    }
    // A listener of onValueChanged may have ended the edit, and later keys must then not reach the
    // text.
    if (!isFocused_) return;
  }
  if (!Input::typedText().empty()) Insert(Input::typedText());
  PlaceCaret();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  // Ends the edit before the base class shuts down, so disabling a focused field still raises
  // onEndEdit and hides the caret.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace wolf
