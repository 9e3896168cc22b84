#include <algorithm>
#include <cmath>

#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// The loudest sample of a mix.
float Peak(const std::vector<float>& mix) {
  float peak = 0;
  for (const float sample : mix) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The game's own start-up, from scene 0 to its title, with a mixer that the test can hear.
class TitleTest : public EngineTest {
 protected:
  TitleTest() { AudioDevice::OpenLoopback(); }

  // The title's button, once the panel's open animation has grown it to its full size.
  Ref<SceneObject> OpenTitle() {
    SceneManager::LoadScene(0);
    Ref<SceneObject> play;
    const bool open = StepUntil([&] {
      play = SceneObject::Find("Play");
      return play && play->transform().localScale().x >= 1;
    });
    EXPECT_TRUE(open) << "the title's button";
    return play;
  }
  static Vector2 MiddleOf(const SceneObject& object) {
    const Rect rect = object.rectTransform()->rect();
    return Vector2(object.transform().TransformPoint(Vector3(rect.center(), 0)));
  }
};

TEST_F(TitleTest, ThePanelOpensOnTheMainLayerAndItsButtonClicksOnIntoTheGame) {
  const Ref<SceneObject> play = OpenTitle();
  ASSERT_TRUE(play);
  const Ref<SceneObject> panel = SceneObject::Find("title_panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->transform().parent()->object().name(), "MainUI") << "on a screen of 9:16";
  EXPECT_EQ(SceneObject::Find("title_panel/Version")->GetComponent<Text>()->text(), "v1.0.0(0)");

  Step(10);
  AudioDevice::TakeMix();
  Tap(MiddleOf(*play));
  Step(3);
  EXPECT_GT(Peak(AudioDevice::TakeMix()), 0.05f) << "the click";
  EXPECT_TRUE(panel) << "closing";
  ASSERT_TRUE(StepUntil([&] { return !panel; }, 120)) << "the panel goes once its close animation has played";
  EXPECT_TRUE(StepUntil([] { return SceneManager::activeScene().name == "loading_scene"; }, 120));
  EXPECT_TRUE(SceneObject::Find("UIRoot")) << "the UI root stays across scene loads";
}

}  // namespace
}  // namespace wolf::test
