#include "engine/assets/resources.h"
#include "support/engine_test.h"
#include "ui_kit/sdf/sdf_font.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using FontBakeTest = EngineTest;

TEST_F(FontBakeTest, FontsAreBakedFromInstalledFamilies) {
  UseContent(
      {{"resources/digits.sdffont.lua", "return SDFFontSource { pointSize = 24, characters = '0123' }"}});
  auto font = Resources::Load<SDFFont>("digits");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pointSize, 24);
  EXPECT_TRUE(font->CheckCouldSDF("3210?"));  // "?" comes with every font.
  EXPECT_FALSE(font->CheckCouldSDF("4"));
  ASSERT_TRUE(font->texture);
  const SDFCharInfo& zero = font->charMap().at('0');
  EXPECT_GT(zero.vert.height, 24 * 0.6f);  // The ink and the field round it.
  EXPECT_LT(zero.vert.y + zero.vert.height, 12);
  EXPECT_GT(zero.advance, 0);
  // Inside the glyph's box the field crosses its edge: some texels are in, some out.
  const Bitmap& atlas = font->texture->bitmap();
  int in = 0, out = 0;
  for (int y = 0; y < static_cast<int>(zero.uv.height * atlas.height()); ++y) {
    for (int x = 0; x < static_cast<int>(zero.uv.width * atlas.width()); ++x) {
      const int alpha = atlas
                            .Get(static_cast<int>(zero.uv.x * atlas.width()) + x,
                                 static_cast<int>(zero.uv.y * atlas.height()) + y)
                            .a;
      in += alpha > 140;
      out += alpha < 100;
    }
  }
  EXPECT_GT(in, 3);
  EXPECT_GT(out, 10);
}

TEST_F(FontBakeTest, MistakesFailThePackWithTheFile) {
  // The file, what it holds, and the name and message of the failure.
  const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
      {"resources/a.sdffont.lua", "return SDFFontSource { family = 'No Such Face' }", "a.sdffont.lua",
       "no installed font"},
      {"resources/b.bitmapfont.lua", "return BitmapFontSource { pointSize = 1000 }", "b.bitmapfont.lua",
       "out of range"},
      {"resources/c.emoji.lua", "return EmojiSprites { size = 2 }", "c.emoji.lua", "out of range"},
      {"bundles/ui/d.atlas/notes.txt", "", "d.atlas", "no .png or .svg picture"},
  };
  for (const auto& [file, content, where, message] : cases) {
    std::filesystem::remove_all(temp / "content");
    EXPECT_THAT(
        [&] {
          UseContent({{file, content}});
        },
        ThrowsMessage<std::exception>(testing::AllOf(HasSubstr(where), HasSubstr(message))));
  }
}

}  // namespace
}  // namespace wolf::test
