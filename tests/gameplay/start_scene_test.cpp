/*
 * Checks the start scene by what can be seen of it: how many wolves of the pack are active, what
 * the counter panel reads and which state a wolf is in. The fixture's constructor runs the game's
 * Init calls, and a test then calls Load to bring in the scene. A saved preference is written
 * before Load, while GameManager and EventCenter drive the scene once it is up.
 */
#include <fstream>

#include "core/assets/loader.h"
#include "core/startup/app_config.h"
#include "core/startup/atlas_relative.h"
#include "engine/host/preferences.h"
#include "engine/ui/text.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/panels/start_panels.h"
#include "platform/sdk/orvik_sdk_game_analytics.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// The shipped start scene, loaded as the game loads it.
class StartSceneTest : public EngineTest {
 protected:
  StartSceneTest() {
    if (std::getenv("WOLFPACK_SCREENSHOTS")) OpenWindow();
    AppConfig::Init();
    AtlasRelative::Init();
    OrvikSDK_GameAnalytics::instance().Init(nullptr);
    GameManager::Init();
  }
  void Load() {
    bool loaded = false;
    Loader::LoadScene("start_scene", [&] { loaded = true; });
    // The load reports through a callback, so frames run until it fires or the limit is reached. A
    // failed ASSERT in this helper leaves only Load, not the test that called it.
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 60));
    Step(3);
  }
  static int Shown() {
    int shown = 0;
    for (Transform* wolf : SceneObject::Find("Pack")->transform().children())
      shown += wolf->object().activeSelf();
    return shown;
  }
  // With WOLFPACK_SCREENSHOTS naming a folder, keeps a picture of the frame there for a person to see.
  void Keep(const std::string& name) {
    const char* folder = std::getenv("WOLFPACK_SCREENSHOTS");
    if (!folder) return;
    Step(2);
    const Bytes png = Screenshot().EncodePng();
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
};

TEST_F(StartSceneTest, TheDenShowsThePackAndItsCounters) {
  Preferences::SetInt("wolfcount", 3);
  Load();
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(GameManager::curLevel, -1);
  const auto counters = UIMgr::Instance().GetUI<ResInfoPanel>(false, UILayer::Bottom);
  ASSERT_TRUE(counters);
  EXPECT_EQ(counters->WolfTxt->text(), "3/15");
  Keep("start_scene");

  GameManager::SetWolfCount(4);
  EXPECT_EQ(Shown(), 4);
  GameManager::SetWolfCount(40);
  EXPECT_EQ(Shown(), 15) << "every wolf, and no more";
  // A count of -1 does not empty the den: the fifteen wolves already showing stay.
  GameManager::SetWolfCount(-1);
  EXPECT_EQ(Shown(), 15);
}

TEST_F(StartSceneTest, BreedingPlaysLoveForFourSeconds) {
  Load();
  const auto wolf = SceneObject::Find("Pack/Wolf")->GetComponent<CStartSceneWolf>();
  ASSERT_TRUE(wolf);
  EXPECT_TRUE(wolf->IsIn(*wolf->idle));
  EventCenter::Instance().EventTrigger("繁衍");
  EXPECT_TRUE(wolf->IsIn(*wolf->love));
  StepSeconds(2);
  const float entered = wolf->love->startTime;
  EventCenter::Instance().EventTrigger("繁衍");
  EXPECT_EQ(wolf->love->startTime, entered) << "a second breeding does not restart the state";
  // 2 + 2.1 = 4.1 seconds after the first trigger, just past the four. Had the second trigger
  // restarted the state, it would last until the sixth second and the wolf would not be idle yet.
  StepSeconds(2.1f);
  EXPECT_TRUE(wolf->IsIn(*wolf->idle));
}

}  // namespace
}  // namespace wolf::test
