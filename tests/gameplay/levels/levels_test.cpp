#include "engine/assets/scene_manager.h"
#include "gameplay/levels/level_fixture.h"
#include "gameplay/panels/start_panels.h"

namespace wolf::test {
namespace {

struct Hunt {
  std::string bundle;
  int deer;
  bool bear;
};

TEST_F(LevelTest, EveryHuntLoadsWithItsPackItsHerdAndNavigation) {
  OpenWindow();
  for (const Hunt& hunt :
       {Hunt{"forest_scene", 18, false}, Hunt{"desert_scene", 24, false}, Hunt{"snow_scene", 0, true}}) {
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
  }
}

TEST_F(LevelTest, AFingerOnTheScreenSteersTheLeaderAndLettingGoStopsIt) {
  OpenWindow();
  Load("forest_scene", 0);
  CBattleCtrl& controller = *CBattleCtrl::Instance();
  JoyStick& stick = *controller.joystick;
  EXPECT_EQ(stick.lastDir, Vector2(0, 1)) << "the stick's own start keeps the controller's direction";
  CWolf& leader = *controller.wolf;
  const Vector3 start = leader.transform().position();
  Drag({270, 300}, {270, 420}, 10, false);  // Up the screen: away from the camera.
  EXPECT_TRUE(stick.bg->object().activeSelf());
  EXPECT_THAT(Vector2(stick.knob->localPosition()), IsNear(Vector2(0, stick.maxDistance), 1));
  StepSeconds(1);
  Keep("forest_scene_stick");
  EXPECT_TRUE(leader.IsIn(leader.run));
  EXPECT_GT(leader.transform().position().z - start.z, 5.0f);
  EXPECT_LT(std::abs(leader.transform().position().x - start.x), 1.0f);
  EXPECT_NEAR(leader.transform().eulerAngles().y, 0, 1);
  Input::PostTouch(0, TouchPhase::kEnded, {270, 420});
  Step();
  EXPECT_TRUE(leader.IsIn(leader.idle));
  EXPECT_FALSE(stick.bg->object().activeSelf());

  // A new press starts deflected by a fifth of the travel in the last direction, and sideways holds
  // turn the camera toward their side.
  Input::PostTouch(0, TouchPhase::kBegan, {100, 300});
  Step();
  EXPECT_THAT(Vector2(stick.knob->localPosition()), IsNear(Vector2(0, stick.maxDistance * 0.2f), 1));
  Input::PostTouch(0, TouchPhase::kMoved, {300, 300});
  StepSeconds(1);
  EXPECT_GT(controller.camFollow->rotationOffset, 0);

  // A second finger on the screen changes nothing: one finger steers.
  const Vector2 steering = controller.dir;
  Input::PostTouch(1, TouchPhase::kBegan, {270, 700});
  Step();
  Input::PostTouch(1, TouchPhase::kMoved, {100, 800});
  Step();
  EXPECT_EQ(controller.dir, steering);
  Input::PostTouch(1, TouchPhase::kEnded, {100, 800});
  Step();
  EXPECT_TRUE(controller.isDrag);
  EXPECT_TRUE(stick.bg->object().activeSelf());
  Input::PostTouch(0, TouchPhase::kEnded, {300, 300});
  Step();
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
  ExpectTheLevelWon(GameManager::ResCount());
  EXPECT_EQ(GameManager::GameProcess(), 1) << "the desert opens";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ForestTest, testing::Values(1u, 2u, 3u, 4u));

// A player who has never seen the forest and knows only what the screen shows, from a fresh save (so
// with the one follower that a new pack has), wins the first hunt within three minutes, every time, and
// has deer in sight for most of it: it finds them without searching. On a phone of each shape.
class ForestBySightTest : public LevelTest, public testing::WithParamInterface<Vector2> {};

TEST_P(ForestBySightTest, APlayerWhoSeesOnlyTheScreenFindsTheDeerAndWinsTheFirstHuntWithinThreeMinutes) {
  Screen::Resize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  float seconds = 0, blind = 0;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Preferences::DeleteKey("wolfcount");
    Load("forest_scene", GameManager::WolfCount(), seed);
    ASSERT_EQ(CBattleCtrl::Instance()->allWolfs.size(), 1u) << "a new pack";
    const SightPlay play = PlayBySight(GameManager::score[0], 240);
    std::cout << "won in " << play.seconds << " s, " << play.blindSeconds << " s with no deer in sight\n";
    EXPECT_LE(play.seconds, 180.0f);
    ExpectTheLevelWon(GameManager::score[0]);
    seconds += play.seconds;
    blind += play.blindSeconds;
  }
  EXPECT_LE(blind, seconds * 0.4f) << "deer in sight for three fifths of the hunts at least";
}

INSTANTIATE_TEST_SUITE_P(Phones, ForestBySightTest,
                         testing::Values(Vector2(540, 960), Vector2(1080, 2400), Vector2(768, 1024)));

TEST_F(LevelTest, ABredPackWinsTheDesert) {
  Load("desert_scene", 4);
  Preferences::SetInt("process", 1);
  const float seconds = PlayHunt(GameManager::score[1]);
  EXPECT_LE(seconds, 330.0f) << "fifteen kills, with four followers";
  ExpectTheLevelWon(GameManager::ResCount());
  EXPECT_EQ(GameManager::GameProcess(), 2) << "the snow opens";
}

// Where a renderer's bounds fall on the main camera's screen, as fractions: the lowest and the highest
// corner.
std::pair<Vector2, Vector2> ScreenBox(const Renderer& renderer) {
  const Bounds box = renderer.bounds();
  Vector2 low(INFINITY), high(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 at(corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                     corner & 4 ? box.max().z : box.min().z);
    const Vector2 on(Camera::main()->WorldToViewportPoint(at));
    low = glm::min(low, on);
    high = glm::max(high, on);
  }
  return {low, high};
}

class PhoneTest : public LevelTest, public testing::WithParamInterface<Vector2> {};

// Each hunt as a player first sees it on a phone of each shape (kept as pictures with
// WOLFPACK_SCREENSHOTS): the pack, or the stealth wolf, and in the snow the whole bear stand on the
// screen, clear of the counters' row.
TEST_P(PhoneTest, EveryHuntStartsWithThePackAndTheBearInViewBelowTheCounters) {
  const Vector2 size = GetParam();
  OpenWindow(static_cast<int>(size.x), static_cast<int>(size.y));
  for (const std::string hunt : {"forest_scene", "desert_scene", "snow_scene", "forest_stealth"}) {
    SCOPED_TRACE(hunt);
    Load(hunt, 3);
    StepSeconds(0.5f);
    const float below = BelowTheCounters();
    std::vector<Ref<Renderer>> shown;
    const auto show = [&](const Component& animal) {
      for (const auto& part : animal.object().GetComponentsInChildren<Renderer>()) shown.push_back(part);
    };
    if (const auto pack = CBattleCtrl::Instance()) {
      for (const auto& wolf : pack->allWolfs) show(*wolf);
      show(*pack->wolf);
      if (pack->bear) show(*pack->bear);
    } else {
      show(*SceneObject::Find("Controller")->GetComponent<CSneakCtrl>()->wolf);
    }
    for (const Ref<Renderer>& part : shown) {
      const auto [low, high] = ScreenBox(*part);
      EXPECT_GT(low.x, 0.0f) << part->object().name();
      EXPECT_LT(high.x, 1.0f) << part->object().name();
      EXPECT_GT(low.y, 0.0f) << part->object().name();
      EXPECT_LT(high.y, below) << part->object().name() << " of "
                               << part->transform().parent()->object().name();
    }
    Keep(fmt::format("{}_{}x{}", hunt, size.x, size.y));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneTest,
                         testing::Values(Vector2(540, 960), Vector2(1080, 2400), Vector2(768, 1024)));

// A tree, a cactus or a rock between the camera and the leader leaves it in view: where the leader stands
// behind one, as much of it shows as in the open.
TEST_F(LevelTest, NothingHidesTheLeaderFromTheCamera) {
  OpenWindow();
  for (const std::string hunt : {"forest_scene", "desert_scene", "snow_scene"}) {
    SCOPED_TRACE(hunt);
    Load(hunt, 1);
    CWolf& leader = *CBattleCtrl::Instance()->wolf;
    const int open = PixelsOf(leader);
    ASSERT_GT(open, 500);
    const auto scenery = SceneryTriangles();
    const Vector3 offset = Camera::main()->transform().position() - leader.transform().position();
    const auto hidden = HiddenPlaces(scenery, offset);
    EXPECT_GE(hidden.size(), 2u) << "the test finds places behind the scenery";
    for (const Vector3& at : hidden) {
      leader.transform().SetPosition(at);
      StepSeconds(0.2f);
      const Vector3 stands = leader.transform().position();
      if (!Hidden(scenery, Camera::main()->transform().position(), stands)) continue;
      EXPECT_GE(PixelsOf(leader), open / 2) << "behind the scenery at " << stands.x << ", " << stands.z;
      Keep(fmt::format("{}_behind_{}_{}", hunt, at.x, at.z));
    }
  }
}

// In the stealth hunt neither the trees nor the bushes hide the wolf, from the main camera or from the
// ambush's: where an ambush's camera would stand in foliage or behind it, the kill shows as well as in
// the open.
TEST_F(LevelTest, NothingHidesTheStealthWolfNorItsAmbush) {
  OpenWindow();
  Load("forest_stealth");
  CWolfSneak& wolf = *SceneObject::Find("Controller")->GetComponent<CSneakCtrl>()->wolf;
  const auto scenery = SceneryTriangles();
  const int open = PixelsOf(wolf);
  ASSERT_GT(open, 500);
  const Vector3 offset = Camera::main()->transform().position() - wolf.transform().position();
  for (const Vector3& at : HiddenPlaces(scenery, offset)) {
    wolf.transform().SetPosition(at);
    StepSeconds(0.2f);
    const Vector3 stands = wolf.transform().position();
    if (!Hidden(scenery, Camera::main()->transform().position(), stands)) continue;
    EXPECT_GE(PixelsOf(wolf), open / 2) << "behind the scenery at " << stands.x << ", " << stands.z;
    Keep(fmt::format("forest_stealth_behind_{}_{}", at.x, at.z));
  }

  // Ambushes: the wolf a step from a deer, facing it, so that it ends on the deer's place with its
  // camera where the search put it.
  const Transform& camera = wolf.followCamera->transform();
  const Vector3 local = camera.localPosition() * wolf.transform().lossyScale();
  const auto cameraAt = [&](const Vector3& at, float yaw) {
    const Vector3 forward(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
    const Vector3 right(forward.z, 0, -forward.x);
    return at + right * local.x + Vector3(0, local.y, 0) + forward * local.z;
  };
  std::vector<std::pair<Vector3, float>> ambushes{{Vector3(0, 0, 3), 0}};  // The first in the open.
  for (float x = -28; x <= 28 && ambushes.size() < 5; x += 1.5f) {
    for (float z = -28; z <= 28 && ambushes.size() < 5; z += 1.5f) {
      for (float yaw = 0; yaw < 360 && ambushes.size() < 5; yaw += 45) {
        const Vector3 at(x, 0, z);
        const bool apart = std::ranges::all_of(
            ambushes, [&](const auto& other) { return glm::distance(at, other.first) > 8; });
        if (apart && Hidden(scenery, cameraAt(at, yaw), at)) ambushes.emplace_back(at, yaw);
      }
    }
  }
  ASSERT_GE(ambushes.size(), 3u) << "the test finds ambushes behind the scenery";
  int inTheOpen = 0;
  for (std::size_t k = 0; k < ambushes.size(); ++k) {
    const auto [at, yaw] = ambushes[k];
    CMonsterSneak& deer = *wolf.monsters.at(0);
    deer.transform().SetPosition(at);
    wolf.transform().SetPosition(at - Vector3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))));
    ASSERT_TRUE(StepUntil([] { return GlobalParameter::isAttack; }, 10));
    StepSeconds(0.3f);
    ASSERT_TRUE(wolf.followCamera->activeSelf());
    const int shown = PixelsOf(wolf);
    Keep(fmt::format("forest_stealth_ambush_{}", k));
    if (k == 0) {
      inTheOpen = shown;
      ASSERT_GT(inTheOpen, 2000);
    } else if (Hidden(scenery, camera.position(), wolf.transform().position())) {
      EXPECT_GE(shown, inTheOpen / 2) << "the ambush at " << at.x << ", " << at.z << " facing " << yaw;
    }
    ASSERT_TRUE(StepUntil([] { return !GlobalParameter::isAttack; }, 180));
  }
}

