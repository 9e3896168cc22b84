#include "ui_behaviours/widgets/typewriter_effect.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/text_generator.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {
const RegisterTypes<TypewriterEffect> kTypes;
}

void TypewriterEffect::Describe(TypeBuilder<TypewriterEffect, Component>& type) {
  type.Field("charsPerSecond", &TypewriterEffect::charsPerSecond, kAuthored | kScript)
      .Field("charsPerSecondFast", &TypewriterEffect::charsPerSecondFast, kAuthored)
      .Field("onFinish", &TypewriterEffect::onFinish, kScript)
      .Property("isActive", &TypewriterEffect::isActive)
      .Property("mLabel", &TypewriterEffect::mLabel)
      .Method("SetFullText", &TypewriterEffect::SetFullText)
      .Method("SetFullTextWithTime", &TypewriterEffect::SetFullTextWithTime)
      .Method("ResetToBeginning", &TypewriterEffect::ResetToBeginning)
      .Method("Restart", &TypewriterEffect::Restart)
      .Method("Finish", &TypewriterEffect::Finish)
      .Method("OnDestroy", &TypewriterEffect::OnDestroy);
}

TText* TypewriterEffect::mLabel() {
  if (!_mLabel) _mLabel = object().GetComponent<TText>();
  return _mLabel.get();
}

void TypewriterEffect::SetFullText(const std::string& text) { mFullText = ToUtf16(text); }

void TypewriterEffect::SetFullTextWithTime(const std::string& text, float time) {
  if (!(time > 0))
    throw Error("TypewriterEffect.SetFullTextWithTime: the time must be above 0, not {}", time);
  SetFullText(text);
  charsPerSecond = static_cast<int>(std::lround(static_cast<float>(mFullText.size()) / time));
}

void TypewriterEffect::Restart() {
  if (!mLabel()) return;
  mNextChar = 0;
  mReset = mActive = true;
  mCurrentOffset = mCutOffset = 0;
  Step();
}

void TypewriterEffect::ResetToBeginning() {
  if (mActive && !mReset) charsPerSecond = charsPerSecondFast;
  mNextChar = 0;
  mReset = mActive = true;
  mCurrentOffset = mCutOffset = 0;
  Step();
}

void TypewriterEffect::Finish() {
  if (mActive && !mReset) charsPerSecond = charsPerSecondFast;
}

void TypewriterEffect::OnEnable() { mReset = mActive = true; }

void TypewriterEffect::OnDestroy() { onFinish = nullptr; }

void TypewriterEffect::Update() { Step(); }

bool TypewriterEffect::ParseSymbol() {
  // Only a tag that the label reads as markup is skipped: any other "<" is a character of the text, and
  // taking it for a tag would show a closing tag that the text never had.
  const int tag = TextGenerator::TagLength(mFullText, mCurrentOffset);
  if (tag == 0) return false;
  const std::u16string_view inside = std::u16string_view(mFullText).substr(mCurrentOffset + 1, tag - 2);
  if (inside.starts_with(u'/')) {
    tempRichSymbol.clear();
  } else if (tempRichSymbol.empty()) {
    tempRichSymbol = u"</" + std::u16string(inside.substr(0, inside.find(u'='))) + u">";
  }
  mCurrentOffset += tag;
  return true;
}

void TypewriterEffect::Step() {
  if (!mActive) return;
  if (mReset) {
    mCurrentOffset = mCutOffset = 0;
    mNextChar = 0;
    mReset = false;
    tempRichSymbol.clear();
  }
  // An empty text is whole from the start: the reveal ends at this step, as any other reveal of its
  // last character does, so the label holds it and onFinish is told.
  TText* label = mLabel();
  const int length = static_cast<int>(mFullText.size());
  const double now = Time::unscaledTime();
  bool shown = false;
  while (mCurrentOffset < length && mNextChar <= now) {
    charsPerSecond = std::max(1, charsPerSecond);
    // Every tag here, not only the first: one that follows another would otherwise come a character
    // a step, shown as text.
    if (label && label->supportRichText()) {
      while (mCurrentOffset < length && ParseSymbol()) {
      }
    }
    if (mCurrentOffset >= length) break;  // The text ended with a tag.
    // A surrogate pair shows whole.
    mCurrentOffset += IsHighSurrogate(mFullText[mCurrentOffset]) && mCurrentOffset + 1 < length &&
                              IsLowSurrogate(mFullText[mCurrentOffset + 1])
                          ? 2
                          : 1;
    mNextChar = (mNextChar == 0 ? now : mNextChar) + 1.0 / charsPerSecond;
    shown = true;
  }
  if (mCurrentOffset >= length) {
    mCurrentOffset = length;
    tempRichSymbol.clear();
    shown = true;
  }
  if (shown && label)
    label->SetText(ToUtf8(mFullText.substr(mCutOffset, mCurrentOffset - mCutOffset) + tempRichSymbol));
  if (mCurrentOffset >= length) {
    mActive = false;
    if (onFinish) onFinish();
  }
}

}  // namespace wolf
