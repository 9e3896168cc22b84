#include <fmt/format.h>

#include "engine/image/bitmap.h"
#include "engine/ui/canvas.h"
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

struct Phone {
  int width, height;
};

// The sorted list page on a phone, driven by a finger in canvas units: the gallery's canvas scales by
// width / 540, so at 1080 wide a unit is two pixels.
class ListPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  ListPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) {
    Open("list", 5);
    list = SceneObject::Find("rows")->GetComponent<TList>();
    Step(90);  // The start animation.
    scale = static_cast<float>(GetParam().width) / 540;
  }
  // A screen point of the list's window, `down` canvas units below its top edge, in the middle.
  Vector2 InWindow(float down) const {
    const auto corners = list->rect()->GetWorldCorners();
    return {(corners[1].x + corners[2].x) / 2, corners[1].y - down * scale};
  }
  // Moves the finger, pressed at `from`, by `up` canvas units over that many frames; keeps it down.
  void Slide(Vector2 from, float up, int frames) {
    Input::PostTouch(0, TouchPhase::kBegan, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Input::PostTouch(0, TouchPhase::kMoved, from + Vector2(0, up * scale * static_cast<float>(i) / frames));
      Step();
    }
  }
  void Lift(Vector2 at) {
    Input::PostTouch(0, TouchPhase::kEnded, at);
    Step();
  }
  // The screen height of the top edge of the row at display position `index`, which must have a view.
  float RowTop(int index) const {
    const Ref<TListItem> view = list->row(index).item;
    EXPECT_TRUE(view) << "row " << index << " has no view";
    return view ? view->object().rectTransform()->GetWorldCorners()[1].y : 0;
  }

  // Keeps a picture named after the phone too.
  void KeepOnPhone(std::string_view name) {
    Keep(fmt::format("{}_{}x{}", name, GetParam().width, GetParam().height));
  }

  Ref<TList> list;
  float scale = 1;
};

