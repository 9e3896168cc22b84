#include "app/wiring.h"

#include "core/startup/startup_seams.h"
#include "support/engine_test.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

using WiringTest = EngineTest;  // Which wires the subsystems as the program does.

// The start-up clears the scripts' localisation hook, so text shows its own words until the scripts
// of this run set one again.
TEST_F(WiringTest, TheStartUpClearsTheLocalisationHook) {
  Lua("TText.getValueFunc = function(key) return 'old run: ' .. key end");
  ASSERT_TRUE(TText::getValueFunc);
  Seams().clearLocalisationHook();
  EXPECT_FALSE(TText::getValueFunc);

  const auto label = [&] {
    return Spawn(
               "Object { RectTransform {}, TText { text = 'Howl', isUseMultiLanguage = true, languageKey = "
               "'howl' } }")
        ->GetComponent<TText>();
  };
  const Ref<TText> before = label();
  Step();
  Lua("TText.getValueFunc = function(key) return 'this run: ' .. key end");
  const Ref<TText> after = label();
  Step();
  EXPECT_EQ(before->text(), "Howl");
  EXPECT_EQ(after->text(), "this run: howl");
}

}  // namespace
}  // namespace wolf::test
