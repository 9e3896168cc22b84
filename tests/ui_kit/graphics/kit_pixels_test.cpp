#include "engine/render/shader.h"
#include "engine/ui/ui_fixture.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/graphics/pixel_mask.h"

namespace wolf::test {
namespace {

// What only pixels show: the shaders' variants, drawn off screen.
class KitPixelsTest : public UiTest {
 protected:
  KitPixelsTest() { OpenWindow(540, 960); }

  // A texture of one colour, or with its left half clear.
  static Ref<Texture> Solid(Color32 color, bool leftHalfClear = false) {
    Bitmap bitmap(16, 16, color);
    if (leftHalfClear) {
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) bitmap.Set(x, y, {0, 0, 0, 0});
      }
    }
    return Make<Texture>(std::move(bitmap));
  }
  Ref<TXImage> Picture(Vector2 at, Vector2 size, Texture& texture, Transform* parent = nullptr) {
    auto image = Add<TXImage>("picture", at, size, parent);
    image->SetSprite(Make<Sprite>(texture).get());
    return image;
  }
  // The screenshot's pixel at a point of the canvas, from its centre.
  Color32 At(const Bitmap& shot, Vector2 local) {
    const Vector2 screen = Screen(local);
    return shot.Get(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

TEST_F(KitPixelsTest, GrayLevelsAreGrayAndTheSecondIsDarker) {
  auto red = Solid({220, 40, 40, 255});
  auto plain = Picture({-150, 0}, {100, 100}, *red);
  auto gray = Picture({0, 0}, {100, 100}, *red);
  auto darker = Picture({150, 0}, {100, 100}, *red);
  gray->ChangeGray(1);
  darker->ChangeGray(2);
  Step(2);
  const Bitmap shot = Screenshot();
  EXPECT_GT(At(shot, {-150, 0}).r, 200);
  const Color32 g = At(shot, {0, 0}), d = At(shot, {150, 0});
  EXPECT_NEAR(g.r, g.g, 2);
  EXPECT_NEAR(g.g, g.b, 2);
  EXPECT_NEAR(d.r, d.b, 2);
  EXPECT_LT(d.r + 10, g.r);
}

TEST_F(KitPixelsTest, NestedMasksClipToTheirOverlap) {
  auto outer = Add<TPixelMask>("outer", {-50, 0}, {200, 200});
  auto inner = Add<TPixelMask>("inner", {100, 0}, {200, 100}, &outer->transform());
  auto green = Solid({40, 200, 60, 255});
  Picture({-50, 0}, {400, 300}, *green, &inner->transform());
  Step(3);
  const Bitmap shot = Screenshot();
  EXPECT_GT(At(shot, {0, 0}).g, 150);     // Inside both.
  EXPECT_LT(At(shot, {80, 0}).g, 100);    // Inside the inner mask only.
  EXPECT_LT(At(shot, {0, 80}).g, 100);    // Inside the outer mask only.
  EXPECT_LT(At(shot, {-120, 0}).g, 100);  // Inside the outer mask only.
}

TEST_F(KitPixelsTest, AlphaSplitAndSelfMaskCutThePicture) {
  auto colours = Solid({240, 200, 40, 255});
  auto alpha = Solid({255, 255, 255, 255});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) alpha->EditBitmap().Set(x, y, {0, 0, 0, 255});  // Its red is the alpha.
  }
  auto split = Picture({-120, 0}, {160, 160}, *colours);
  split->SetAlphaTex(alpha.get());
  // The self mask is authored: it is taken when the image wakes.
  auto holder = SceneObject::Create("cut", &canvas->transform());
  holder->SetActive(false);
  holder->AddComponent<RectTransform>()->SetSizeDelta({160, 160});
  holder->transform().SetLocalPosition({120, 0, 0});
  auto cut = holder->AddComponent<TXImage>();
  cut->selfMask = Solid({255, 255, 255, 255}, true);
  cut->SetSprite(Make<Sprite>(*colours).get());
  holder->SetActive(true);
  Step(2);
  const Bitmap shot = Screenshot();
  EXPECT_TRUE(cut->materialForRendering()->IsKeywordEnabled("_SELF_MASK"));
  EXPECT_GT(At(shot, {-80, 0}).r, 200);
  EXPECT_LT(At(shot, {-160, 0}).r, 120);
  EXPECT_GT(At(shot, {160, 0}).r, 200);
  EXPECT_LT(At(shot, {80, 0}).r, 120);
}

}  // namespace
}  // namespace wolf::test
