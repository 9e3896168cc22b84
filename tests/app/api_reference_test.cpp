#include <gmock/gmock.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/folders.h"
#include "support/process.h"

namespace wolf::test {
namespace {

// The reference in docs/ is what the program's type table says (the tests' own classes are not in
// it); `make api` writes it anew after a change.
TEST(ApiReferenceTest, DocsMatchTheTypeTable) {
  std::ifstream file(SourceFolder() / "docs" / "api.md", std::ios::binary);
  ASSERT_TRUE(file) << "docs/api.md is missing; run make api";
  std::ostringstream text;
  text << file.rdbuf();
  const ProcessResult result = RunProcess({BuildFolder() / "wolfpack-api"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, testing::HasSubstr("## Engine.Animator\n\nExtends `Component`."));
  EXPECT_THAT(result.out, testing::HasSubstr("- static `StringToHash(string) -> integer`\n"));
  EXPECT_TRUE(text.str() == result.out) << "docs/api.md is out of date; run make api";
}

// A member that a class overrides, or declares again beside the one it inherits, is listed once, with
// its own class: the class it extends lists its own overloads.
TEST(ApiReferenceTest, EachMemberIsListedOnceWithItsClass) {
  const ProcessResult result = RunProcess({BuildFolder() / "wolfpack-api"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::string section, line;
  std::set<std::string> seen;
  while (std::getline(lines, line)) {
    if (line.starts_with("## ")) {
      section = line.substr(3);
      seen.clear();
    } else if (line.starts_with("- ")) {
      EXPECT_TRUE(seen.insert(line).second) << section << " lists " << line << " twice";
    }
  }
  // An override with a signature of its own stays, beside the inherited ones listed with the base.
  EXPECT_THAT(result.out, testing::HasSubstr("## FrameAnimation\n"));
  const std::string frames = result.out.substr(result.out.find("## FrameAnimation\n"));
  const std::string own = frames.substr(0, frames.find("\n## "));
  EXPECT_THAT(own, testing::HasSubstr("- `Play()`\n- `Play(number)`\n"));
  EXPECT_THAT(own, testing::HasSubstr("- `OnDestroy()`\n"));
}

}  // namespace
}  // namespace wolf::test
