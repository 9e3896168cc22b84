/*
 * Spawns small scenes from Lua text and steps them to check how the animals behave. The first
 * tests cover single states and their animations; the hunt tests set a leader, its follower and a
 * deer at exact distances and look at which state each is in afterwards. Wolves and deer refer to
 * each other, through the wolf's current prey and the deer's hunters, and the battle controller
 * holds the followers and the bear, so these links have to be in place before a step. The last
 * tests draw many random positions for spawning and patrolling and check their bounds.
 */
#include "engine/anim/animator.h"
#include "engine/scene/time.h"
#include "gameplay/animals/bear.h"
#include "gameplay/animals/monster.h"
#include "gameplay/animals/sneak_animals.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/levels/battle_ctrl.h"
#include "gameplay/levels/level_fixture.h"

namespace wolf::test {
namespace {

// The animals refresh panels whose templates these small scenes lack: each lookup logs that, and
// nothing else goes wrong. Taken at the end of a test, so that any other error fails it.
class AnimalTest : public EngineTest {
 protected:
  void TearDown() override {
    TakeErrors("there is no canvas template UI/UICanvas");
    TakeErrors("获取组件失败");
  }
};

TEST_F(AnimalTest, AStateRunsOnEntryTimesItselfByTheGameClockAndIgnoresReentry) {
  const auto animal = Spawn(R"(Object { name = "Fox", CAnimal {} })")->GetComponent<CAnimal>();
  animal->Init();
  int entries = 0;
  int loops = 0;
  // An empty list of animation names makes a state of pure logic: one function on entry and one
  // that runs repeatedly with the step's length.
  CAnimalState sit(
      std::vector<std::string>{}, [&] { ++entries; },
      [&](float step) {
        ++loops;
        EXPECT_FLOAT_EQ(step, Time::kFixedStep);
      });
  sit.minTime = 0.5f;
  animal->ChangeState(sit);
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(sit.isTimeEnough());
  // The start time is read from the test's own object after the change, so it shows whether a
  // second entry would restart the clock.
  const float entered = sit.startTime;
  StepSeconds(0.25f);
  animal->ChangeState(sit);
  EXPECT_EQ(entries, 1) << "the current state is not entered again";
  EXPECT_EQ(sit.startTime, entered);
  Time::SetTimeScale(0);
  // A quarter of a second had passed before the pause. If this second counted, the total would be
  // 1.25 s and well over the minimum of 0.5 s.
  StepSeconds(1);
  EXPECT_FALSE(sit.isTimeEnough()) << "the clock stops while paused";
  Time::SetTimeScale(1);
  StepSeconds(0.3f);
  // 0.25 s before the pause and 0.3 s after it make 0.55 s, just over the minimum.
  EXPECT_TRUE(sit.isTimeEnough());
  EXPECT_GT(loops, 0);
}

TEST_F(AnimalTest, AStateCrossFadesToOneOfItsAnimationsAndRepeatsIt) {
  const auto animal = Spawn(R"(Object { name = "Fox", CAnimal {},
    Object { name = "Model", Animator { controller = AnimatorController { states = {
      { name = "Idle", clip = AnimationClip { length = 0.5 } }, { name = "Run", clip = AnimationClip { length = 0.3 } },
    } } } } })")
                          ->GetComponent<CAnimal>();
  animal->Init();
  // The animator sits on the child "Model", and Init has to find it there before a state can play
  // anything.
  ASSERT_TRUE(animal->animator);
  CAnimalState run("Run", {}, {});
  animal->ChangeState(run);
  Step(12);
  EXPECT_TRUE(animal->animator->GetCurrentAnimatorStateInfo().IsName("Run"));
  // A state without animation names leaves the animator alone, so the run started before goes on.
  CAnimalState quiet(std::vector<std::string>{}, {}, {});
  animal->ChangeState(quiet);
  Step(30);
  EXPECT_TRUE(animal->animator->GetCurrentAnimatorStateInfo().IsName("Run")) << "no names, no request";
}

TEST_F(AnimalTest, DecorativeAnimalsStartAtTheirOwnPaceAndRepeatTheirStates) {
  const auto fox = Spawn(R"(Object { name = "Fox", RandomEnableAni {},
    Object { name = "Model", Animator { controller = AnimatorController { states = {
      { name = "Sit", clip = AnimationClip { length = 0.5 }, next = "Nap", fade = 0, behaviours = { CSMRandomState {} } },
      { name = "Nap", clip = AnimationClip { length = 0.5 } },
    } } } } })");
  const auto animator = fox->GetComponentInChildren<Animator>();
  StepSeconds(0.6f);
  EXPECT_GE(animator->speed, 0.8f);
  EXPECT_LE(animator->speed, 1.2f);
  StepSeconds(1);
  // Even at the slowest speed of 0.8 the last second plays 0.8 s of clip, more than the 0.5 s of
  // Sit. Sit has therefore ended at least once, and without its behaviour the animator would now
  // stay in Nap.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Sit")) << "leaving Sit plays it again";
}