TEST_F(LevelTest, TheBearBeatsAPackOfTwo) {
  Load("snow_scene", 2);
  EXPECT_TRUE(FightTheBear());
  EXPECT_EQ(GameManager::NextSceneId(), 1) << "the leader's fall leads back to the den";
  EXPECT_TRUE(StepUntil([] { return SceneManager::activeScene().name == "start_scene"; }, 120));
}

TEST_F(LevelTest, TheBearLosesToAWellBredPack) {
  if (std::getenv("WOLFPACK_SCREENSHOTS")) OpenWindow();
  Load("snow_scene", 15);
  EXPECT_FALSE(FightTheBear());
  EXPECT_EQ(GameManager::ResCount(), 20);
  ExpectTheHealthBars();
  EXPECT_EQ(SceneObject::FindAll<BearHPPanel>(Search::kIncludeInactive).size(), 1u) << "the bar, empty";
  EXPECT_FALSE(SceneObject::FindAll<DamageTxt>(Search::kIncludeInactive).empty()) << "bites showed numbers";
  ExpectTheLevelWon(1);
  EXPECT_EQ(Preferences::GetInt("record"), 1) << "the last level's win is recorded";
  StepSeconds(4);
  EXPECT_FALSE(CBattleCtrl::Instance()->bear) << "gone 5 s after its death";
  for (const auto& wolf : CBattleCtrl::Instance()->allWolfs) EXPECT_TRUE(wolf->IsIn(wolf->idle));
}

