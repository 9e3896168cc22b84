/*
 * Packs a small project into a temporary folder, runs the built program on it as a child process,
 * and judges the run by its exit code, its error output and two pixels of the screenshot it
 * leaves.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/image/bitmap.h"
#include "pack/pack.h"
#include "support/process.h"

namespace wolf::test {
namespace {

// The program itself, on content that draws a red cube before a blue sky, with the built-in shaders. The
// scene takes the boot scene's name, for which the game puts up no panels.
TEST(DrawingProgramTest, TheHeadlessScreenshotShowsWhatWasDrawn) {
  const TempFolder temp;
  WriteTree(temp / "content",
            {{"project.lua", "return { include = { '" + (SourceFolder() / "content/engine").string() +
                                 "' }, scenes = { 'first_loading' } }"},
             {"resources/first_loading.lua", R"(return Scene {
                Object { position = { 0, 0, -3 }, Camera { backgroundColor = "#0000ff" } },
                Object { MeshFilter { mesh = Mesh {
                           vertices = { { -1, -1, 0 }, { -1, 1, 0 }, { 1, 1, 0 }, { 1, -1, 0 } },
                           triangles = { 0, 1, 2, 0, 2, 3 } } },
                         MeshRenderer { sharedMaterial = Material { shader = "Unlit/Color",
                                                                    colors = { _Color = "#ff0000" } } } },
              })"}});
  pack::Pack({.contentFolder = temp / "content", .dataFolder = temp / "data"});
  // With both display variables unset the child has no display server to find, so the run shows
  // that headless drawing works without one.
  const auto result = RunProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BuildFolder() / "wolfpack",
                                  "--data", temp / "data", "--save", temp / "save", "--headless", "--size",
                                  "64x64", "--frames", "2", "--screenshot", temp / "shot.png"});
  // A failed run ends the test here and prints the child's error output, before the code below
  // reads a screenshot that may not exist.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The whole error output is compared, so one further line of warning fails the test too.
  EXPECT_EQ(
      result.err,
      "error: GameAnalytics is not initialised (HasInitializeBeenCalled: False): the event is dropped\n");
  const Bitmap shot = Bitmap::Decode(ReadFile(temp / "shot.png")).value();
  // The camera stands 3 units before a square of side 2: the middle pixel falls on it, while (1,
  // 62), near a corner of the picture, shows the background.
  EXPECT_EQ(shot.Get(32, 32), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot.Get(1, 62), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace wolf::test
