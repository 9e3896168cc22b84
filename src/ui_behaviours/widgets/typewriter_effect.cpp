#include "ui_behaviours/widgets/typewriter_effect.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/unicode.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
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

void TypewriterEffect::ParseSymbol() {
  const int length = static_cast<int>(mFullText.size());
  if (length - mCurrentOffset < 4 || mFullText[mCurrentOffset] != u'<') return;
  const bool closing = mFullText[mCurrentOffset + 1] == u'/';
  if (closing) tempRichSymbol.clear();
  bool named = false;
  for (int i = mCurrentOffset + 1; i < length; ++i) {
    const char16_t c = mFullText[i];
    if (!closing && !named && tempRichSymbol.empty() && (c == u'=' || c == u'>')) {
      tempRichSymbol = u"</" + mFullText.substr(mCurrentOffset + 1, i - mCurrentOffset - 1) + u">";
      named = true;
    }
    if (c == u'>') {
      mCurrentOffset = i + 1;
      return;
    }
  }
  mCurrentOffset = length;  // No ">": the rest counts as the tag.
}

void TypewriterEffect::Step() {
  if (!mActive) return;
  if (mReset) {
    mCurrentOffset = mCutOffset = 0;
    mNextChar = 0;
    mReset = false;
    tempRichSymbol.clear();
  }
  if (mFullText.empty()) return;
  TText* label = mLabel();
  const int length = static_cast<int>(mFullText.size());
  const double now = Time::unscaledTime();
  bool shown = false;
  while (mCurrentOffset < length && mNextChar <= now) {
    charsPerSecond = std::max(1, charsPerSecond);
    if (label && label->supportRichText()) ParseSymbol();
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