// A new player, by touch alone: from the den into the forest, a won hunt, back to breed, into the desert
// and back by the pause menu; then the game starts anew and finds the pack, the food and the progress.
TEST_F(LevelTest, ANewPlayerHuntsBreedsPausesAndFindsItAllAgainAfterARestart) {
  Load("start_scene", 1);
  StepSeconds(0.5f);
  auto& ui = UIMgr::Instance();
  const auto openLevels = [&] {
    TapOn(*ui.GetUI<MatingFightPanel>(false, UILayer::Bottom)->fightBtn);
    StepSeconds(0.3f);
    return ui.GetUI<LevelChoosePanel>(false, UILayer::Middle);
  };
  Ref<LevelChoosePanel> levels = openLevels();
  ASSERT_TRUE(levels->object().activeInHierarchy());
  EXPECT_FALSE(levels->startBtn3->object().activeSelf()) << "the desert is locked";
  TapOn(*levels->startBtn1);
  ASSERT_TRUE(Reached("forest_scene"));
  StepSeconds(0.5f);
  PlayHunt(GameManager::score[0]);
  const int food = GameManager::ResCount();
  ExpectTheLevelWon(food);
  TapOn(*ui.GetUI<TaskCompletePanel>(false, UILayer::Middle)->ReturnBtn);
  ASSERT_TRUE(Reached("start_scene"));
  StepSeconds(0.5f);

  const auto counters = ui.GetUI<ResInfoPanel>(false, UILayer::Bottom);
  EXPECT_EQ(counters->ResTxt->text(), std::to_string(food));
  TapOn(*ui.GetUI<MatingFightPanel>(false, UILayer::Bottom)->matingBtn);
  EXPECT_EQ(GameManager::WolfCount(), 2);
  EXPECT_EQ(counters->WolfTxt->text(), "2/15");
  const int left = GameManager::ResCount();
  EXPECT_LT(left, food) << "breeding costs food";

  levels = openLevels();
  ASSERT_TRUE(levels->startBtn3->object().activeInHierarchy()) << "the won forest opens the desert";
  TapOn(*levels->startBtn3);
  ASSERT_TRUE(Reached("desert_scene"));
  StepSeconds(0.5f);
  EXPECT_EQ(CBattleCtrl::Instance()->allWolfs.size(), 2u);
  const auto menu = ui.GetUI<MenuPanel>(false, UILayer::Top);
  TapOn(*menu->PauseBtn);
  EXPECT_EQ(Time::timeScale(), 0);
  const Vector3 leaderAt = CBattleCtrl::Instance()->wolf->transform().position();
  StepSeconds(1);
  EXPECT_EQ(CBattleCtrl::Instance()->wolf->transform().position(), leaderAt) << "nothing moves while paused";
  TapOn(*menu->ReturnBtn);
  EXPECT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(Reached("start_scene"));

  // A new start reads the saved numbers from the disk.
  StepSeconds(1.5f);
  const auto saved = temp / "restart.json";
  std::filesystem::copy_file(temp / "save" / "preferences.json", saved);
  for (const char* key : {"wolfcount", "rescount", "process"}) Preferences::DeleteKey(key);
  Preferences::Open(saved);
  Load("start_scene", GameManager::WolfCount());
  StepSeconds(0.5f);
  EXPECT_EQ(GameManager::WolfCount(), 2);
  EXPECT_EQ(GameManager::ResCount(), left);
  EXPECT_EQ(GameManager::GameProcess(), 1);
  EXPECT_EQ(ui.GetUI<ResInfoPanel>(false, UILayer::Bottom)->ResTxt->text(), std::to_string(left));
  EXPECT_TRUE(openLevels()->startBtn3->object().activeInHierarchy());
}

