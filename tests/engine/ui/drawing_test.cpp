#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

// The UI drawn on real pixels, in a small off-screen window.
class UiDrawingTest : public UiTest {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  UiDrawingTest() { OpenWindow(kWidth, kHeight); }

  // Pixels within a rectangle of the screen that are brighter than `level` in every channel.
  int Bright(const Bitmap& image, Rect area, int level = 160) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
        const Color32 pixel = image.Get(x, y);
        count += pixel.r > level && pixel.g > level && pixel.b > level;
      }
    }
    return count;
  }
};

bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
}

TEST_F(UiDrawingTest, ImagesAndTextReachTheScreen) {
  // The canvas is centred on the screen; these positions are from its centre.
  auto back = Add<Image>("Back", {0, 0}, {kWidth, kHeight});
  back->SetColor({0, 0, 0.5f, 1});
  auto atlas = Make<Texture>(Bitmap(2, 1, {255, 0, 0, 255}));
  atlas->EditBitmap().Set(1, 0, {0, 255, 0, 255});
  atlas->filterMode = FilterMode::kPoint;
  auto red = Make<Sprite>(*atlas);
  red->rect = {0, 0, 1, 1};
  auto green = Make<Sprite>(*atlas);
  green->rect = {1, 0, 1, 1};
  Add<Image>("Red", {-60, 30}, {30, 30})->SetSprite(red);
  Add<Image>("Green", {-20, 30}, {30, 30})->SetSprite(green);
  auto label = Add<Text>("Label", {40, -20}, {70, 60});
  label->SetText("W");
  label->SetFontSize(48);
  label->SetAlignment(TextAnchor::kMiddleCenter);
  Step(2);
  const Bitmap image = Screenshot();
  EXPECT_TRUE(Near(image.Get(80 - 60, 60 + 30), {255, 0, 0, 255})) << image.Get(20, 90).r;
  EXPECT_TRUE(Near(image.Get(80 - 20, 60 + 30), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.Get(5, 5), {0, 0, 128, 255}));
  // The glyph covers a good part of its box and nothing outside it.
  EXPECT_GT(Bright(image, {85, 10, 70, 60}), 150);
  EXPECT_EQ(Bright(image, {0, 0, 80, 60}), 0);
  // The background and the two sprites share one draw; the text is a second.
  EXPECT_EQ(Graphics::lastFrame().drawCalls, 3);

  // A group's alpha lets the background through.
  label->object().AddComponent<CanvasGroup>()->SetAlpha(0);
  Step();
  EXPECT_EQ(Bright(Screenshot(), {85, 10, 70, 60}), 0);
}

TEST_F(UiDrawingTest, ACanvasWithACameraFillsThatCamerasView) {
  auto eye = SceneObject::Create("Camera");
  eye->transform().SetPosition({0, 0, -10});
  auto camera = eye->AddComponent<Camera>();
  camera->backgroundColor = kBlack;
  canvas->renderMode = RenderMode::kScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 5;
  auto bar = Add<Image>("Bar", {0, 0}, {0, 20});
  bar->rectTransform().SetAnchorMin({0, 0});
  bar->rectTransform().SetAnchorMax({1, 0});
  bar->rectTransform().SetPivot({0.5f, 0});
  bar->SetColor({1, 0, 0, 1});
  Step(2);
  EXPECT_NEAR(canvas->transform().position().z, -5, 1e-4f);
  const Bitmap image = Screenshot();
  EXPECT_TRUE(Near(image.Get(3, 3), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.Get(kWidth - 3, 17), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(image.Get(kWidth / 2, 40), {0, 0, 0, 255}));
  // Hits go through the camera too.
  auto button = bar->object().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap({kWidth - 3, 10});
  Tap({kWidth / 2.0f, 40});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace wolf::test
