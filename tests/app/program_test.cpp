/*
 * Runs the built program as a child process with no display to reach, then checks its exit code,
 * its error output and the screenshot it writes.
 */
#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/image/bitmap.h"
#include "support/process.h"

namespace wolf::test {
namespace {

ProcessResult RunWithoutDisplay(const TempFolder& temp, const std::vector<std::string>& options) {
  std::vector<std::string> command{
      "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BuildFolder() / "wolfpack", "--save", temp / "save"};
  command.insert(command.end(), options.begin(), options.end());
  return RunProcess(command);
}

TEST(ProgramTest, TakesAScreenshotWithoutADisplay) {
  const TempFolder temp;
  const auto result = RunWithoutDisplay(
      temp, {"--headless", "--size", "90x160", "--frames", "3", "--screenshot", temp / "a.png"});
  // Stops here on a failed run, as the screenshot read next may not exist.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Bitmap::Decode(ReadFile(temp / "a.png")).value().height(), 160);
}

TEST(ProgramTest, SaysInOneLineWhyItCannotStart) {
  const std::tuple<std::vector<std::string>, int, const char*> cases[] = {
      {{"--size", "wide"}, 2, "WxH"},
      {{"--fly"}, 2, "--fly"},
      {{"--data", "nowhere"}, 2, "nowhere"},
      {{"--frames", "1"}, 1, "--headless"},
  };
  for (const auto& [options, exitCode, hint] : cases) {
    // The temporary folder lives until the full expression ends, so it outlasts the run, and each
    // case gets its own.
    const auto result = RunWithoutDisplay(TempFolder(), options);
    EXPECT_EQ(result.exitCode, exitCode) << hint;
    // The whole error output must match, so a second line fails the case. The hint is spliced in
    // as regex, so special characters in a new one need escaping.
    EXPECT_THAT(result.err, testing::MatchesRegex(std::string("error: [^\n]*") + hint + "[^\n]*\n"));
  }
}

}  // namespace
}  // namespace wolf::test