// A leader, a follower a little behind it, and a deer, on no navigation mesh: the logic alone.
class HuntTest : public AnimalTest {
 protected:
  // The order matters: AddFollower uses the battle controller's instance and the leader, so both
  // must exist first. The lists of prey are filled last, when the deer is there.
  HuntTest() {
    Spawn(R"(Object { name = "Controller", CBattleCtrl {} })");
    leader = Spawn(R"(Object { name = "Wolf", CWolf {}, NavMeshAgent {} })")->GetComponent<CWolf>();
    follower = AddFollower({0, 0, -3}, "Wolf2");
    deer = Spawn(R"(Object { name = "Deer", position = { 0, 0, 30 }, CMonster {}, NavMeshAgent {} })")
               ->GetComponent<CMonster>();
    leader->Init();
    deer->Init();
    leader->monsters = follower->monsters = {deer};
  }

  // Uses one vector both as the world position and as the offset from the leader, so with the
  // leader at the origin a new follower stands exactly in its slot. It gets no prey here; a test
  // that adds a wolf fills its list itself.
  Ref<CWolf> AddFollower(const Vector3& at, const std::string& name) {
    const auto wolf =
        Spawn("Object { name = '" + name + "', CWolf {}, NavMeshAgent {} }")->GetComponent<CWolf>();
    wolf->transform().SetPosition(at);
    wolf->Init();
    wolf->SetHeader(leader);
    wolf->localPosFromHeader = at;
    CBattleCtrl::Instance()->allWolfs.push_back(wolf);
    return wolf;
  }

  Ref<CWolf> leader, follower;
  Ref<CMonster> deer;
};

TEST_F(HuntTest, AFollowerStaysWhileTheLeaderStandsAndFollowsOnceItsSlotMoves) {
  // The slot moves along to 5 - 3 = 2, while the follower still stands at -3.
  leader->transform().SetPosition({0, 0, 5});
  Step(60);
  EXPECT_TRUE(follower->IsIn(follower->idle)) << "the leader stands: so does the pack";
  leader->ChangeState(leader->run);
  Step(60);
  EXPECT_TRUE(follower->IsIn(follower->run)) << "5 from the slot, more than 2: it runs";
  EXPECT_TRUE(follower->isFollow);
  // The slot is the leader's position plus the offset, (0, 0, 5) + (0, 0, -3). There is no
  // navigation mesh, so the running leader has not moved from 5.
  EXPECT_THAT(follower->GetQueuePos(), IsNear(Vector3(0, 0, 2)));
}

TEST_F(HuntTest, TheSlotIsPulledTowardTheCentreOutsideThePlayRectangle) {
  follower->disWithHeader = 2;
  leader->transform().SetPosition({29, 0, 0});
  // The plain slot is (29, 0, -3), and the distance of 2 is added along z, giving -1.
  EXPECT_THAT(follower->GetQueuePos(), IsNear(Vector3(29, 0, -1))) << "inside: pushed forward";
  leader->transform().SetPosition({40, 0, 0});
  // Here the plain slot is (40, 0, -3), and the 2 are taken from x, toward the centre, while z
  // stays.
  EXPECT_THAT(follower->GetQueuePos(), IsNear(Vector3(38, 0, -3))) << "outside: pulled toward the origin";
}

