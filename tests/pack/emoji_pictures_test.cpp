#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "engine/image/texture.h"
#include "pack/importers/emoji.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// The pixels of one packed emoji picture, and how many of them are of a kind.
struct Picture {
  Bitmap pixels;

  int Count(const std::function<bool(Color32)>& kind) const {
    int count = 0;
    for (const Color32 pixel : pixels.pixels()) count += pixel.a > 200 && kind(pixel);
    return count;
  }
  int inked() const {
    return Count([](Color32) { return true; });
  }
  Color32 centre() const { return pixels.Get(pixels.width() / 2, pixels.height() / 2); }
};

bool Red(Color32 c) { return c.r > 150 && c.g < 80 && c.b < 90; }
bool White(Color32 c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool Blue(Color32 c) { return c.b > c.r + 25 && c.b > c.g + 25; }
bool Yellow(Color32 c) { return c.r > 200 && c.g > 160 && c.b < 100; }

class EmojiPicturesTest : public EngineTest {
 protected:
  EmojiPicturesTest() {
    UseContent(
        {{"resources/emoji.emoji.lua", "return EmojiSprites { family = 'Noto Color Emoji', size = 48 }"}});
  }

  static Picture Load(std::string_view name) {
    const Ref<Sprite> sprite = Resources::Load<Sprite>(name);
    if (!sprite) throw Error("no picture named {}", name);
    const Rect& rect = sprite->rect;
    return {sprite->texture->bitmap().Crop(static_cast<int>(rect.x), static_cast<int>(rect.y),
                                           static_cast<int>(rect.width), static_cast<int>(rect.height))};
  }
};

// A flag is the font's picture of the whole pair of regional letters: its own colours fill the square,
// where the letters drawn apart are two blue tiles.
TEST_F(EmojiPicturesTest, FlagsAreTheFontsOwnPictures) {
  const Picture japan = Load("d83cddefd83cddf5");
  EXPECT_TRUE(Red(japan.centre())) << "the red sun in the middle";
  EXPECT_GT(japan.Count(White), japan.inked() / 2);
  EXPECT_LT(japan.Count(Blue), japan.inked() / 20);

  const Picture china = Load("d83cdde8d83cddf3");
  EXPECT_GT(china.Count(Red), china.inked() / 2);
  EXPECT_GT(china.Count(Yellow), 10) << "its stars";
  EXPECT_LT(china.Count(Blue), china.inked() / 20);

  const Picture states = Load("d83cddfad83cddf8");
  EXPECT_GT(states.Count(Red), states.inked() / 6) << "red stripes";
  EXPECT_GT(states.Count(White), states.inked() / 6) << "white stripes";
  EXPECT_GT(states.Count(Blue), states.inked() / 10) << "the blue canton";
  EXPECT_LT(states.Count(Blue), states.inked() / 2);
}

// A keycap is the font's one key picture, which carries its digit in white; a key put together by hand
// is the empty key with the font's plain dark digit laid on it.
TEST_F(EmojiPicturesTest, KeycapsAreTheFontsOwnPictures) {
  for (const std::string_view name : {"003120e3", "002320e3", "003920e3"}) {
    const Picture key = Load(name);
    const int side = key.pixels.width();
    EXPECT_GT(key.inked(), side * side * 7 / 10) << name;
    // The middle row crosses the key's shaded edge and the white digit.
    int light = 0, dark = 0;
    for (int x = 0; x < side; ++x) {
      const Color32 c = key.pixels.Get(x, side / 2);
      if (c.a < 200) continue;
      light += c.r + c.g + c.b > 600;
      dark += c.r + c.g + c.b < 450;
    }
    EXPECT_GT(light, 2) << name;
    EXPECT_GT(dark, 2) << name;
  }
}

// Emoji joined by U+200D come out as the font's one picture of the family, as wide as a single emoji,
// not as three people side by side.
TEST_F(EmojiPicturesTest, JoinedEmojiAreOnePicture) {
  pack::EmojiShaper shaper("Noto Color Emoji");
  const auto one = shaper.Render(U"\U0001F468", 48);
  const auto family = shaper.Render(U"\U0001F468\u200D\U0001F469\u200D\U0001F467", 48);
  ASSERT_TRUE(one && one->bitmap && family && family->bitmap);
  EXPECT_NEAR(family->advance, one->advance, 1);
  EXPECT_LE(family->bitmap->width(), one->bitmap->width() + 2);
  // Two emoji that the font does not join stand side by side, each as the font draws it alone.
  const auto pair = shaper.Render(U"\U0001F468\U0001F468", 48);
  ASSERT_TRUE(pair && pair->bitmap);
  EXPECT_NEAR(pair->advance, 2 * one->advance, 1);
  EXPECT_NEAR(pair->bitmap->width(), one->bitmap->width() + one->advance, 2);
  const Bitmap& both = *pair->bitmap;
  const int row = both.height() / 2;
  for (int x = 0; x < one->bitmap->width(); ++x) {
    EXPECT_EQ(both.Get(x, row).a, one->bitmap->Get(x, row).a) << x;
  }
  EXPECT_FALSE(shaper.Render(U"a\U0001F468", 48)) << "the font has no letters";
}

}  // namespace
}  // namespace wolf::test
