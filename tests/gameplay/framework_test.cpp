/*
 * Exercises the shared services of the gameplay: the event bus, both kinds of component singleton,
 * the object pool, scene loading, and what scripts can see of gameplay types. The three components
 * declared first are fixtures, registered so that the engine and scene content can make them.
 * Loads of scenes and prefabs finish only as frames are stepped, so callbacks and scene changes
 * are checked after Step.
 */
#include "engine/assets/scene_manager.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_info.h"
#include "engine/ui/image.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/framework/event_center.h"
#include "gameplay/framework/mono_mgr.h"
#include "gameplay/framework/pool_mgr.h"
#include "gameplay/framework/scene_extension.h"
#include "gameplay/framework/scene_mgr.h"
#include "support/engine_test.h"

namespace wolf::test {

// Instance() gives a reference and makes the component when there is none, on the host object it
// shares with MonoMgr.
struct HudMgr : SingletonMono<HudMgr> {
  static void Describe(TypeBuilder<HudMgr, Component>&) {}
};

// Instance() makes nothing: it gives an empty Ref until a scene brings the component, and a
// destroyed one after that scene goes.
struct LevelCtrl : MonoSingleton<LevelCtrl> {
  static void Describe(TypeBuilder<LevelCtrl, Component>&) {}
};

// Writes down what it hears, "a" for a plain call and the digits for a number, so one string shows
// both how often and in which form it was called.
struct BusListener : Component {
  static void Describe(TypeBuilder<BusListener, Component>&) {}
  void Hear() { heard += "a"; }
  void HearNumber(int number) { heard += std::to_string(number); }
  std::string heard;
};

namespace {

const RegisterTypes<HudMgr, LevelCtrl, BusListener> kTypes;

using FrameworkTest = EngineTest;

TEST_F(FrameworkTest, TheBusCallsListenersInOrderWithDuplicates) {
  auto& bus = EventCenter::Instance();
  const auto first = SceneObject::Create()->AddComponent<BusListener>();
  const auto second = SceneObject::Create()->AddComponent<BusListener>();
  bus.AddEventListener("繁衍", &*first, &BusListener::Hear);
  bus.AddEventListener("繁衍", &*second, &BusListener::Hear);
  // Registering the same listener again adds a second call, hence "aa" for one trigger.
  bus.AddEventListener("繁衍", &*first, &BusListener::Hear);
  bus.EventTrigger("繁衍");
  EXPECT_EQ(first->heard + "|" + second->heard, "aa|a");

  // Takes away one of the two registrations, so each listener hears the next trigger once.
  // Removing from an event nobody listens to does nothing.
  bus.RemoveEventListener("繁衍", &*first, &BusListener::Hear);
  bus.RemoveEventListener("nobody", &*first, &BusListener::Hear);
  bus.EventTrigger("繁衍");
  EXPECT_EQ(first->heard + "|" + second->heard, "aaa|aa");

  // A destroyed listener is skipped, and one argument goes to every listener of that form.
  DestroyImmediate(&second->object());
  bus.EventTrigger("繁衍");
  bus.AddEventListener("进度", &*first, &BusListener::HearNumber);
  bus.EventTrigger("进度", 7);
  // Three calls from before, one from the trigger after the other listener's destruction, then the
  // number 7.
  EXPECT_EQ(first->heard, "aaaa7");
  // The event's listeners take an int, so triggering it without an argument is an error and not a
  // silent miss.
  EXPECT_THROW(bus.EventTrigger("进度"), Error);
}

TEST_F(FrameworkTest, AListenerMayLeaveWhileTheEventRuns) {
  static int calls = 0;
  auto& bus = EventCenter::Instance();
  const Action<> leave = [] {
    ++calls;
    // Empties the bus in the middle of the trigger. The second listener must still be called, so
    // the running trigger cannot depend on the entry that Clear removes.
    EventCenter::Instance().Clear();
  };
  bus.AddEventListener("刷新肉", leave);
  bus.AddEventListener("刷新肉", leave);
  bus.EventTrigger("刷新肉");
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(bus.eventDic.empty());
}

TEST_F(FrameworkTest, ComponentSingletonsShareOneHostThatSurvivesSceneLoads) {
  UseContent({{"resources/den.lua", "return Scene { Object { name = 'Rock' } }"},
              {"resources/hunt.lua", "return Scene { Object { LevelCtrl {} } }"}});
  EXPECT_FALSE(LevelCtrl::Instance());
  HudMgr& hud = HudMgr::Instance();
  EXPECT_EQ(&hud.object(), &MonoMgr::Instance().object());
  EXPECT_EQ(hud.object().name(), "SingletonMono");

  SceneManager::LoadScene("hunt");
  Step(2);
  EXPECT_EQ(&HudMgr::Instance(), &hud);
  ASSERT_TRUE(LevelCtrl::Instance());

  SceneManager::LoadScene("den");
  Step(2);
  // The Ref tells a destroyed controller from one that never existed, which the first check of
  // this test saw.
  EXPECT_TRUE(LevelCtrl::Instance().isDestroyed());
  // With the host gone, the next Instance() must build a new one; the reference hud is not used
  // from here on.
  DestroyImmediate(&hud.object());
  EXPECT_TRUE(HudMgr::Instance().object().isAlive());
}

TEST_F(FrameworkTest, ThePoolHandsOutParkedObjectsOrNewCopies) {
  UseContent({{"resources/Prefabs/DamageTxt.lua", "return Object { Object { name = 'Label' } }"},
              {"resources/den.lua", "return Scene {}"}});
  auto& pool = PoolMgr::Instance();
  std::vector<Ref<SceneObject>> received;
  const auto receive = [&](Ref<SceneObject> object) { received.push_back(object); };

  // A prefab that cannot be found never calls back, so only the second request shows up in
  // received.
  pool.GetObj("Prefabs/Missing", receive);
  pool.GetObj("Prefabs/DamageTxt", receive);
  EXPECT_TRUE(received.empty());
  Step(2);
  ASSERT_EQ(received.size(), 1);
  const Ref<SceneObject> made = received[0];
  // A new copy is named after its pool key, which is why callers can hand it back under its own
  // name.
  EXPECT_EQ(made->name(), "Prefabs/DamageTxt");
  EXPECT_TRUE(made->activeInHierarchy());

  // A place other than the origin, to show below that the pool does not reset it: whoever takes an
  // object must place it anew.
  made->transform().SetPosition({3, 0, 0});
  pool.PushObj(made->name(), *made);
  const Ref<SceneObject> root = SceneObject::Find("ObjPool");
  ASSERT_TRUE(root);
  EXPECT_EQ(made->transform().parent()->object().name(), "Prefabs/DamageTxt");
  EXPECT_FALSE(made->activeSelf());

  SceneManager::LoadScene("den");
  Step(2);
  EXPECT_TRUE(made) << "parked objects survive scene loads";

  pool.GetObj("Prefabs/DamageTxt", receive);
  ASSERT_EQ(received.size(), 2) << "a parked object is handed out at once";
  EXPECT_EQ(received[1], made);
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(made->transform().parent(), nullptr);
  EXPECT_THAT(made->transform().position(), IsNear(Vector3(3, 0, 0)));

  // Parked twice, it is still parked once: two takes never share one object.
  pool.PushObj(made->name(), *made);
  pool.PushObj(made->name(), *made);
  // An object already parked is refused under another key too, and that key gets no entry.
  pool.PushObj("Prefabs/Other", *made);
  EXPECT_EQ(pool.pool1Dic.at("Prefabs/DamageTxt").poolList.size(), 1u);
  EXPECT_FALSE(pool.pool1Dic.contains("Prefabs/Other"));
  // The first take empties the list and calls back at once; the second has to load a copy, which
  // arrives only after the steps.
  pool.GetObj("Prefabs/DamageTxt", receive);
  pool.GetObj("Prefabs/DamageTxt", receive);
  EXPECT_EQ(received[2], made);
  EXPECT_TRUE(pool.pool1Dic.at("Prefabs/DamageTxt").poolList.empty());
  Step(2);
  ASSERT_EQ(received.size(), 4u);
  EXPECT_NE(received[3], made) << "the second take is a new copy";

  // Clear takes the pool's root with it. Objects handed out have no parent there, so they outlive
  // it.
  pool.Clear();
  Step();
  EXPECT_FALSE(root);
  EXPECT_TRUE(made) << "an object that was taken out is no longer the pool's";
}

TEST_F(FrameworkTest, SetAlphaKeepsTheColourAndReturnsTheGraphic) {
  const auto image = SceneObject::Create("Tint")->AddComponent<Image>();
  image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  Graphic& same = SceneExtension::SetAlpha(*image, 0.25f);
  // The same address shows that the graphic itself was changed and returned, not a copy.
  EXPECT_EQ(&same, image.get());
  EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
  EXPECT_EQ(SceneExtension::SetAlpha(*image, 1).color(), Color(0.2f, 0.4f, 0.6f, 1));
}

// The gameplay is entered only by the engine: no script finds its classes, and one of its objects that
// reaches a script shows as a plain component.
TEST_F(FrameworkTest, ScriptsSeeNothingOfTheGameplay) {
  for (const char* name :
       {"CWolf", "CBattleCtrl", "LevelChoosePanel", "JoyStick", "CBear", "CAnimal", "MonsterSpawn",
        "StartSceneWolfCtrl", "CSneakCtrl", "HideOnBush", "UIMgr", "AudioMgr", "AudioAction", "MonoMgr",
        "DamageTxt", "UILayer", "AudioType", "ClearSight"}) {
    const TypeInfo* type = FindType(name);
    // Content such as the CWolf spawned below must still find the type by name; only scripts are
    // kept from it.
    ASSERT_TRUE(type) << name << " is still known to content";
    EXPECT_FALSE(type->isScriptVisible) << name;
    // rawget looks past metatables, so a fallback lookup cannot answer in place of the table
    // itself.
    EXPECT_TRUE(
        Lua(fmt::format("return rawget(_G, '{0}') == nil and rawget(Engine, '{0}') == nil", name)).As<bool>())
        << name;
  }
  const auto wolf = Spawn("Object { name = 'Wolf', CWolf {} }")->GetComponent<CWolf>();
  SetGlobal("wolf", wolf.get());
  EXPECT_EQ(Lua("return getmetatable(wolf)").As<std::string>(), "Component");
  EXPECT_EQ(Lua("return wolf.sceneObject.name").As<std::string>(), "Wolf");
  EXPECT_THAT(LuaError("return wolf.HP"), testing::HasSubstr("HP"));
  EXPECT_THAT(LuaError("wolf:SetCurrentHP(0)"), testing::HasSubstr("SetCurrentHP"));
  // Full health proves that the refused call changed nothing.
  EXPECT_EQ(wolf->HP, CWolf::MaxHP);
}

TEST_F(FrameworkTest, AnAsynchronousSceneLoadWaitsForItsListener) {
  UseContent({{"project.lua", "return { scenes = { 'boot', 'den' } }"},
              {"resources/den.lua", "return Scene { Object { name = 'Rock' } }"}});
  // Static, so that the listener's lambda can use both without capturing them.
  static int reports = 0;
  static Ref<AsyncOperation> pending;
  EventCenter::Instance().AddEventListener<Ref<AsyncOperation>>(
      SceneMgr::kProgressEvent, Action<Ref<AsyncOperation>>([](Ref<AsyncOperation> load) {
        ++reports;
        pending = load;
      }));
  bool done = false;
  // Scene 1 is "den", as the project's list counts from 0.
  SceneMgr::Instance().LoadSceneAsync(1, [&] { done = true; });
  Step(5);
  EXPECT_FALSE(done);
  // Each of the five frames reports at least once while the load is held back.
  EXPECT_GE(reports, 5);
  EXPECT_FALSE(SceneObject::Find("Rock"));

  // The listener decides when the scene may start; until this is set, neither the callback nor the
  // Rock comes.
  pending->allowSceneActivation = true;
  ASSERT_TRUE(StepUntil([&] { return done; }, 5));
  EXPECT_TRUE(SceneObject::Find("Rock"));
}

}  // namespace
}  // namespace wolf::test
