/*
 * Exercises bitmaps, textures and sprites on tiny images with known corner pixels. Bitmaps pass
 * through the PNG and JPEG codecs, cropping and pasting; textures wrap a bitmap, count its changes
 * and can drop and restore its pixels; sprites mark out a rectangle of a texture. Rows count from
 * the bottom throughout. Undecodable bytes give an empty result or false, while rectangles that do
 * not fit throw.
 */
#include "engine/image/texture.h"

#include "engine/base/error.h"
#include "support/engine_test.h"

namespace wolf {
namespace {

using ImageTest = test::EngineTest;

// Blue is half transparent so that a lost alpha channel shows up in comparisons.
constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 128}, kClear{0, 0, 0, 0};

// A 3 x 2 image whose bottom-left pixel is red and top-right one is blue.
Bitmap Corners() {
  Bitmap bitmap(3, 2);
  bitmap.Set(0, 0, kRed);
  bitmap.Set(2, 1, kBlue);
  return bitmap;
}

TEST_F(ImageTest, PngAndJpegKeepPixelsAndTheirOrientation) {
  const auto png = Bitmap::Decode(Corners().EncodePng());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Get(0, 0), kRed);
  EXPECT_EQ(png->Get(2, 1), kBlue);
  EXPECT_EQ(png->Get(1, 0), kClear);

  Bitmap halves(16, 16, Color32{0, 0, 0, 255});
  // Paste replaces pixels and the JPEG encoder drops alpha: blending this white over black at
  // either step would leave a grey near 128, not above 240. The pixels read at y 2 and 13 keep
  // away from the edge at 8, where compression smears.
  halves.Paste(Bitmap(16, 8, Color32{255, 255, 255, 128}), 0, 0);  // The bottom half white.
  const Bytes jpegBytes = halves.EncodeJpeg(95);
  ASSERT_TRUE(AsText(jpegBytes).starts_with("\xFF\xD8"));
  const auto jpeg = Bitmap::Decode(jpegBytes);
  ASSERT_TRUE(jpeg);
  EXPECT_GT(jpeg->Get(4, 2).r, 240);
  EXPECT_LT(jpeg->Get(4, 13).r, 15);
  EXPECT_EQ(jpeg->Get(4, 2).a, 255);  // JPEG has no alpha.
}

TEST_F(ImageTest, DecodeRefusesWhatIsNoWholeImage) {
  const Bytes png = Corners().EncodePng();
  Bytes huge = png;  // The header's width, big-endian after the signature and the chunk head.
  // Bytes 16 to 19 now claim a width of 32767 pixels, far more than the data holds.
  huge[16] = 0, huge[17] = 0, huge[18] = 0x7F, huge[19] = 0xFF;
  const Bytes cases[] = {
      {}, ToBytes("GIF89a"), Bytes(png.begin(), png.begin() + 40), huge, ToBytes("\xFF\xD8\xFF garbage")};
  for (const Bytes& bytes : cases) EXPECT_EQ(Bitmap::Decode(bytes), std::nullopt) << bytes.size();
}

