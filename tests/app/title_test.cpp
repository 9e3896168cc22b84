#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/assets/scene_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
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

struct ScreenSize {
  int width, height;
};

// The title at the sizes of a common phone, a tablet and a tall phone: the subtitle clears the game's
// name, and the wolf on its rock stands clear of the button and of the words.
class TitleLayoutTest : public TitleTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  TitleLayoutTest() { OpenWindow(GetParam().width, GetParam().height); }

  struct Box {
    Vector2 min, max;
    bool Overlaps(const Box& other) const {
      return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
  };
  static Box BoxOf(const SceneObject& part) {
    const auto corners = part.rectTransform()->GetWorldCorners();
    return {Vector2(corners[0]), Vector2(corners[2])};
  }
  // Where a text's glyphs are drawn, in screen pixels.
  static Box InkOf(const SceneObject& part) {
    const Ref<Text> text = part.GetComponent<Text>();
    const Rect box = part.rectTransform()->rect();
    TextGenerator laid;
    laid.Populate(text->text(), text->GetGenerationSettings(box.size()));
    const Vector2 pivot(part.transform().position());
    const Rect ink = laid.rectExtents();
    return {pivot + ink.min(), pivot + ink.max()};
  }
};

TEST_P(TitleLayoutTest, TheWordsTheWolfAndTheButtonStandApart) {
  ASSERT_TRUE(OpenTitle());
  StepSeconds(1.5f);  // The name settles and the subtitle fades in.
  const Ref<SceneObject> name = SceneObject::Find("title_panel/Name");
  const Ref<SceneObject> tagline = SceneObject::Find("title_panel/Tagline");
  const Ref<SceneObject> wolf = SceneObject::Find("title_panel/Wolf");
  const Ref<SceneObject> play = SceneObject::Find("title_panel/Play");
  ASSERT_TRUE(name && tagline && wolf && play);
  const Box nameInk = InkOf(*name), taglineInk = InkOf(*tagline);
  const float pixel = static_cast<float>(Screen::width()) / 750;  // Screen pixels per unit of the root.
  EXPECT_GT(nameInk.min.y - taglineInk.max.y, 12 * pixel) << "the subtitle touches the name";
  EXPECT_FALSE(BoxOf(*wolf).Overlaps(BoxOf(*play))) << "the wolf stands behind the button";
  EXPECT_FALSE(BoxOf(*wolf).Overlaps(taglineInk)) << "the wolf stands in the subtitle";
  for (const Box& part : {nameInk, taglineInk, BoxOf(*play)}) {
    EXPECT_TRUE(part.min.x >= 0 && part.min.y >= 0 && part.max.x <= Screen::width() &&
                part.max.y <= Screen::height());
  }

  if (const char* folder = std::getenv("WOLFPACK_SCREENSHOTS")) {
    const Bytes png = Screenshot().EncodePng();
    std::ofstream(
        std::filesystem::path(folder) / fmt::format("{}x{}_title.png", GetParam().width, GetParam().height),
        std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  // The moon's disc, drawn alone, keeps clear of the name's letters even at the top of its swell: the
  // two are one cream, and a letter that touches the disc runs into it.
  const Ref<SceneObject> moon = SceneObject::Find("title_panel/Moon");
  ASSERT_TRUE(moon);
  for (const char* path : {"title_panel/Name", "title_panel/Tagline", "title_panel/Stars"}) {
    SceneObject::Find(path)->SetActive(false);
  }
  Step(1);
  const Bitmap sky = Screenshot();
  const Box moonBox = BoxOf(*moon);
  float discBottom = moonBox.max.y;
  for (int y = std::max(0, static_cast<int>(moonBox.min.y));
       y < std::min(sky.height(), static_cast<int>(moonBox.max.y)); ++y) {
    for (int x = std::max(0, static_cast<int>(moonBox.min.x));
         x < std::min(sky.width(), static_cast<int>(moonBox.max.x)); ++x) {
      const Color32 c = sky.Get(x, y);
      if (c.r > 235 && c.g > 220 && c.b > 170) discBottom = std::min(discBottom, static_cast<float>(y));
    }
  }
  ASSERT_LT(discBottom, moonBox.max.y) << "no moon drawn";
  const float middle = MiddleOf(*moon).y;
  const float swollen = middle - (middle - discBottom) * 1.05f / moon->transform().localScale().y;
  EXPECT_GT(swollen - nameInk.max.y, 12 * pixel) << "the moon touches the name";
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleLayoutTest,
                         testing::Values(ScreenSize{540, 960}, ScreenSize{768, 1024}, ScreenSize{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
