#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/image/bitmap.h"
#include "support/process.h"

namespace wolf::test {
namespace {

// The brightest channel of any pixel in the rows from `bottom` to `top`, counted from the image's foot.
int Brightest(const Bitmap& image, int bottom, int top) {
  int brightest = 0;
  for (int y = bottom; y < top; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color32 pixel = image.Get(x, y);
      brightest = std::max({brightest, int{pixel.r}, int{pixel.g}, int{pixel.b}});
    }
  }
  return brightest;
}

// With no update hosts the launcher goes straight to the title, whose name fades in, with the button
// into the game below it and the version label at the foot of the screen.
TEST(TitleProgramTest, TheTitleFadesInWithItsVersionLabel) {
  const TempFolder temp;
  const auto shot = [&](int frames) {
    const std::string file = temp / (std::to_string(frames) + ".png");
    const ProcessResult result =
        RunProcess({BuildFolder() / "wolfpack", "--headless", "--frames", std::to_string(frames), "--save",
                    temp / "save", "--screenshot", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return Bitmap::Decode(ReadFile(file)).value();
  };
  const Bitmap early = shot(4);
  const Bitmap settled = shot(60);
  const int height = settled.height();
  const int nameBottom = height * 55 / 100, nameTop = height * 75 / 100;  // The name, above the middle.
  EXPECT_GT(Brightest(settled, nameBottom, nameTop), 200);
  EXPECT_LT(Brightest(early, nameBottom, nameTop), Brightest(settled, nameBottom, nameTop) - 60);
  EXPECT_GT(Brightest(settled, 0, height / 10), 120) << "the version label";
  EXPECT_LT(Brightest(settled, height * 40 / 100, height * 52 / 100), 80) << "nothing just below the name";
  EXPECT_GT(Brightest(settled, height * 29 / 100, height * 36 / 100), 150) << "the button into the game";
}

}  // namespace
}  // namespace wolf::test
