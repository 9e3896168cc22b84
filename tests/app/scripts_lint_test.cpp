#include <gmock/gmock.h>

#include "support/process.h"

namespace wolf::test {
namespace {

// The game's scripts and its macro file are clean Lua 5.1 that uses only the globals that the system
// gives to scripts and the macro file's switches.
TEST(ScriptsLintTest, TheGamesScriptsPassLuacheck) {
  const auto content = SourceFolder() / "content";
  const ProcessResult result =
      RunProcess({"luacheck", "--no-color", "--config", content / "framework" / ".luacheckrc",
                  content / "framework" / "scripts", content / "macro.lua"});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

}  // namespace
}  // namespace wolf::test