TEST_F(HuntTest, PreyIsTakenUnderTenAndDroppedBeyondTwenty) {
  // The distance of 10 has to come first, while there is no prey yet: a deer already hunted would
  // be kept at 10, as the limit for dropping it is 20.
  for (const auto& [distance, hunted] : std::vector<std::pair<float, bool>>{{10, false}, {9.9f, true}}) {
    deer->transform().SetPosition({0, 0, distance});
    Step();
    EXPECT_EQ(!leader->curMonster.empty(), hunted) << distance;
  }
  deer->transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_EQ(leader->curMonster.size(), 1u) << "at exactly 20 it stays prey";
  deer->transform().SetPosition({0, 0, 20.1f});
  Step();
  EXPECT_TRUE(leader->curMonster.empty());
  // The link is undone on both sides, the wolf's prey and the deer's list of hunters.
  EXPECT_TRUE(deer->hunter.empty());
}

TEST_F(HuntTest, OnlyTheFirstFollowerInReachKillsAndTheLeaderNever) {
  const auto second = AddFollower({0.5f, 0, 0}, "Wolf3");
  second->monsters = {deer};
  follower->transform().SetPosition({0, 0, 0.3f});
  deer->transform().SetPosition({0, 0, 0.5f});
  leader->transform().SetPosition({0, 0, 0.2f});
  // All three wolves are within one unit of the deer: the follower at 0.2, the leader at 0.3 and
  // the second follower at about 0.71.
  Step(2);
  EXPECT_TRUE(deer->isAttack);
  // Adds the two results as 0 or 1, since it does not matter which follower was first as long as
  // the other holds back.
  const int attacking = follower->IsIn(follower->attack) + second->IsIn(second->attack);
  EXPECT_EQ(attacking, 1);
  EXPECT_FALSE(leader->IsIn(leader->attack));
  // Read after the attack has begun but before the bite, so the one food for the kill falls
  // between this line and the check.
  const int food = GameManager::ResCount();
  StepSeconds(0.5f);
  EXPECT_TRUE(deer->IsIn(deer->death));
  EXPECT_EQ(GameManager::ResCount(), food + 1);
  // The deer died at some point in the last half second, so at most 9.5 s have passed since and
  // the ten seconds are not over.
  StepSeconds(9);
  EXPECT_TRUE(deer->IsIn(deer->death)) << "it lies where it fell";
  deer->transform().SetPosition({0, 0, 30});  // Out of the followers' reach when it comes back.
  StepSeconds(1);
  EXPECT_FALSE(deer->IsIn(deer->death)) << "back ten seconds later";
  EXPECT_FALSE(deer->isAttack);
}

TEST_F(HuntTest, AKillCutShortFreesTheDeerAndADeadWolfLeavesTheHunt) {
  Preferences::SetInt("wolfcount", 2);  // The stored pack is the leader and its follower.
  // Half a unit from the follower at -3, close enough for it to attack.
  deer->transform().SetPosition({0, 0, -2.5f});
  Step(2);
  ASSERT_TRUE(follower->IsIn(follower->attack));
  follower->ChangeState(follower->idle);  // Called away before the bite, as the deer runs off.
  deer->transform().SetPosition({0, 0, 5});
  Step();
  // An attack that ends without its bite must release the deer; otherwise the mark would keep
  // other wolves from taking it.
  EXPECT_FALSE(deer->isAttack);
  EXPECT_FALSE(deer->IsIn(deer->death));
  const int pack = GameManager::WolfCount();
  follower->SetCurrentHP(-5);
  // Health stops at zero, even when the damage goes beyond it.
  EXPECT_EQ(follower->HP, 0);
  // The death is carried out in the steps: the object goes, the stored count drops by one and the
  // deer's list loses the wolf.
  Step(2);
  EXPECT_FALSE(follower);
  EXPECT_EQ(GameManager::WolfCount(), pack - 1);
  // The list must hold no empty reference either, as the number alone would not show a dead wolf
  // left behind in place of the leader.
  for (const auto& wolf : deer->hunter) EXPECT_NE(wolf.get(), nullptr);
  EXPECT_EQ(deer->hunter.size(), 1u) << "the leader alone";
}

