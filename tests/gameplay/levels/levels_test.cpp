#include "gameplay/levels/level_fixture.h"

namespace wolf::test {
namespace {

struct Hunt {
  std::string bundle;
  int deer;
  bool bear;
};

TEST_F(LevelTest, EveryHuntLoadsWithItsPackItsHerdAndNavigation) {
  OpenWindow();
  for (const Hunt& hunt : {Hunt{"forest_scene", 18, false}, Hunt{"desert_scene", 24, false}, Hunt{"snow_scene", 0, true}}) {
    SCOPED_TRACE(hunt.bundle);
    Load(hunt.bundle, 3);
    const Ref<CBattleCtrl> controller = CBattleCtrl::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->allWolfs.size(), 3u);
    EXPECT_EQ(controller->monsters.size(), static_cast<std::size_t>(hunt.deer));
    EXPECT_TRUE(controller->joystick);
    for (const auto& deer : controller->monsters) {
      const Vector3 at = deer->transform().position();
      EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 32.0f);
    }
    EXPECT_EQ(controller->bear != nullptr, hunt.bear);
    EXPECT_EQ(controller->attackPoints.size(), hunt.bear ? 12u : 0u);
    StepSeconds(1);
    Keep(hunt.bundle);
    SceneObject::Find("UI")->SetActive(false);
    Step();
    Keep(hunt.bundle + "_noui");
  }
}

class ForestTest : public LevelTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(ForestTest, AFirstTimePlayerWithOneFollowerWinsInOneToThreeMinutes) {
  Load("forest_scene", 1, GetParam());
  const auto& controller = *CBattleCtrl::Instance();
  const auto inSight = std::ranges::count_if(
      controller.monsters, [](const auto& deer) { return IsOnScreen(deer->transform().position()); });
  EXPECT_GE(inSight, 1) << "deer in sight at the start";
  const float seconds = PlayHunt(GameManager::score[0]);
  EXPECT_GE(seconds, 30.0f);
  EXPECT_LE(seconds, 150.0f) << "an able player, to leave a beginner time to learn";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForestTest, testing::Values(1u, 2u, 3u, 4u));

TEST_F(LevelTest, TheBearBeatsAPackOfTwo) {
  Load("snow_scene", 2);
  EXPECT_TRUE(FightTheBear());
  EXPECT_EQ(TakeErrors("loading_scene"), 1) << "the way back to the den, whose scene comes with the panels";
}

TEST_F(LevelTest, TheBearLosesToAWellBredPack) {
  Load("snow_scene", 15);
  EXPECT_FALSE(FightTheBear());
  EXPECT_EQ(GameManager::ResCount(), 20);
  StepSeconds(6);
  EXPECT_FALSE(CBattleCtrl::Instance()->bear) << "gone 5 s after its death";
  for (const auto& wolf : CBattleCtrl::Instance()->allWolfs) EXPECT_TRUE(wolf->IsIn(wolf->idle));
}

}  // namespace
}  // namespace wolf::test