TEST_F(ImageTest, CropAndPasteStayInsideTheImage) {
  const Bitmap corners = Corners();
  // The source's pixel (2, 1) becomes (1, 0) in the crop.
  const Bitmap top = corners.Crop(1, 1, 2, 1);
  EXPECT_EQ(top.width(), 2);
  EXPECT_EQ(top.Get(1, 0), kBlue);
  // In turn: too far right (2 + 2 > 3), a negative x, no width, and too tall (1 + 2 > 2).
  for (const auto& [x, y, w, h] :
       {std::tuple(2, 0, 2, 1), std::tuple(-1, 0, 1, 1), std::tuple(0, 0, 0, 1), std::tuple(0, 1, 1, 2)}) {
    EXPECT_THROW(corners.Crop(x, y, w, h), Error) << x << " " << y << " " << w << " " << h;
  }

  Bitmap canvas(2, 2, kClear);
  canvas.Paste(corners, -2, -1);  // Only the blue corner lands, at (0, 0).
  EXPECT_EQ(canvas.Get(0, 0), kBlue);
  EXPECT_EQ(canvas.Get(1, 0), kClear);
  canvas.Paste(corners, 2, 0);  // Wholly outside.
  // At these offsets a plain sum of position and size would overflow an int.
  canvas.Paste(corners, std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
  EXPECT_EQ(canvas.Get(1, 1), kClear);
}

TEST_F(ImageTest, TexturesCountEditsAndSpritesMustFitThem) {
  Texture texture(Corners());
  const int before = texture.revision();
  const Ref<Texture> block = texture.Crop(0, 0, 2, 2);
  EXPECT_EQ(block->bitmap().Get(0, 0), kRed);
  EXPECT_EQ(texture.revision(), before);
  texture.Reinitialize(4, 4);
  EXPECT_EQ(texture.revision(), before + 1);
  EXPECT_EQ(texture.bitmap().Get(3, 3), kClear);
  // A failed load leaves the texture as it was, still 4 wide.
  EXPECT_FALSE(texture.LoadImage(ToBytes("not an image")));
  EXPECT_EQ(texture.width(), 4);

  const Sprite sprite(texture, {2, 0, 2, 4}, {1, 2});
  EXPECT_EQ(sprite.uv().x, 0.5f);
  EXPECT_EQ(sprite.uv().width, 0.5f);
  // The first reaches x 5 on a texture 4 wide. NaN makes every ordering comparison false, so a
  // check that only looks for values outside the range would let it pass.
  const Rect misfits[] = {{3, 0, 2, 1}, {0, 0, 0, 1}, {-1, 0, 1, 1}, {0, 0, NAN, 1}};
  for (const Rect& rect : misfits) EXPECT_THROW(Sprite(texture, rect, {}), Error);
}

// Pixels let go after an upload come back from the loaded image; once edited they are the texture's own,
// and letting go leaves them be.
TEST_F(ImageTest, ReleasedPixelsComeBackUnlessEditedSince) {
  Texture texture;
  ASSERT_TRUE(texture.LoadImage(Corners().EncodePng()));
  const int width = texture.width(), height = texture.height();
  texture.ReleasePixels();
  // The size stays known while the pixels are gone.
  EXPECT_EQ(texture.width(), width);
  EXPECT_EQ(texture.height(), height);
  EXPECT_EQ(texture.bitmap().Get(0, 0), kRed);
  texture.ReleasePixels();
  EXPECT_EQ(texture.Crop(0, 0, 1, 1)->bitmap().Get(0, 0), kRed);

  texture.ReleasePixels();
  // Editing has to bring the pixels back first; the far corner checked below would otherwise lose
  // its blue.
  texture.EditBitmap().Set(0, 0, kBlue);
  texture.ReleasePixels();
  EXPECT_EQ(texture.bitmap().Get(0, 0), kBlue);
  EXPECT_EQ(texture.bitmap().Get(width - 1, height - 1), Corners().Get(width - 1, height - 1));

  ASSERT_TRUE(texture.LoadImage(Corners().EncodePng()));  // A new image may be let go again.
  texture.ReleasePixels();
  // The released image must not return here, or (0, 0) would be red.
  texture.Reinitialize(1, 1);
  EXPECT_EQ(texture.bitmap().Get(0, 0), kClear);
}

TEST_F(ImageTest, ScriptsMakeAndEditTextures) {
  // LoadImage resizes the 1 by 1 copy to the image's size. The last sprite reaches 1 + 4 = 5 on a
  // texture 4 wide, and scripts get that as an error pcall can catch.
  Lua(R"(
    local texture = Engine.Texture(4, 4)
    texture:Fill(Engine.Color(0, 0, 1, 1))
    texture:SetPixel(0, 0, Engine.Color(1, 0, 0, 1))
    local corner = texture:Crop(0, 0, 2, 2)
    assert(corner.width == 2 and corner:GetPixel(0, 0).r == 1 and corner:GetPixel(1, 1).b == 1)
    local copy = Engine.Texture(1, 1)
    assert(copy:LoadImage(texture:EncodePng()) and copy.width == 4)
    assert(copy:LoadImage(texture:EncodeJpg(80)) and copy.height == 4)
    local sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 4, 4), Engine.Vector2(2, 2))
    assert(sprite.rect.width == 4 and sprite.pivot.x == 2 and sprite.pixelsPerUnit == 100)
    assert(not pcall(Engine.Sprite.Create, texture, Engine.Rect(1, 1, 4, 4), Engine.Vector2(0, 0)))
  )");
}

}  // namespace
}  // namespace wolf
