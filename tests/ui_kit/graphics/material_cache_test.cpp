/*
 * Checks which material a graphic is drawn with and who shares it. Graphics outside a mask are
 * looked up in the one map behind TEffectUtils::managedMaterials(), while graphics under a
 * TPixelMask are looked up in that mask's own managedMaterials(). The tests change a graphic's
 * needs (gray level, alpha texture, mask, parent), then compare materialForRendering() with the
 * entry, its keywords and its user count. An entry lives as long as it has users, so the tests
 * also check that it goes with the last one.
 */
#include "engine/ui/ui_fixture.h"
#include "ui_kit/graphics/kit_images.h"
#include "ui_kit/graphics/pixel_mask.h"

namespace wolf::test {
namespace {

class MaterialCacheTest : public UiTest {
 protected:
  static std::size_t Entries() { return TEffectUtils::managedMaterials().size(); }
  // Gives null for no entry and also for several, so a non-null result proves that exactly one
  // exists.
  static const GUIMaterialData* Only() {
    return Entries() == 1 ? TEffectUtils::managedMaterials().begin()->second.get() : nullptr;
  }
};

TEST_F(MaterialCacheTest, PlainGraphicsUseTheDefaultAndGrayLevelsTheirOwnVariants) {
  auto image = Add<TRawImage>("image", {0, 0}, {10, 10});
  EXPECT_EQ(Entries(), 0u);
  EXPECT_EQ(image->materialForRendering(), &TEffectUtils::DefaultGraphicMaterial());

  // Level 0 is not the default: it takes an entry of its own, though that material has no
  // keywords. The default is level -1.
  image->ChangeGray(0);
  ASSERT_NE(Only(), nullptr);
  EXPECT_TRUE(Only()->mat->shaderKeywords().empty());
  EXPECT_EQ(image->materialForRendering(), Only()->mat.get());
  image->ChangeGray(1);
  // Non-null here means that level 1 replaced the entry of level 0 and did not add a second.
  ASSERT_NE(Only(), nullptr);
  EXPECT_TRUE(Only()->mat->IsKeywordEnabled("_GRAY"));
  image->ChangeGray(2);
  EXPECT_TRUE(Only()->mat->IsKeywordEnabled("_GRAY2"));
  EXPECT_FALSE(Only()->mat->IsKeywordEnabled("_GRAY"));
  // The id is built from the needs alone, so equal needs lead to the same entry. The 2 is the gray
  // level.
  EXPECT_EQ(Only()->id, MakeMaterialKey(nullptr, nullptr, nullptr, 2, false, nullptr));

  // Back to the default: the graphic is told, and keeps no destroyed material.
  image->ChangeGray(-1);
  EXPECT_EQ(Entries(), 0u);
  // The entry is already gone, but the batch still has to be rebuilt and a frame run before its
  // material can be checked.
  Canvas::ForceUpdateCanvases();
  Step();
  EXPECT_EQ(image->materialForRendering(), &TEffectUtils::DefaultGraphicMaterial());
  ASSERT_EQ(canvas->batches().size(), 1u);
  EXPECT_EQ(canvas->batches()[0].material, &TEffectUtils::DefaultGraphicMaterial());
}

TEST_F(MaterialCacheTest, EqualNeedsShareOneMaterialUntilTheLastUserLeaves) {
  auto alpha = Make<Texture>(4, 4);
  auto first = Add<TRawImage>("first", {0, 0}, {10, 10});
  auto second = Add<TRawImage>("second", {20, 0}, {10, 10});
  first->SetAlphaTex(alpha.get());
  second->SetAlphaTex(alpha.get());
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->children.size(), 2u);
  EXPECT_TRUE(Only()->mat->IsKeywordEnabled("_ALPHASPLIT"));
  EXPECT_EQ(Only()->mat->GetTexture("_AlphaTex"), alpha.get());
  // For an instance id of 7 the key reads "7_0_0_-1_False_0": absent objects are written as 0, and
  // -1 is the untouched gray level.
  EXPECT_EQ(Only()->id, std::to_string(alpha->instanceId()) + "_0_0_-1_False_0");

