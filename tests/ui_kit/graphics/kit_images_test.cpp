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
    TakeInfos("SetResoulution:");
    canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    image = Add<TImage>("image", {0, 0}, {50, 50});
  }
  Ref<TImage> image;
};

TEST_F(KitImagesTest, NamesLoadCountedAndTheNewestWins) {
  image->SetSpriteName("square");
  image->SetSpriteName("wide");  // Before the first completes.
  EXPECT_EQ(Loader::instance().Find("square"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return image->sprite() != nullptr; }));
  Step(3);
  EXPECT_EQ(image->sprite()->name(), "wide");
  EXPECT_TRUE(image->enabled());

  image->SetSpriteName("wide");  // The same name: enabled, nothing loads.
  EXPECT_EQ(image->curUsing(), std::optional<std::string>("wide"));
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
  TakeLog(LogLevel::kError);
  TakeInfos("!!!!");
  EXPECT_FALSE(image->enabled());

  image->SetSpriteName("pale");
  ASSERT_TRUE(StepUntil([&] { return image->enabled(); }));
  ASSERT_TRUE(image->sprite()->alphaTexture);
  EXPECT_EQ(image->alphaTex(), image->sprite()->alphaTexture.get());
  EXPECT_TRUE(image->materialForRendering()->IsKeywordEnabled("_ALPHASPLIT"));
  Destroy(&image->object());
  Step(2);
  EXPECT_EQ(Loader::instance().Find("pale"), nullptr);
  EXPECT_TRUE(TEffectUtils::managedMaterials().empty());
}

}  // namespace
}  // namespace wolf::test