TEST_F(HuntTest, AfterTheLeadersDeathTheFollowersStillKnowTheyFollow) {
  leader->SetCurrentHP(0);
  Step(2);
  EXPECT_EQ(TakeErrors("loading_scene"), 1) << "the way back to the den";
  EXPECT_FALSE(leader);
  // A follower must not take itself for the leader just because the one it followed no longer
  // exists.
  EXPECT_FALSE(follower->IsLeader());
  // Drops the fixture's own reference, so the steps that follow run with the follower's leader
  // gone.
  leader = nullptr;
  Step(30);
  EXPECT_TRUE(follower->IsIn(follower->idle));
}

TEST_F(HuntTest, TheBearEngagesAtEightHoldsToTenAndItsBoxesCloseWithTheirAttacks) {
  const auto bear = Spawn(R"(Object { name = "Bear", position = { 0, 0, 8 },
    CBear { atkTris = { "Bear/A", "Bear/B", "Bear/C" } },
    Object { name = "A", active = false }, Object { name = "B", active = false }, Object { name = "C", active = false },
  })")
                        ->GetComponent<CBear>();
  // The bear is wired up by hand: it measures its distance to this leader, and the wolves learn of
  // it through the battle controller.
  bear->header = leader;
  CBattleCtrl::Instance()->bear = bear;
  Step();
  EXPECT_TRUE(bear->isFight);
  EXPECT_TRUE(bear->IsIn(bear->attackReady));
  EXPECT_TRUE(follower->IsIn(follower->attackIdle)) << "no attack points: it waits";
  // The bear stands at z = 8, so a leader at -2 is exactly 10 away, and one at -2.5 is 10.5 away.
  // The fight begins at a shorter distance than the one that ends it.
  leader->transform().SetPosition({0, 0, -2});
  Step();
  EXPECT_TRUE(bear->isFight) << "exactly 10 keeps the fight on";
  // The second attack belongs to the second box, index 1, which is expected to be open 2.25 s into
  // the attack.
  bear->ChangeState(bear->attack2);
  StepSeconds(2.25f);
  EXPECT_TRUE(bear->atkTris[1]->activeSelf());
  leader->transform().SetPosition({0, 0, -2.5f});
  Step();
  EXPECT_FALSE(bear->isFight);
  EXPECT_FALSE(bear->atkTris[1]->activeSelf()) << "leaving an attack closes its box";
  EXPECT_TRUE(follower->IsIn(follower->idle));
}

TEST_F(HuntTest, TheBearDiesAfterAHundredBitesAndPaysTwentyFood) {
  // At a distance of 30 the bear stays out of the fight, so its health changes only through the
  // bites below.
  const auto bear =
      Spawn(R"(Object { name = "Bear", position = { 0, 0, 30 }, CBear {} })")->GetComponent<CBear>();
  bear->header = leader;
  Step();
  // After 99 bites the bear has one bite's worth of health left and must still be alive.
  for (int bite = 0; bite < 99; ++bite) bear->SetCurrentHP(bear->HP - follower->atk);
  Step();
  EXPECT_TRUE(bear->isAlive);
  bear->SetCurrentHP(bear->HP - follower->atk);
  // Setting the health only stores it; the death and its reward come with the next step, so the
  // food read here is still the old amount.
  const int food = GameManager::ResCount();
  Step();
  EXPECT_FALSE(bear->isAlive);
  EXPECT_EQ(GameManager::ResCount(), food + 20);
  // The body stays for a while and is gone after about five seconds.
  StepSeconds(5.1f);
  EXPECT_FALSE(bear);
}

