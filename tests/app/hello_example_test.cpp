/*
 * Packs the example's content into a temporary folder, opens the application on it and drives the
 * first scene by stepping frames and tapping, then checks the greeting and the log.
 */
#include "engine/assets/scene_manager.h"
#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "pack/pack.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// The example that docs/first_panel.md walks through packs, opens its panel and answers a tap.
class HelloExampleTest : public EngineTest {};

TEST_F(HelloExampleTest, ThePanelOpensAndItsButtonAnswers) {
  pack::Pack({.contentFolder = SourceFolder() / "examples/hello", .dataFolder = temp / "hello"});
  Application::Open(temp / "hello", temp / "save");
  SceneManager::LoadScene(0);
  Ref<SceneObject> card;
  ASSERT_TRUE(StepUntil([&] {
    card = SceneObject::Find("hello_panel/Card");
    // The card may not exist during the first steps, hence the null check. Waiting for full scale
    // keeps the button from growing further while its middle is worked out.
    return card && card->transform().localScale().x >= 1;
  })) << "the panel opens and its card grows to full size";
  TakeInfos("SetResoulution:");

  const Ref<SceneObject> button = SceneObject::Find("hello_panel/Card/Button");
  ASSERT_TRUE(button);
  const Rect rect = button->rectTransform()->rect();
  const Vector2 middle(button->transform().TransformPoint(Vector3(rect.center(), 0)));
  Tap(middle);
  // Both taps come before the one step, and each must count: the greeting is appended twice.
  Tap(middle);
  Step();
  EXPECT_EQ(SceneObject::Find("hello_panel/Card/Greeting")->GetComponent<Text>()->text(), "Awoo! Awoo! ");
  EXPECT_THAT(TakeLog(LogLevel::kInfo, "hello:"), testing::ElementsAre(testing::HasSubstr("howled 1 times"),
                                                                       testing::HasSubstr("howled 2 times")));
}

}  // namespace
}  // namespace wolf::test
