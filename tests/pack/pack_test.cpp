/*
 * Holds the packer to three promises: an error says where the mistake is, the same content gives
 * the same bytes, and a folder with foreign files in it is left alone.
 */
#include "pack/pack.h"

#include "support/engine_test.h"

namespace wolf::test {
namespace {

using PackTest = EngineTest;

TEST_F(PackTest, AMistakeNamesTheFileAndTheObject) {
  const std::pair<std::string, const char*> cases[] = {
      {"Wings {}", "object 'cub/Tail': there is no class 'Wings'"},
      {"RectTransform { colour = 1 }", "object 'cub/Tail': RectTransform has no authored field 'colour'"},
      {"RectTransform { pivot = 'left' }",
       "object 'cub/Tail': RectTransform.pivot: expected a table, got a string"},
      {"layer = 'Sky'", "there is no layer named 'Sky'"},
      {"scale = size", "unknown name 'size'"},
  };
  for (const auto& [item, message] : cases) {
    // Each item is set into a child named Tail of an unnamed root. The root takes its name from
    // the file, cub.lua, which is why the messages say 'cub/Tail'.
    const std::string content = "return Object { Object { name = 'Tail', " + item + " } }";
    const auto pack = [&] { UseContent({{"bundles/cub.lua", content}}); };
    EXPECT_THAT(pack, testing::ThrowsMessage<std::exception>(
                          testing::AllOf(testing::HasSubstr("cub.lua: "), testing::HasSubstr(message))));
  }
}

TEST_F(PackTest, TheGamePacksToTheSameBytesEveryTime) {
  pack::Pack({.contentFolder = SourceFolder() / "content", .dataFolder = temp / "again"});
  // Compares a fresh pack of the game's content with the one in the build folder, so that folder
  // must have been packed from the present content.
  EXPECT_TRUE(ReadTree(temp / "again") == ReadTree(BuildFolder() / "data"));
}

TEST_F(PackTest, AFolderOfOtherFilesIsNeverCleared) {
  WriteTree(temp / "data", {{"letter.txt", "keep me"}});
  EXPECT_ANY_THROW(UseContent({}));
  EXPECT_TRUE(std::filesystem::exists(temp / "data/letter.txt"));
}

}  // namespace
}  // namespace wolf::test