// No hunt gives a kill before the first touch: the deer come into the level, and back into it, clear of
// the wolf. Over many seeds, each hunt stands untouched for its first seconds and counts no kill.
TEST_F(LevelTest, NoHuntGivesAKillWithoutATouch) {
  for (const std::string hunt : {"forest_stealth", "forest_scene", "desert_scene"}) {
    int kills = 0;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
      Load(hunt, 3, seed);
      const int food = GameManager::ResCount();
      StepSeconds(3);
      kills += GameManager::ResCount() - food;
    }
    EXPECT_EQ(kills, 0) << hunt;
  }
}

TEST_F(LevelTest, TheStealthWolfHidesInABushAndWinsByAmbushingDeerFromBehind) {
  OpenWindow();
  Load("forest_stealth");
  CSneakCtrl& controller = *SceneObject::Find("Controller")->GetComponent<CSneakCtrl>();
  CWolfSneak& wolf = *controller.wolf;
  ASSERT_EQ(controller.monsters.size(), 9u);
  for (const auto& deer : controller.monsters) {
    const SceneObject& marker = deer->transform().GetChild(deer->transform().childCount() - 1).object();
    EXPECT_EQ(marker.activeSelf(), !deer->IsIn(deer->run)) << "the gaze shows while the deer watches";
  }
  Keep("forest_stealth");

  const Vector3 bush = SceneObject::Find("Bush1")->transform().position();
  // Steers the wolf one step toward a point, by the stick.
  const auto sneakToward = [&](const Vector3& target) {
    Hold(*controller.joystick,
         StickToward(controller.camFollow->rotationOffset, controller.wolf->transform().position(), target));
  };
  for (int i = 0; i < 100 && glm::distance(wolf.transform().position(), bush) > 0.5f; ++i) {
    sneakToward(bush);
    StepSeconds(0.1f);
  }
  Release();
  Step(3);
  EXPECT_EQ(wolf.object().layer(), CWolfSneak::kHiddenLayer);
  const auto body = wolf.transform().GetChild(0).object().GetComponentInChildren<Renderer>();
  EXPECT_FLOAT_EQ(body->material()->color().a, 0.5f);
  EXPECT_FALSE(SceneObject::FindAll<ScreenEffectPanel>().empty()) << "the screen is tinted";
  Keep("forest_stealth_bush");

  const int food = GameManager::ResCount();
  bool sawAmbush = false;
  const int target = GameManager::score[0];  // The stealth hunt is a forest: five kills win it.
  for (float seconds = 0; seconds < 300 && GameManager::ResCount() - food < target; seconds += 0.1f) {
    if (GlobalParameter::isAttack) {
      if (!sawAmbush) {
        StepSeconds(0.4f);
        Keep("forest_stealth_ambush");
        EXPECT_TRUE(wolf.followCamera->activeSelf());
        EXPECT_FALSE(wolf.main->activeSelf());
      }
      sawAmbush = true;
      StepSeconds(0.1f);
      continue;
    }
    const CMonsterSneak* nearest = nullptr;
    for (const auto& deer : wolf.monsters) {
      if (!nearest || glm::distance(deer->transform().position(), wolf.transform().position()) <
                          glm::distance(nearest->transform().position(), wolf.transform().position()))
        nearest = deer.get();
    }
    if (!nearest) break;
    const Vector3 deerAt = nearest->transform().position();
    const Vector3 behind = deerAt - nearest->transform().forward() * 4.0f;
    const bool close = glm::distance(wolf.transform().position(), behind) < 1.5f ||
                       glm::distance(wolf.transform().position(), deerAt) < 3;
    sneakToward(close ? deerAt : behind);
    StepSeconds(0.1f);
  }
  EXPECT_TRUE(sawAmbush);
  Release();
  ExpectTheLevelWon(GameManager::ResCount() - food);
  StepSeconds(1);
  EXPECT_FALSE(GlobalParameter::isAttack) << "the last ambush is over";
  EXPECT_TRUE(wolf.main->activeSelf());
}

}  // namespace
}  // namespace wolf::test
