#include <gmock/gmock.h>

#include <fstream>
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

}  // namespace
}  // namespace wolf::test
