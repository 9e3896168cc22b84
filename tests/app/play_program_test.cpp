#include <gmock/gmock.h>

#include <sstream>

#include "engine/base/files.h"
#include "pack/pack.h"
#include "support/process.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

// The gameplay's "startGame" reaches the analytics before the SDKs have started, so it is dropped.
constexpr const char* kDroppedStartGame =
    "error: GameAnalytics is not initialised (HasInitializeBeenCalled: False): the event is dropped\n";

// The game's own content with a scripted player beside its scripts, which the macro file starts. The
// player reads the scene to aim, as a player looks at the screen, and acts through touches alone.
fs::path PackWithPlayer(const TempFolder& temp) {
  const fs::path content = temp / "content";
  fs::copy(SourceFolder() / "content", content, fs::copy_options::recursive);
  const std::string player(AsText(ReadFile(SourceFolder() / "tests/app/scripted_player.lua")));
  const std::string macro(AsText(ReadFile(content / "macro.lua")));
  WriteTree(content, {{"framework/scripts/scripted_player.lua", player},
                      {"macro.lua", macro + "require(\"scripted_player\")\n"}});
  pack::Pack({.contentFolder = content, .dataFolder = temp / "data"});
  return temp / "data";
}

// Every line of `out` that starts with `prefix`, without it.
std::vector<std::string> LinesOf(const std::string& out, std::string_view prefix) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
  }
  return lines;
}

TEST(PlayProgramTest, FromAFreshSaveTouchesLeadFromTheTitleThroughAWonForestHuntIntoTheStealthHunt) {
  const TempFolder temp;
  const fs::path data = PackWithPlayer(temp);
  // At most ten minutes of play, in frames of 1/60 s that run as fast as they can.
  const ProcessResult result = RunProcess({BuildFolder() / "wolfpack", "--no-draw", "--seed", "7", "--frames",
                                           "36000", "--data", data, "--save", temp / "save"});
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(result.err, kDroppedStartGame) << "no other warning or error";

  // What the player did, less its taps.
  std::vector<std::string> steps = LinesOf(result.out, "player: ");
  std::erase_if(steps, [](const std::string& step) { return step.starts_with("taps "); });
  EXPECT_THAT(steps, testing::ElementsAre("sees the title", "is in the den", "hunts in forest_scene",
                                          testing::MatchesRegex("won in [0-9]+ s"), "sees the hunt complete",
                                          "is back in the den", "stalks in the stealth hunt"))
      << result.out;
}

}  // namespace
}  // namespace wolf::test
