#include "engine/ui/input_field.h"

#include <utf8.h>

#include "engine/host/input.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ContentType, LineType, InputField> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

std::u32string Codes(std::string_view text) {
  std::string valid;
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), 0xFFFD);
  return utf8::utf8to32(valid);
}

std::string Encode(const std::u32string& codes) { return utf8::utf32to8(codes); }

bool IsAsciiLetterOrDigit(char32_t code) {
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
  type.Script().Value("SingleLine", LineType::kSingleLine).Value("MultiLineNewline", LineType::kMultiLineNewline);
}

void InputField::Describe(TypeBuilder<InputField, Selectable>& type) {
  type.Field("textComponent", &InputField::textComponent, kBoth)
      .Field("placeholder", &InputField::placeholder, kBoth)
      .Field("contentType", &InputField::contentType, kBoth)
      .Field("lineType", &InputField::lineType, kBoth)
      .Field("readOnly", &InputField::readOnly, kBoth)
      .Field("asteriskChar", &InputField::asteriskChar, kBoth)
      .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit, kBoth)
      .Property("text", &InputField::text, [](InputField& self, std::string text) { self.SetText(std::move(text)); },
                kBoth)
      .Property("isFocused", &InputField::isFocused)
      .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition)
      .Field("onValueChanged", &InputField::onValueChanged, kScript)
      .Field("onEndEdit", &InputField::onEndEdit, kScript)
      .Method("SetTextWithoutNotify", [](InputField& self, std::string text) { self.SetTextWithoutNotify(std::move(text)); })
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

bool InputField::Accepts(char32_t code, const std::u32string& text, int at) const {
  if (code < U' ' && !(code == U'\n' && lineType == LineType::kMultiLineNewline)) return false;
  switch (contentType) {
    case ContentType::kIntegerNumber:
      return (code >= U'0' && code <= U'9') || (code == U'-' && at == 0 && text.find(U'-') == std::u32string::npos);
    case ContentType::kDecimalNumber:
      return (code >= U'0' && code <= U'9') || (code == U'-' && at == 0 && text.find(U'-') == std::u32string::npos) ||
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
  for (const char32_t code : Codes(text)) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    if (Accepts(code, kept, static_cast<int>(kept.size()))) kept.push_back(code);
  }
  std::string result = Encode(kept);
  caret_ = std::min(caret_, static_cast<int>(kept.size()));
  if (result == text_) return ShowText();
  text_ = std::move(result);
  ShowText();
  if (notify) onValueChanged(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(limit, 0);
  Set(text_, true);
}

void InputField::SetCaretPosition(int position) {
  caret_ = Clamp(position, 0, static_cast<int>(Codes(text_).size()));
}

void InputField::Insert(std::string_view typed) {
  std::u32string codes = Codes(text_);
  bool changed = false;
  for (const char32_t code : Codes(typed)) {
    if (characterLimit_ > 0 && static_cast<int>(codes.size()) >= characterLimit_) break;
    if (!Accepts(code, codes, caret_)) continue;
    codes.insert(codes.begin() + caret_, code);
    ++caret_;
    changed = true;
  }
  if (!changed) return;
  text_ = Encode(codes);
  ShowText();
  onValueChanged(text_);
}

void InputField::ShowText() {
  if (placeholder) placeholder->SetEnabled(text_.empty());
  if (!textComponent) return;
  if (contentType != ContentType::kPassword) return textComponent->SetText(text_);
  std::string hidden;
  for (std::size_t i = Codes(text_).size(); i > 0; --i) hidden += asteriskChar;
  textComponent->SetText(hidden);
}

void InputField::ActivateInputField() {
  if (isFocused_ || readOnly || !isActiveAndEnabled() || !IsInteractable()) return;
  isFocused_ = true;
  caret_ = static_cast<int>(Codes(text_).size());
  hasSelection_ = true;
  Evaluate();
}

void InputField::DeactivateInputField() {
  if (!isFocused_) return;
  isFocused_ = false;
  hasSelection_ = false;
  Evaluate();
  onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&object());
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::Update() {
  if (!isFocused_) return;
  for (const Key key : Input::keyStrokes()) {
    std::u32string codes = Codes(text_);
    const int length = static_cast<int>(codes.size());
    switch (key) {
      case Key::kLeft:
        caret_ = std::max(caret_ - 1, 0);
        break;
      case Key::kRight:
        caret_ = std::min(caret_ + 1, length);
        break;
      case Key::kHome:
        caret_ = 0;
        break;
      case Key::kEnd:
        caret_ = length;
        break;
      case Key::kBackspace:
        if (caret_ > 0) {
          codes.erase(codes.begin() + --caret_);
          SetText(Encode(codes));
        }
        break;
      case Key::kDelete:
        if (caret_ < length) {
          codes.erase(codes.begin() + caret_);
          SetText(Encode(codes));
        }
        break;
      case Key::kEnter:
        if (lineType == LineType::kMultiLineNewline) {
          Insert("\n");
        } else {
          if (EventSystem* system = EventSystem::current(); system && system->currentSelectedGameObject() == &object())
            system->SetSelectedGameObject(nullptr);
          DeactivateInputField();
          return;
        }
        break;
      case Key::kEscape:
        if (EventSystem* system = EventSystem::current(); system && system->currentSelectedGameObject() == &object())
          system->SetSelectedGameObject(nullptr);
        DeactivateInputField();
        return;
      default:
        break;
    }
    if (!isFocused_) return;
  }
  if (!Input::typedText().empty()) Insert(Input::typedText());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace wolf
