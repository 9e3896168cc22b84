#include "engine/ui/text.h"
#include "support/gallery.h"

namespace wolf::test {
namespace {

// The gallery's video page: the film packed from its recipe, played through the script facade.
class VideoPageTest : public PackedGallery {
 protected:
  VideoPageTest() { Open("video"); }

  // The film's square on the screen, as the player sees it.
  Bitmap Film() {
    const auto screen = SceneObject::Find("screen");
    const auto corners = screen->GetComponent<RectTransform>()->GetWorldCorners();
    const Vector2 low = Vector2(corners[0]) + 4.0f, high = Vector2(corners[2]) - 4.0f;
    return Screenshot().Crop(static_cast<int>(low.x), static_cast<int>(low.y),
                             static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y));
  }
  bool Says(std::string_view text) {
    for (const auto& label : SceneObject::Find("video")->GetComponentsInChildren<Text>()) {
      if (label->text().find(text) != std::string::npos) return true;
    }
    return false;
  }
};

int Differing(const Bitmap& a, const Bitmap& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) count += a.pixels()[i] != b.pixels()[i];
  return count;
}

TEST_F(VideoPageTest, TheFilmPlaysOnTheScreenAndReportsItsEnd) {
  ASSERT_TRUE(StepUntil([&] { return Says("playing"); }, 60));
  StepSeconds(1);
  const Bitmap early = Film();
  // Dusk: a dark sky above, the darker ground below.
  const Color32 sky = early.Get(early.width() / 2, early.height() - 10);
  const Color32 ground = early.Get(early.width() / 2, 10);
  EXPECT_LT(sky.r + sky.g + sky.b, 300);
  EXPECT_LT(ground.r + ground.g + ground.b, sky.r + sky.g + sky.b);
  StepSeconds(1);
  EXPECT_GT(Differing(early, Film()), 500) << "the wolf ran on and the hills drifted";
  EXPECT_FALSE(Says("Ended after"));
  ASSERT_TRUE(StepUntil([&] { return Says("Ended after"); }, 150));
  EXPECT_TRUE(Says("ended, picture 95"));
}

}  // namespace
}  // namespace wolf::test