TEST_P(ListPageTest, APullThatLoadsNothingSpringsBackAndLoadsOnlyOnce) {
  // The page's two calls bring five wolves each; the third finds none.
  for (int call = 1; call <= 3; ++call) {
    SCOPED_TRACE(call);
    Run("Engine.SceneObject.Find('rows'):GetComponent(TList):ScrollToPos(0, 0)");
    const Vector2 from = InWindow(100);
    Slide(from, -250, 12);
    EXPECT_GT(list->currentPos, 71);  // Half the band of 142, past which a release loads.
    Lift(from + Vector2(0, -250 * scale));
    EXPECT_TRUE(list->isTopLoading);
    ASSERT_TRUE(StepUntil([&] { return !list->isTopLoading; }));
    EXPECT_EQ(list->rowCount(), 10'000 + 5 * std::min(call, 2));
    KeepOnPhone(fmt::format("list_loaded_{}", call));
  }
  // Nothing came: half a second later the list rests at its start, the first row back at its place.
  StepSeconds(0.5f);
  KeepOnPhone("list_sprung_back");
  EXPECT_FLOAT_EQ(list->currentPos, 0);
  EXPECT_NEAR(RowTop(0), InWindow(3).y, 0.01f);  // Half the page's gap of 6 below the window's top.
  // A small pull now only pulls: no load, and it springs back.
  const Vector2 from = InWindow(100);
  Slide(from, -10, 2);
  EXPECT_FALSE(list->topLoading->activeSelf());
  Lift(from + Vector2(0, -10 * scale));
  EXPECT_FALSE(list->isTopLoading);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(list->currentPos, 0);
  EXPECT_EQ(list->rowCount(), 10'010);
}

TEST_P(ListPageTest, AReloadStopsTheEaseAndTheCoast) {
  // The script fills the list anew, then time passes: the new rows stand at the start.
  const auto reloadAndWait = [&](float seconds) {
    Run(R"(
      local list = Engine.SceneObject.Find('rows'):GetComponent(TList)
      list:Init()
      for id = 1, 40 do list:AddData(id, id) end
      list:InitDone()
      list:PlayStartAnimation()
    )");
    StepSeconds(seconds);
    KeepOnPhone("list_reloaded");
    EXPECT_FLOAT_EQ(list->currentPos, 0);
    EXPECT_NEAR(RowTop(0), InWindow(3).y, 0.01f);
  };
  // A scripted scroll far down, reloaded on its way.
  Run("Engine.SceneObject.Find('rows'):GetComponent(TList):ScrollToIndex(5000, 1)");
  Step(10);
  EXPECT_LT(list->currentPos, -1000);
  reloadAndWait(1.2f);
  // A flick, reloaded while the list coasts.
  Slide(InWindow(500), 300, 3);
  Lift(InWindow(500) + Vector2(0, 300 * scale));
  Step(2);
  ASSERT_TRUE(list->isAcc);
  reloadAndWait(1);
}

TEST_P(ListPageTest, AFingerHeldStillGivesNoCoastAndAPressStopsOne) {
  // Dragged up, held still for 40 frames and lifted where it rests: the list stays.
  const Vector2 from = InWindow(600);
  Slide(from, 300, 10);
  const Vector2 rest = from + Vector2(0, 300 * scale);
  Step(40);
  const float held = list->currentPos;
  EXPECT_LT(held, -250);  // The first move past the drag threshold only starts the drag.
  Lift(rest);
  Step(29);
  EXPECT_FLOAT_EQ(list->currentPos, held);
  // The same drag lifted while moving coasts on...
  Slide(from, 300, 10);
  Lift(rest);
  Step(3);
  EXPECT_LT(list->currentPos, held - 300 - 50);
  EXPECT_TRUE(list->isAcc);
  // ...until a finger rests on it: then the rows stay under the finger, and stay when it lifts. The
  // touch that stopped the list selects no row.
  const int selected = list->selectId;
  Input::PostTouch(0, TouchPhase::kBegan, InWindow(300));
  Step();
  const float pressed = list->currentPos;
  int shown = 0;
  while (!list->row(shown).item) ++shown;
  const float top = RowTop(shown);
  Step(30);
  EXPECT_FLOAT_EQ(list->currentPos, pressed);
  Lift(InWindow(300));
  Step(30);
  EXPECT_FLOAT_EQ(list->currentPos, pressed);
  EXPECT_FLOAT_EQ(RowTop(shown), top);
  EXPECT_EQ(list->selectId, selected);
  // On a list at rest, a tap selects the row under it.
  Tap(InWindow(300));
  KeepOnPhone("list_tapped");
  EXPECT_NE(list->selectId, selected);
  ASSERT_TRUE(list->ItemIsActive(list->selectId));
  const auto row = list->GetItemWithId(list->selectId)->object().rectTransform()->GetWorldCorners();
  EXPECT_LT(row[0].y, InWindow(300).y);
  EXPECT_GT(row[1].y, InWindow(300).y);
}

// The tweens page on a phone.
class TweensPageTest : public PackedGallery, public testing::WithParamInterface<Phone> {
 protected:
  TweensPageTest() : PackedGallery(GetParam().width, GetParam().height, {}) { Open("tweens", 5); }
};

TEST_P(TweensPageTest, AGroupRetimedWhileItPopsStillEndsOnFullSize) {
  const auto popped = SceneObject::Find("popped");
  ASSERT_TRUE(popped);
  const Ref<ScaleAnimation> grow = popped->GetComponent<ScaleAnimation>();
  const Ref<CanvasGroup> fade = popped->GetComponent<CanvasGroup>();
  ASSERT_TRUE(StepUntil([&] { return !grow->isPlaying(); }));
  ASSERT_TRUE(StepUntil([&] { return grow->isPlaying(); }));  // The next pop, of 0.4 s.
  Step(6);
  // The button slows the group down while its pop is under way.
  Tap(Vector2(SceneObject::Find("group_pop")->transform().position()));
  ASSERT_TRUE(grow->isPlaying());
  ASSERT_TRUE(StepUntil([&] { return !grow->isPlaying(); }, 30));
  EXPECT_THAT(popped->transform().localScale(), IsNear(Vector3(1)));
  EXPECT_FLOAT_EQ(fade->alpha(), 1);
  // The pop after it takes the new 1.2 s.
  ASSERT_TRUE(StepUntil([&] { return grow->isPlaying(); }));
  int frames = 0;
  while (grow->isPlaying() && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 72, 2);
  EXPECT_THAT(popped->transform().localScale(), IsNear(Vector3(1)));
}

INSTANTIATE_TEST_SUITE_P(Phones, TweensPageTest, testing::Values(Phone{540, 960}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Phones, ListPageTest, testing::Values(Phone{540, 960}, Phone{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
