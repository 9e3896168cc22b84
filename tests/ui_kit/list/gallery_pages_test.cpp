#include "engine/image/bitmap.h"
#include "support/gallery.h"
#include "ui_kit/animation/transform_tweens.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/list/t_list.h"

namespace wolf::test {
namespace {

// The gallery's pages of lists, controls and animations, opened by name and driven with a finger.
class GalleryPagesTest : public PackedGallery {
 protected:
  void Open(std::string_view page) { PackedGallery::Open(page, 5); }
};

TEST_F(GalleryPagesTest, TheListPagesScrollSelectAndLoad) {
  Open("list");
  const auto list = SceneObject::Find("rows")->GetComponent<TList>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->rowCount(), 10'000);
  Step(90);  // The start animation: ten rows 0.06 s apart, then 0.3 s.
  Keep("list");
  EXPECT_FALSE(list->isLock);
  int views = 0;
  for (int i = 0; i < list->rowCount(); ++i) views += list->row(i).item ? 1 : 0;
  EXPECT_LE(views, 12);
  Drag({270, 300}, {270, 700}, 10);
  Step(30);
  EXPECT_LT(list->currentPos, -200);
  Keep("list_scrolled");
  // Pull past the top and let go: five more rows at the top.
  list->ScrollToPos(0, 0);
  Drag({270, 300}, {270, 100}, 12);
  Step(70);
  EXPECT_EQ(list->rowCount(), 10'005);

  Open("grid");
  Keep("grid");
  Open("circle");
  Keep("circle");
}

TEST_F(GalleryPagesTest, TheControlsPageAnswersAFinger) {
  Open("controls");
  Keep("controls");
  const auto hunt = SceneObject::Find("hunt")->GetComponent<TButton>();
  ASSERT_TRUE(hunt);
  const Vector3 at = hunt->transform().position();
  Tap(Vector2(at));
  EXPECT_TRUE(hunt->warning());
  Step(90);  // The progress bar's first run.
  Keep("controls_later");
}

TEST_F(GalleryPagesTest, TheAnimationsPageMovesItsSamples) {
  Open("tweens");
  const auto grow = SceneObject::Find("tweens")->GetComponentInChildren<ScaleAnimation>();
  ASSERT_TRUE(grow);
  const Vector3 scale = grow->transform().localScale();
  Step(20);
  EXPECT_NE(grow->transform().localScale(), scale);
  Keep("tweens");
}

}  // namespace
}  // namespace wolf::test