TEST_F(AnimalTest, TheSpawnerSharesTheDeerAmongItsPointsAndCountZeroSpawnsNone) {
  const auto spawner = Spawn(R"(Object { name = "Spawner",
    MonsterSpawn { count = 10, size = 1, y = 0, parent = "Spawner/Herd", monsters = { "Spawner/Deer" },
                   spawnPoints = { "Spawner/A", "Spawner/B" } },
    Object { name = "Herd" }, Object { name = "A", position = { -50, 0, 0 } }, Object { name = "B", position = { 50, 0, 0 } },
    Object { name = "Deer", active = false, CMonster {}, NavMeshAgent {} },
  })")
                           ->GetComponent<MonsterSpawn>();
  std::string sides;
  // The points lie at x = -50 and x = 50 and the square around each is small, so the sign of x
  // tells which point a deer belongs to. The string also records the order: four at the first
  // point, then six at the second.
  for (const auto& deer : spawner->Init()) sides += deer->transform().position().x < 0 ? '0' : '1';
  EXPECT_EQ(sides, "0000111111");
  spawner->count = 0;
  EXPECT_TRUE(spawner->Init().empty());
}

// A deer comes in, and comes back, where no wolf sees, hunts or bites it at once; a square with no such
// place still gives a point of its own.
TEST_F(AnimalTest, TheSpawnerPlacesTheDeerClearOfTheWolves) {
  const auto spawner = Spawn(R"(Object { name = "Spawner",
    MonsterSpawn { count = 40, size = 20, space = 0, y = 0, parent = "Spawner/Herd", monsters = { "Spawner/Deer" } },
    Object { name = "Herd" }, Object { name = "Deer", active = false, CMonster {}, NavMeshAgent {} },
  })")
                           ->GetComponent<MonsterSpawn>();
  // The wolves are spawned before the first call of Init, so they are in the scene when the deer's
  // positions are drawn.
  const auto leader = Spawn(R"(Object { name = "Wolf", tag = "Player", position = { 4, 0, 4 } })");
  const auto follower = Spawn(R"(Object { name = "Follower", tag = "Player", position = {
    -10, 0, -8 }
})");
  // Compares x and z alone, so a difference in height cannot make a place count as clear.
  const auto clearOfThePack = [&](const Vector3& at) {
    for (const auto& wolf : {leader, follower}) {
      const Vector3 from = wolf->transform().position();
      if (glm::distance(Vector2(at.x, at.z), Vector2(from.x, from.z)) < MonsterSpawn::kClearOfWolves)
        return false;
    }
    return true;
  };
  for (const auto& deer : spawner->Init()) EXPECT_PRED1(clearOfThePack, deer->transform().position());
  // Positions are random, so many draws are needed to make a place too close to a wolf likely to
  // show.
  for (int draw = 0; draw < 200; ++draw) EXPECT_PRED1(clearOfThePack, spawner->GetPos(true));

  // The corners of this square are about 4.24 from its centre, where the leader now stands, so the
  // search cannot succeed and must end with some point.
  spawner->size = 3;  // All of it within a wolf's reach.
  leader->transform().SetPosition(Vector3(0));
  const Vector3 at = spawner->GetPos(true);
  // The larger of the two distances along the axes tests for the square itself; a corner point is
  // allowed although it lies farther than 3 from the centre.
  EXPECT_LE(std::max(std::abs(at.x), std::abs(at.z)), 3.0f);
}

TEST_F(AnimalTest, APatrolTargetStaysInsideTheSquareEvenFromFarOut) {
  const auto deer =
      Spawn(R"(Object { name = "Deer", CMonsterSneak {}, NavMeshAgent {} })")->GetComponent<CMonsterSneak>();
  // The centre, a spot just inside a corner and one far outside. From the last, a target chosen
  // merely near the deer would lie outside, so it has to be brought back within 45 on both axes.
  for (const Vector3& from : {Vector3(0), Vector3(44, 0, -44), Vector3(200, 0, 90)}) {
    deer->transform().SetPosition(from);
    for (int draw = 0; draw < 50; ++draw) {
      const Vector3 p = deer->GetPatrolPos();
      EXPECT_LT(std::abs(p.x), 45.0f);
      EXPECT_LT(std::abs(p.z), 45.0f);
    }
  }
}

}  // namespace
}  // namespace wolf::test
