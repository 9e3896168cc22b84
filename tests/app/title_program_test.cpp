#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/files.h"
#include "engine/image/bitmap.h"
#include "pack/pack.h"
#include "support/process.h"

namespace wolf::test {
namespace {

// The brightest channel of any pixel in the rows from `bottom` to `top`, in hundredths of the height
// counted from the image's foot.
int Brightest(const Bitmap& image, int bottom, int top) {
  int brightest = 0;
  for (int y = image.height() * bottom / 100; y < image.height() * top / 100; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color32 pixel = image.Get(x, y);
      brightest = std::max({brightest, int{pixel.r}, int{pixel.g}, int{pixel.b}});
    }
  }
  return brightest;
}

// The last of `frames` frames of the game, drawn off screen at 540 x 960.
Bitmap Shot(const TempFolder& temp, int frames, const std::filesystem::path& data) {
  const std::string file = temp / (std::to_string(frames) + ".png");
  const ProcessResult result =
      RunProcess({BuildFolder() / "wolfpack", "--headless", "--frames", std::to_string(frames), "--data",
                  data, "--save", temp / "save", "--screenshot", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return Bitmap::Decode(ReadFile(file)).value();
}

// Bands of the title, in hundredths of the height from the foot.
constexpr int kNameBottom = 62, kNameTop = 75;  // The game's name, over the dusk sky.
constexpr int kNoteBottom = 27, kNoteTop = 33;  // The launcher's note, over the hills.

// With no update hosts the launcher goes straight to the title, whose panel fades in while the name
// settles, with the button into the game low on the screen and the version label at its foot.
TEST(TitleProgramTest, TheTitlePanelOpensWithItsNameButtonAndVersionLabel) {
  const TempFolder temp;
  const auto data = BuildFolder() / "data";
  const Bitmap early = Shot(temp, 4, data);
  const Bitmap settled = Shot(temp, 90, data);
  EXPECT_GT(Brightest(settled, kNameBottom, kNameTop), 220);
  EXPECT_LT(Brightest(early, kNameBottom, kNameTop), Brightest(settled, kNameBottom, kNameTop) - 60);
  EXPECT_GT(Brightest(settled, 0, 6), 150) << "the version label";
  EXPECT_LT(Brightest(settled, kNoteBottom, kNoteTop), 140) << "no note without update hosts";
  const Color32 button =
      settled.Get(settled.width() * 30 / 100, settled.height() * 18 / 100);  // Beside its label.
  EXPECT_GT(button.r, 200) << "the amber button into the game";
  EXPECT_LT(button.b, button.r - 80);
}

// When no update host answers, the title says so and the game goes on with what is installed. The
// hosts are given up on in real time, so the game runs at its own pace until then, and a moment more.
TEST(TitleProgramTest, SaysSoWhenNoUpdateHostAnswers) {
  const TempFolder temp;
  pack::Pack({.contentFolder = SourceFolder() / "content",
              .dataFolder = temp / "data",
              .macroSettings = {{"UPDATE_HOSTS", "http://127.0.0.1:9"}}});
  Process game({BuildFolder() / "wolfpack", "--headless", "--data", temp / "data", "--save", temp / "save",
                "--screenshot", temp / "note.png"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (game.outputSoFar().find("launcher: No update server answered.") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  game.Signal(SIGTERM);  // The last frame is kept as the program ends.
  const ProcessResult result = game.Wait();
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  const Bitmap shot = Bitmap::Decode(ReadFile(temp / "note.png")).value();
  EXPECT_GT(Brightest(shot, kNoteBottom, kNoteTop), 200) << "the note's text";
  EXPECT_GT(Brightest(shot, kNameBottom, kNameTop), 220) << "the title, behind it";
}

}  // namespace
}  // namespace wolf::test
