/*
 * Checks behaviours that make scene objects keep up with others: a list that repeats a row
 * template, followers that copy an owner's placement and shown state, and components that tie a
 * size or position to another rectangle. The tests build small trees, change the owner and read
 * the result. Where no Step comes between, the change must arrive within the call itself; where
 * there is one, the frame does the copying. Some objects are also handed to Lua as globals, to
 * check what scripts see and may change.
 */
#include "ui_behaviours/adapters/followers.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

class FollowersTest : public EngineTest {};

TEST_F(FollowersTest, ARepeaterShowsExactlyTheRowsAskedFor) {
  const auto list = Spawn(R"(Object { name = "List", RectTransform { sizeDelta = { 200, 400 } },
    VerticalLayoutGroup { spacing = 10 }, VariedChildren { cbase = ref("./Row", "ReferGameObjects") },
    Object { name = "Row", RectTransform { sizeDelta = { 200, 50 } }, ReferGameObjects {} } })");
  const Ref<VariedChildren> repeater = list->GetComponent<VariedChildren>();
  // Reads the flags of the rows made so far, the hidden ones included, so the length tells how
  // many exist and the values which of them are shown.
  const auto rows = [&] {
    std::vector<bool> active;
    for (const auto& row : repeater->children) active.push_back(row->object().activeSelf());
    return active;
  };
  repeater->SetCount(3);
  EXPECT_EQ(rows(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(repeater->cbase->object().activeSelf());
  EXPECT_EQ(repeater->GetItem(0)->object().name(), "Row(Clone)");
  EXPECT_EQ(repeater->GetItem(0)->transform().parent(), &list->transform());
  // Laid out before the call returned: three rows share the 400 units, 10 apart.
  const float firstY = repeater->GetItem(0)->transform().localPosition().y;
  // The two gaps take 20 of the 400 units, which leaves 380 / 3 = 126.67 for a row; with the gap,
  // neighbours stand 136.67 apart.
  EXPECT_NEAR(firstY - repeater->GetItem(1)->transform().localPosition().y, (400 - 20) / 3.0f + 10, 0.01f);

  // Held across shrinking and growing: a smaller count hides rows and a larger one shows the same
  // objects again, so references to rows stay good.
  const Ref<ReferGameObjects> third = repeater->GetItem(2);
  repeater->SetCount(1);
  EXPECT_EQ(rows(), (std::vector<bool>{true, false, false}));
  repeater->SetCount(5);
  EXPECT_EQ(rows(), (std::vector<bool>(5, true)));
  EXPECT_EQ(repeater->GetItem(2), third);

  // With keepShow off, a count of 0 hides the list object itself and leaves the flags of its rows
  // alone. With keepShow on, below, the list stays and the rows are hidden.
  repeater->SetCount(0);
  EXPECT_FALSE(list->activeSelf());
  EXPECT_EQ(rows(), (std::vector<bool>(5, true)));
  repeater->keepShow = true;
  list->SetActive(true);
  repeater->SetCount(0);
  EXPECT_TRUE(list->activeSelf());
  EXPECT_EQ(rows(), (std::vector<bool>(5, false)));

  SetGlobal("repeater", repeater);
  Lua(R"(
    repeater:SetCount(2)
    assert(repeater:GetItem(1).sceneObject.activeSelf and repeater.keepShow)
    assert(repeater.layout.enabled)
    repeater:SetLayoutEnable(false)
    assert(not repeater.layout.enabled)
    repeater:SetLayoutEnable(true)
  )");
  // Indices start at 0 from Lua too. Five rows have been made, so 5 is one past the last.
  EXPECT_THAT(LuaError("repeater:GetItem(5)"), testing::HasSubstr("out of range"));
  EXPECT_THAT(LuaError("repeater:GetItem(-1)"), testing::HasSubstr("out of range"));
}

TEST_F(FollowersTest, FollowersCopyTheOwnersPlacementWhenItMoves) {
  const auto owner = SceneObject::Create("Owner");
  owner->transform().SetPosition({10, 0, 0});
  const auto manager = owner->AddComponent<UIChildTransformMgr>();
  const auto holder = SceneObject::Create("Holder");
  holder->transform().SetPosition({100, 0, 0});
  const auto badge = SceneObject::Create("Badge", &holder->transform());
  badge->transform().SetPosition({110, 5, 0});
  const auto shadow = SceneObject::Create("Shadow");
  shadow->transform().SetLocalScale({2, 2, 2});

  // The badge is added twice for its position and once for its angle, yet these calls share one
  // entry. With the shadow that makes 2 entries, not 4.
  manager->KeepPosFollow(*badge);
  manager->KeepPosFollow(*badge);
  manager->KeepScaleFollow(*shadow);
  manager->KeepAngleFollow(*badge);
  ASSERT_EQ(manager->follows.size(), 2u);
  // In the holder's space the badge is at x = 10 and the owner at 10 - 100 = -90, so the offset is
  // 10 + 90 = 100.
  EXPECT_THAT(manager->follows[0].posOffset, IsNear(Vector3(100, 5, 0)));
  EXPECT_TRUE(manager->follows[0].followAngle && manager->follows[0].followPosition);
  EXPECT_FALSE(manager->follows[1].followPosition);

  // In the holder's space the owner is now at 20 - 100 = -80, and the offset of 100 puts the badge
  // at x = 20.
  owner->transform().SetPosition({20, 0, 0});
  owner->transform().SetLocalScale({3, 3, 3});
  Step();
  EXPECT_TRUE(manager->needUpdate);
  // The owner's world position in the holder's space, plus the offset.
  EXPECT_THAT(badge->transform().localPosition(), IsNear(Vector3(20, 5, 0)));
  // Scale keeps a difference, not a ratio: the shadow's 2 was 1 above the owner's 1, so an owner
  // at 3 gives 4 rather than 6.
  EXPECT_THAT(shadow->transform().localScale(), IsNear(Vector3(4, 4, 4)));
  EXPECT_THAT(shadow->transform().position(), IsNear(Vector3(0)));

  // Nothing is copied in a frame in which the owner did not move.
  badge->transform().SetLocalPosition({0, 0, 0});
  // The badge was moved by hand first, so a copy made in this frame would show as a jump back to
  // (20, 5, 0).
  Step();
  EXPECT_FALSE(manager->needUpdate);
  EXPECT_THAT(badge->transform().localPosition(), IsNear(Vector3(0)));

  // Followers are shown and hidden with it, until removed.
  manager->SetEnabled(false);
  EXPECT_FALSE(badge->activeSelf() || shadow->activeSelf());
  manager->SetEnabled(true);
  EXPECT_TRUE(badge->activeSelf() && shadow->activeSelf());
  SetGlobal("manager", manager);
  SetGlobal("shadow", shadow);
  Lua(R"(
    manager:RemoveItem(shadow)
    assert(#manager.follows == 1 and manager.follows[1].obj.name == "Badge")
  )");
  manager->SetEnabled(false);
  // The shadow was removed while shown, so hiding the manager's remaining followers leaves it as
  // it was.
  EXPECT_TRUE(shadow->activeSelf());

  // A destroyed follower is skipped.
  manager->SetEnabled(true);
  DestroyImmediate(badge);
  owner->transform().SetPosition({30, 0, 0});
  // Running this frame is the check itself: the entry still refers to the destroyed badge while
  // the owner has moved.
  Step();
}

TEST_F(FollowersTest, SizesPositionsAndParallaxFollowTheirOwners) {
  const auto root = Spawn(R"(Object { name = "Root", RectTransform { sizeDelta = { 1000, 1000 } },
    Object { name = "Owner", RectTransform { sizeDelta = { 100, 40 } },
      UIChildSizeMgr { follows = { { follower = ref("../Frame", "RectTransform"),
                                     padding = { left = 10, right = 20, top = 1, bottom = 2 } },
                                   { follower = ref("../Bar", "RectTransform"), followHeight = false } } } },
    Object { name = "Frame", RectTransform {} },
    Object { name = "Bar", RectTransform { sizeDelta = { 5, 5 } } },
    Object { name = "Tag", RectTransform {}, FollowGameObject { target = ref("../Owner", "RectTransform"), offset = { 0, 30, 0 } } },
    Object { name = "Far", DistantView { follow = ref("../Owner"), scaleOffset = 0.5 } } })");
  const auto rect = [&](std::string_view path) {
    return root->transform().Find(path)->object().rectTransform();
  };
  // The paddings are added to the owner's size: 100 + 10 + 20 = 130 and 40 + 1 + 2 = 43. The bar
  // follows the width alone and keeps its height of 5.
  EXPECT_THAT(rect("Frame")->rect().size(), IsNear(Vector2(130, 43)));
  EXPECT_THAT(rect("Bar")->rect().size(), IsNear(Vector2(100, 5)));
  rect("Owner")->SetSizeDelta({300, 60});
  EXPECT_THAT(rect("Frame")->rect().size(), IsNear(Vector2(330, 63)));

  rect("Owner")->SetAnchoredPosition({200, 7});
  const Ref<Transform> far = root->transform().Find("Far");
  // The y and z differ from the owner's, to show which axes are written: x becomes 200 * 0.5 =
  // 100, y keeps its 9, and z goes back to 0.
  far->SetLocalPosition({0, 9, 4});
  Step();
  // The owner's (200, 7) plus the offset of 30 in y.
  EXPECT_THAT(rect("Tag")->localPosition(), IsNear(Vector3(200, 37, 0)));
  EXPECT_THAT(far->localPosition(), IsNear(Vector3(100, 9, 0)));

  SetGlobal("tag", root->transform().Find("Tag")->object().GetComponent<FollowGameObject>());
  Lua(R"(
    assert(tag.offset.y == 30 and tag.target.sceneObject.name == "Owner")
    tag.target = nil
  )");

  // The size dispatcher tells of every new size of its rectangle, and of nothing else.
  const auto dispatcher =
      root->transform().Find("Owner")->object().AddComponent<OnRectTransformDimensionsChangeDispatcher>();
  int changes = 0;
  dispatcher->onChange = [&] { ++changes; };
  // A move without a new size must not call back; the wider rectangle after it must, and once.
  rect("Owner")->SetAnchoredPosition({0, 0});
  EXPECT_EQ(changes, 0);
  rect("Owner")->SetSizeDelta({310, 60});
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace wolf::test
