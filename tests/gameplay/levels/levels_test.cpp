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
  for (const Hunt& hunt : {Hunt{"forest_scene", 16, false}, Hunt{"desert_scene", 24, false}, Hunt{"snow_scene", 0, true}}) {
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
    EXPECT_EQ(controller->attackPoints.size(), hunt.bear ? 8u : 0u);
    StepSeconds(1);
    Keep(hunt.bundle);
    SceneObject::Find("UI")->SetActive(false);
    Step();
    Keep(hunt.bundle + "_noui");
  }
}

}  // namespace
}  // namespace wolf::test
