/*
 * Checks that destroying a DestroyAutoUnload holder releases the loaded asset that its first child
 * is named after, and that a holder without children releases nothing.
 */
#include "core/assets/bundle_content.h"
#include "core/assets/loader.h"
#include "ui_behaviours/scene/kept_objects.h"

namespace wolf::test {
namespace {

using AutoUnloadTest = BundleTest;

TEST_F(AutoUnloadTest, AHolderReleasesTheAssetNamedByItsFirstChild) {
  int loaded = 0;
  Loader::LoadAsset(
      "den", [&](Object*) { ++loaded; }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return loaded == 1; }, 10));
  EXPECT_EQ(Count("den"), 1);

  // Without children there is nothing to release.
  const auto empty = SceneObject::Create("Empty");
  empty->AddComponent<DestroyAutoUnload>();
  Destroy(empty);
  Step();
  EXPECT_EQ(Count("den"), 1);

  const auto holder = SceneObject::Create("Holder");
  holder->AddComponent<DestroyAutoUnload>();
  // Order matters here: "den" comes first and names the asset, while "other" must play no part.
  SceneObject::Create("den", &holder->transform());
  SceneObject::Create("other", &holder->transform());
  Destroy(holder);
  Step(2);
  EXPECT_EQ(Count("den"), -99);
}

}  // namespace
}  // namespace wolf::test
