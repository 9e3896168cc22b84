#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace wolf {

class TText;

// Reveals the text of the TText on its object a character (a UTF-16 unit, or a whole surrogate pair)
// at a time, in unscaled time. On a rich-text label a tag that rich text reads is skipped whole, and the
// closing tag of the outermost open one is appended to what is shown, so no tag is ever left open; any
// other "<" is a plain character. Each step shows the start of the text, and the last the whole of it;
// an empty text is whole at the first step, which tells onFinish.
class TypewriterEffect : public Component {
 public:
  static void Describe(TypeBuilder<TypewriterEffect, Component>& type);

  void SetFullText(const std::string& text);  // Does not restart.
  // Sets the rate so that the text takes `time` seconds; time must be above 0.
  void SetFullTextWithTime(const std::string& text, float time);
  void Restart();           // From the first character, which shows at once.
  void ResetToBeginning();  // Restart; one under way restarts at the fast rate.
  void Finish();            // The rest comes at the fast rate.
  bool isActive() const { return mActive; }
  TText* mLabel();  // The TText of this object, found once.

  int charsPerSecond = 15;  // Values below 1 count as 1.
  int charsPerSecondFast = 100;
  std::function<void()> onFinish;  // Once per completed reveal.
  std::u16string mFullText;
  std::u16string tempRichSymbol;  // The closing tag of the open tag.
  int mCurrentOffset = 0;
  int mCutOffset = 0;
  double mNextChar = 0;  // Unscaled seconds; 0 is at once.
  bool mReset = true;
  bool mActive = false;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Step();
  bool ParseSymbol();  // Skips a tag at the offset; false when none starts there.
  Ref<TText> _mLabel;
};

}  // namespace wolf