  // This Ref does not keep the material alive. It turns false once the material is destroyed,
  // which the end of the test relies on.
  Ref<Material> shared = Only()->mat;
  Destroy(&first->object());
  Step();
  ASSERT_NE(Only(), nullptr);
  EXPECT_EQ(Only()->children.size(), 1u);
  Destroy(&second->object());
  Step();
  EXPECT_EQ(Entries(), 0u);
  EXPECT_FALSE(shared);
}

TEST_F(MaterialCacheTest, MasksAreFoundAmongAncestorsAndCountTheirMaterials) {
  auto outer = Add<TPixelMask>("outer", {0, 0}, {200, 200});
  auto inner = Add<TPixelMask>("inner", {0, 0}, {100, 100}, &outer->transform());
  auto first = Add<TXImage>("first", {0, 0}, {10, 10}, &inner->transform());
  auto second = Add<TXImage>("second", {0, 0}, {10, 10}, &inner->transform());
  // A mask on the graphic's own object is not its mask.
  auto own = Add<TRawImage>("own", {0, 0}, {10, 10});
  own->object().AddComponent<TPixelMask>();
  EXPECT_FALSE(own->ctrl.mask);

  // The nearest mask wins: first lies under both masks but takes inner, and inner, itself a masked
  // object, takes outer.
  EXPECT_EQ(first->ctrl.mask.get(), inner.get());
  EXPECT_EQ(inner->ctrl.mask.get(), outer.get());
  ASSERT_EQ(inner->managedMaterials().size(), 1u);
  const auto& data = inner->managedMaterials().begin()->second;
  // Both images have the same needs, so they share one material and are counted as two users.
  EXPECT_EQ(data.count, 2);
  EXPECT_TRUE(data.mat->IsKeywordEnabled("_MASK"));

  Step(2);  // The clip values are written late in the frame, from the layout of the frame before.
  const Vector4 world = data.mat->GetVector("_WorldRect");
  const auto corners = outer->rectTransform().GetWorldCorners();
  EXPECT_THAT(world, IsNear(Vector4(corners[0].x, corners[0].y, 200, 200)));  // The outer mask's.
  // The inner rectangle is in the mask's own space: 100 wide around its centre, so it starts at
  // -50.
  EXPECT_THAT(data.mat->GetVector("_InnerRect"), IsNear(Vector4(-50, -50, 100, 100)));
  // No mask lies above outer, so its world rectangle is a huge one, from -10000000 to 10000000 on
  // both axes.
  const Vector4 top = outer->managedMaterials().begin()->second.mat->GetVector("_WorldRect");
  EXPECT_THAT(top, IsNear(Vector4(-10000000, -10000000, 20000000, 20000000)));

  // Moving a graphic to the outer mask registers it there.
  second->transform().SetParent(&outer->transform());
  EXPECT_EQ(second->ctrl.mask.get(), outer.get());
  // The move takes effect at once, without a frame: inner's count drops from 2 to 1.
  EXPECT_EQ(inner->managedMaterials().begin()->second.count, 1);
  // Equal needs are shared only within one mask, since the clip values in the material belong to
  // that mask.
  EXPECT_NE(second->materialForRendering(), first->materialForRendering());

  // A mask turned on after registration changes values only; later users get the fading variant.
  inner->fade = Vector4(5, 0, 0, 0);
  auto third = Add<TXImage>("third", {0, 0}, {10, 10}, &inner->transform());
  // Gray level 1 is a need that first does not have, so third cannot join first's material and
  // gets a new one, made with the fade already set.
  third->ChangeGray(1);
  EXPECT_FALSE(first->materialForRendering()->IsKeywordEnabled("_MASK_FADE"));
  EXPECT_TRUE(third->materialForRendering()->IsKeywordEnabled("_MASK_FADE"));
  EXPECT_FALSE(third->materialForRendering()->IsKeywordEnabled("_MASK"));
}

TEST_F(MaterialCacheTest, DisablingKeepsTheRegistrationAndReparentingWhileInactiveSearchesAtEnable) {
  auto mask = Add<TPixelMask>("mask", {0, 0}, {100, 100});
  auto image = Add<TXImage>("image", {0, 0}, {10, 10}, &mask->transform());
  const Material* masked = image->materialForRendering();
  image->object().SetActive(false);
  // An inactive graphic stays registered, so its mask keeps the entry alive.
  EXPECT_EQ(image->materialForRendering(), masked);
  image->transform().SetParent(&canvas->transform());
  // The parent changed while the image was inactive; enabling it is what searches the new
  // ancestors and leaves the old mask.
  image->object().SetActive(true);
  EXPECT_FALSE(image->ctrl.mask);
  EXPECT_EQ(image->materialForRendering(), &TEffectUtils::DefaultGraphicMaterial());
  EXPECT_TRUE(mask->managedMaterials().empty());
}

TEST_F(MaterialCacheTest, MaskedRenderersGetTheirOwnMaterialBackWhenTheyLeave) {
  auto mask = Add<TPixelMask>("mask", {0, 0}, {100, 100});
  auto own = Make<Material>(Shader::Find("Unlit/Color").get());
  auto holder = SceneObject::Create("holder", &mask->transform());
  holder->AddComponent<RectTransform>();
  auto particles = SceneObject::Create("particles", &holder->transform());
  auto renderer = particles->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(own.get());
  // The group puts a TRendererMaskItem on the renderer below it; the test adds none itself.
  holder->AddComponent<TRendererMaskGroup>();
  auto item = particles->GetComponent<TRendererMaskItem>();
  ASSERT_TRUE(item);
  // The masked material is a separate object. The renderer's own one is remembered, so that it can
  // be given back.
  EXPECT_NE(renderer->sharedMaterial(), own.get());
  EXPECT_TRUE(renderer->sharedMaterial()->IsKeywordEnabled("_MASK"));
  particles->transform().SetParent(&canvas->transform());
  EXPECT_EQ(renderer->sharedMaterial(), own.get());
  EXPECT_TRUE(mask->managedMaterials().empty());
}

TEST_F(MaterialCacheTest, CopiesChooseTheirOwnSharedMaterial) {
  auto holder = SceneObject::Create("template", &canvas->transform());
  holder->SetActive(false);
  holder->AddComponent<RectTransform>();
  auto image = holder->AddComponent<TXImage>();
  image->selfMask = Make<Texture>(2, 2);
  auto copy = Instantiate(holder, &canvas->transform());  // Copies the material that it reads, the default.
  copy->SetActive(true);
  auto copied = copy->GetComponent<TXImage>();
  // The default material copied from the template must not count as one set by hand, or the self
  // mask would get no variant.
  EXPECT_TRUE(copied->materialForRendering()->IsKeywordEnabled("_SELF_MASK"));
  auto own = Make<Material>(TEffectUtils::DefaultGraphicMaterial());
  // A material set by hand wins over the managed variant, even when it is a copy of the default.
  copied->SetMaterial(own.get());
  EXPECT_EQ(copied->materialForRendering(), own.get());
}

TEST_F(MaterialCacheTest, MasksRefuseHitsOutsideTheirRectangleUntilDisabled) {
  auto mask = Add<TPixelMask>("mask", {0, 0}, {100, 100});
  // The image spans x from 25 to 175 and the mask from -50 to 50, so 40 lies in both and 120 in
  // the image alone.
  auto image = Add<TXImage>("image", {100, 0}, {150, 50}, &mask->transform());
  Step();
  EXPECT_TRUE(image->Raycast(Screen({40, 0}), nullptr));
  EXPECT_FALSE(image->Raycast(Screen({120, 0}), nullptr));
  mask->SetEnabled(false);
  EXPECT_TRUE(image->Raycast(Screen({120, 0}), nullptr));
}

}  // namespace
}  // namespace wolf::test
