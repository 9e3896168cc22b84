/*
 * Tests images that load their sprite by name from packed atlases, and the mesh of the
 * rounded-corner image. The fixture writes a small project, starts its scene so that the atlas
 * table is read, then adds an image to a canvas of its own. Loads complete in later frames, so
 * tests set a name, step until the image shows, and then check the sprite, the size or the
 * material. The loader is asked by name whether a sprite is still held.
 */
#include "ui_kit/graphics/kit_images.h"
#include "core/assets/loader.h"
#include "engine/assets/scene_manager.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

// Sprites packed from an atlas folder, loaded by name.
class KitImagesTest : public UiTest {
 protected:
  KitImagesTest() {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
      <rect width="100" height="100" fill="#f00"/></svg>)";
    // Four times as wide as high, so that fitting it to a box gives a different result from the
    // square.
    const std::string wide = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
      <rect width="400" height="100" fill="#00f"/></svg>)";
    UseContent(
        {{"bundles/icons/ui.atlas/square.svg", square},
         {"bundles/icons/ui.atlas/wide.svg", wide},
         {"bundles/split/duo.atlas/pale.svg", square},
         {"bundles/split/duo.atlas/atlas.lua", "return { splitAlpha = true }"},
         {"resources/boot.lua", "return Scene { Object { name = 'Main Camera' }, Object { Begin {} } }"},
         {"macro.lua", ""},
         {"project.lua", "return { scenes = { 'boot' }, include = { '" +
                             (SourceFolder() / "content/framework").string() + "' } }"},
         {"scripts/launcher.lua", ""}});
    SceneManager::LoadScene(0);  // The start-up reads the atlas table.
    Step(2);
    // Takes the start-up's own message out of the log before a test begins.
    TakeInfos("SetResoulution:");
    canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    image = Add<TImage>("image", {0, 0}, {50, 50});
  }
  Ref<TImage> image;
};

TEST_F(KitImagesTest, NamesLoadCountedAndTheNewestWins) {
  image->SetSpriteName("square");
  image->SetSpriteName("wide");  // Before the first completes.
  // The overtaken name is not loaded at this point, before any frame has run.
  EXPECT_EQ(Loader::instance().Find("square"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return image->sprite() != nullptr; }));
  // Extra frames give a late first load the chance to replace the newer sprite, which it must not
  // do.
  Step(3);
  EXPECT_EQ(image->sprite()->name(), "wide");
  EXPECT_TRUE(image->enabled());

  image->SetSpriteName("wide");  // The same name: enabled, nothing loads.
  EXPECT_EQ(image->curUsing(), std::optional<std::string>("wide"));
  // The empty name hides the image and lets go of the sprite at once: no frame runs before the
  // checks.
  image->SetSpriteName("");
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(Loader::instance().Find("wide"), nullptr);
  Canvas::ForceUpdateCanvases();

  // A load that completes after the name was cleared shows nothing.
  image->SetSpriteName("square");
  image->SetSpriteName("");
  Step(5);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(Loader::instance().Find("square"), nullptr);
}

TEST_F(KitImagesTest, LayoutAskedWhileLoadingIsAppliedAfterEachLoad) {
  image->SetSpriteName("wide");
  // Asked before the sprite's size is known, so it has to be remembered. The picture is scaled to
  // fit the box with its ratio kept: 400 x 100 into 200 x 100 is halved to 200 x 50. The square
  // loaded next fits at its full 100 x 100 without asking again.
  image->SetRatioSize(200, 100);
  ASSERT_TRUE(StepUntil([&] { return image->enabled(); }));
  EXPECT_EQ(image->rectTransform().rect().size(), Vector2(200, 50));
  image->SetSpriteName("square");
  ASSERT_TRUE(StepUntil([&] { return image->enabled(); }));
  EXPECT_EQ(image->rectTransform().rect().size(), Vector2(100, 100));
  image->SetPivot();
  EXPECT_EQ(image->rectTransform().pivot(), Vector2(0.5f, 0.5f));
}

TEST_F(KitImagesTest, MissingNamesAreReportedAndSplitAtlasesBringTheirAlpha) {
  image->SetSpriteName("nothing");
  Step(3);
  EXPECT_EQ(TakeErrors("Could not find the sprite nothing"), 1);
  // Drains what else the failed load logged, once the expected error has been counted.
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");
  EXPECT_FALSE(image->enabled());

  image->SetSpriteName("pale");
  ASSERT_TRUE(StepUntil([&] { return image->enabled(); }));
  ASSERT_TRUE(image->sprite()->alphaTexture);
  EXPECT_EQ(image->alphaTex(), image->sprite()->alphaTexture.get());
  // The keyword is looked for on the material used for rendering, which is where the split alpha
  // takes effect.
  EXPECT_TRUE(image->materialForRendering()->IsKeywordEnabled("_ALPHASPLIT"));
  // Here the name is never cleared: destroying the object alone must release both the sprite and
  // the managed material.
  Destroy(&image->object());
  Step(2);
  EXPECT_EQ(Loader::instance().Find("pale"), nullptr);
  EXPECT_TRUE(TEffectUtils::managedMaterials().empty());
}

TEST_F(KitImagesTest, NilClearsTheNameAsTheEmptyNameDoes) {
  image->SetSpriteName("square");
  ASSERT_TRUE(StepUntil([&] { return image->enabled(); }));
  SetGlobal("image", image.get());
  Lua("image.spriteName = nil; assert(image.spriteName == '')");
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(Loader::instance().Find("square"), nullptr);
}

// However large the radius asked, the rounded rectangle stays inside its box and convex.
TEST_F(KitImagesTest, RoundedCornersNeverPassHalfTheShorterSide) {
  auto white = Make<Texture>(Bitmap(8, 8, Color32{255, 255, 255, 255}));
  // Half the shorter side of the 100 x 60 box is 30, so the radii lie below that limit, on it, far
  // above it and below zero.
  for (const float radius : {10.0f, 30.0f, 80.0f, -20.0f}) {
    SCOPED_TRACE(radius);
    auto round = Add<TCircleCornerImage>("round", {0, 0}, {100, 60});
    round->SetSprite(Make<Sprite>(*white).get());
    round->radius = radius;
    Canvas::ForceUpdateCanvases();
    const auto& verts = round->mesh().vertices;
    // One centre and 28 outline points, whatever the radius is.
    ASSERT_EQ(verts.size(), 29u);
    const std::size_t n = verts.size() - 1;  // The outline, after the centre.
    for (std::size_t i = 1; i <= n; ++i) {
      // Three outline points in a row, wrapping past the end: with n = 28, i = 28 takes vertices
      // 28, 1 and 2, which skips the centre at 0.
      const Vector2 a(verts[i].position), b(verts[i % n + 1].position), c(verts[(i + 1) % n + 1].position);
      EXPECT_LE(std::abs(a.x), 50.01f);
      EXPECT_LE(std::abs(a.y), 30.01f);
      const Vector2 ab = b - a, bc = c - b;
      // The cross product of two successive edges is not negative when the outline turns left or
      // runs straight on. The small tolerance allows for rounding and for points that coincide.
      EXPECT_GE(ab.x * bc.y - ab.y * bc.x, -1e-3f) << "at " << i;
    }
    Destroy(&round->object());
  }
}

}  // namespace
}  // namespace wolf::test
