/*
 * Runs the game's panels and GameManager against small Lua templates held in memory, and checks
 * what ends up on labels, images, preferences and the analytics log. Each test fetches panels
 * through UIMgr, drives them by calling button handlers or panel methods, and then steps frames or
 * seconds until loads, fades and timers have run. Pack size, food and progress go through
 * GameManager and Preferences, so a value set in one place is read back through another. Tests
 * that load scenes call GameManager::Init first, and those that provoke expected errors collect
 * them with TakeErrors at their end.
 */
#include <limits>

#include "engine/assets/scene_manager.h"
#include "engine/base/files.h"
#include "engine/host/preferences.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/animals/wolf.h"
#include "gameplay/flow/game_manager.h"
#include "gameplay/framework/pool_mgr.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/start_panels.h"
#include "platform/sdk/orvik_sdk_game_analytics.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// Panel templates with the children that the panels look for, and nothing to look at.
constexpr std::string_view kContentLib = R"(
  function Rect(t) t[#t + 1] = RectTransform { anchorMin = {0, 0}, anchorMax = {1, 1} } return Object(t) end
  function Label(name) return Rect { name = name, Text {} } end
  function Press(name, ...) return Rect { name = name, Image {}, Button {}, ... } end
)";

// Rect appends a full-stretch RectTransform to the table it is given, so one table can carry a
// name, components and children. A Press with children of its own needs parentheses, as in
// Press('matingBtn', Label 'meatTxt'), since Lua allows the bare form for a single string only.
FileTree PanelContent() {
  // Each body has to be one Lua expression, because it is placed straight after "return". The
  // require comes first since Rect, Label and Press are globals that lib/ui.lua defines.
  const auto panel = [](std::string_view body) { return fmt::format("require 'ui'\nreturn {}", body); };
  // Child names are a contract with the panels: renaming one here breaks the lookup behind a field
  // such as meatTxt or startBtn2. HPPanel instead names its two bar templates by path, and their
  // parent Bars is inactive, so the templates themselves stay out of sight. The scenes are empty,
  // so a panel found after a load was put up by code.
  return {
      {"lib/ui.lua", std::string(kContentLib)},
      {"resources/UI/UICanvas.lua",
       panel("Rect { Canvas {}, Rect { name = 'BottomLayer' }, Rect { name = 'MiddleLayer' }, "
             "Rect { name = 'TopLayer' }, Rect { name = 'SystemLayer' } }")},
      {"resources/UI/ResInfoPanel.lua", panel("Rect { ResInfoPanel {}, Rect { name = 'ResTxt', Text {}, Rect "
                                              "{ name = 'Target' } }, Label 'WolfTxt', "
                                              "Rect { name = 'MeatAniTrans' } }")},
      {"resources/UI/MatingFightPanel.lua",
       panel("Rect { MatingFightPanel {}, Rect { name = 'content', Press('matingBtn', Label 'meatTxt'), "
             "Press 'fightBtn', Rect { name = 'GuideTrans' } } }")},
      {"resources/UI/LevelChoosePanel.lua",
       panel("Rect { LevelChoosePanel {}, Rect { name = 'content', Press 'closeBtn', Rect { name = "
             "'GuideTrans' }, "
             "Rect { name = 'levels', Rect { name = 'level1', Press 'startBtn1', Rect { name = 'lockTran1' } "
             "}, "
             "Rect { name = 'level1 (1)', Press 'startBtn2', Rect { name = 'lockTran2' } }, "
             "Rect { name = 'level1 (2)', Press 'startBtn3', Rect { name = 'lockTran3' } } } } }")},
      {"resources/UI/TipInfoPanel.lua",
       panel("Rect { TipInfoPanel {}, Rect { name = 'BGTrans', CanvasGroup {}, "
             "Rect { name = 'BGImg', Image {}, Label 'Txt' } } }")},
      {"resources/UI/MenuPanel.lua",
       panel("Rect { MenuPanel {}, Press 'PauseBtn', Rect { name = 'MenuTrans', Press 'ContinueBtn', "
             "Press 'ReturnBtn' } }")},
      {"resources/UI/BearHPPanel.lua",
       panel("Rect { BearHPPanel {}, Rect { name = 'HPTrans', Label 'CountTxt', Rect { name = 'HPBGTrans', "
             "Rect { name = 'RedImg', Image {} }, Rect { name = 'PurpleImg', Image {} } } } }")},
      {"resources/UI/LoadingScenePanel.lua", panel("Rect { LoadingScenePanel {} }")},
      {"resources/UI/JoystickPanel.lua", panel("Rect { JoystickPanel {}, Label 'totalTxt', Rect { name = "
                                               "'JoystickTrans', Image {}, JoyStick {} } }")},
      {"resources/UI/DamageTextPanel.lua",
       panel("Rect { DamageTextPanel {}, Rect { name = 'ContentTrans' } }")},
      {"resources/Prefabs/DamageTxt.lua", panel("Rect { Text {}, DamageTxt {} }")},
      {"resources/UI/ScreenEffectPanel.lua",
       panel("Rect { ScreenEffectPanel {}, Rect { name = 'bgImg', Image {}, CanvasGroup {} } }")},
      {"resources/UI/TaskCompletePanel.lua",
       panel("Rect { TaskCompletePanel {}, Rect { name = 'BG', Press 'ReturnBtn' } }")},
      {"resources/UI/HPPanel.lua",
       panel("Rect { HPPanel { wolf = 'Bars/Follower', header = 'Bars/Leader' }, Rect { name = 'HPTrans' }, "
             "Rect { name = 'Bars', active = false, Rect { name = 'Follower', Rect { name = 'Fill', Image {} "
             "} }, "
             "Rect { name = 'Leader', Rect { name = 'Fill', Image {} } } } }")},
      {"resources/start_scene.lua", "return Scene {}"},
      {"resources/forest_scene.lua", "return Scene {}"},
      {"resources/den.lua", "return Scene {}"},
  };
}

// Gives each test the panel templates and a started analytics SDK, whose output can be read back
// as text.
class PanelsTest : public EngineTest {
 protected:
  PanelsTest() {
    UseContent(PanelContent());
    OrvikSDK_GameAnalytics::instance().Init(nullptr);
  }

  // The analytics commands sent so far.
  std::string Commands() const {
    const auto file = temp / "save" / "analytics.jsonl";
    // No file means that nothing was sent, which reads as an empty string instead of failing in
    // ReadTextFile.
    if (!std::filesystem::exists(file)) return "";
    std::string commands;
    // Line ends become spaces, so the whole log is one line for substring searches and for failure
    // messages.
    for (const char c : ReadTextFile(file)) commands += c == '\n' ? ' ' : c;
    return commands;
  }
  // Calls the handler directly, without pointer input or a hit test, so a button's visibility
  // plays no part in a click here.
  static void Click(const Ref<Button>& button) { button->onClick(); }
};

// Breeding costs three food per wolf already in the pack: 3 for the single wolf of a first run, 12
// for four, 15 for five. The limit of 15 wolves and the price are tested one at a time.
TEST_F(PanelsTest, BreedingNeedsRoomAndFood) {
  auto& ui = UIMgr::Instance();
  const auto mating = ui.GetUI<MatingFightPanel>(true, UILayer::Bottom);
  EXPECT_EQ(mating->meatTxt->text(), ":3") << "a first run breeds for 3";

  const auto toast = [&] { return ui.GetUI<TipInfoPanel>(false, UILayer::Top)->Txt->text(); };
  GameManager::SetWolfCount(15);
  // 1000 food covers the 45 that a pack of 15 would pay, so only the limit can refuse this click.
  GameManager::SetResCount(1000);
  Click(mating->matingBtn);
  EXPECT_EQ(toast(), "Reach Population Limit!");
  EXPECT_EQ(GameManager::WolfCount(), 15);

  GameManager::SetWolfCount(4);
  // One short of the 4 * 3 = 12 needed. The next try has exactly 12, which is enough and leaves 0.
  GameManager::SetResCount(11);
  Click(mating->matingBtn);
  EXPECT_EQ(toast(), "Not Enough Food!");
  GameManager::SetResCount(12);
  Click(mating->matingBtn);
  EXPECT_EQ(GameManager::ResCount(), 0);
  EXPECT_EQ(GameManager::WolfCount(), 5);
  EXPECT_EQ(mating->meatTxt->text(), ":15");
  EXPECT_EQ(ui.GetUI<ResInfoPanel>(false, UILayer::Middle)->WolfTxt->text(), "5/15");
  EXPECT_THAT(Commands(), testing::HasSubstr("GetWolf"));

  // A negative count is ignored, not raised to the minimum: the pack stays at 5 and does not drop
  // to 1.
  GameManager::SetWolfCount(-1);
  EXPECT_EQ(GameManager::WolfCount(), 5);
}

// Stored values beyond their ranges, as an edited or damaged preference file may hold them, are read
// within them: a pack of 1 to 15, food of 0 or more, progress of 0 to 2.
TEST_F(PanelsTest, StoredValuesAreReadWithinTheirRanges) {
  // The first three numbers are stored, the last three are what GameManager should read from them.
  struct Case {
    int wolves, food, process;
    int readWolves, readFood, readProcess;
  };
  for (const Case& c : {Case{1'000'000'000, std::numeric_limits<int>::max(), 7, 15, 999'999'999, 2},
                        Case{std::numeric_limits<int>::min(), -100, -3, 1, 0, 0}, Case{0, 5, 1, 1, 5, 1}}) {
    // Written through Preferences and not through GameManager's setters, so it is the reading side
    // that has to bring the values into range.
    Preferences::SetInt("wolfcount", c.wolves);
    Preferences::SetInt("rescount", c.food);
    Preferences::SetInt("process", c.process);
    EXPECT_EQ(GameManager::WolfCount(), c.readWolves) << c.wolves;
    EXPECT_EQ(GameManager::ResCount(), c.readFood) << c.food;
    EXPECT_EQ(GameManager::GameProcess(), c.readProcess) << c.process;
  }

  // The den with a pack beyond its limit: the cost of the largest pack, and no breeding.
  Preferences::SetInt("wolfcount", 1'000'000'000);
  Preferences::SetInt("rescount", std::numeric_limits<int>::max());
  auto& ui = UIMgr::Instance();
  const auto mating = ui.GetUI<MatingFightPanel>(true, UILayer::Bottom);
  // The price follows the pack as read, 15 * 3 = 45. Three times the stored 1'000'000'000 would
  // not fit in a 32-bit int.
  EXPECT_EQ(mating->meatTxt->text(), ":45");
  Click(mating->matingBtn);
  EXPECT_EQ(ui.GetUI<TipInfoPanel>(false, UILayer::Top)->Txt->text(), "Reach Population Limit!");
  EXPECT_EQ(ui.GetUI<ResInfoPanel>(false, UILayer::Middle)->WolfTxt->text(), "15/15");
  // The most food that is kept, and a kill on top of it, still adds up.
  GameManager::SetResCount(GameManager::ResCount() + 1);
  // The sum is 1'000'000'000, which fits in an int and is cut back to the maximum. Had the read
  // returned the stored int maximum, adding 1 would have overflowed.
  EXPECT_EQ(GameManager::ResCount(), 999'999'999);
  Preferences::SetInt("process", 7);
  // The stored 7 reads as 2, the progress at which startBtn2 appears.
  const auto levels = ui.GetUI<LevelChoosePanel>(true, UILayer::Middle);
  EXPECT_TRUE(levels->startBtn2->object().activeSelf()) << "every level is open, and no more";
}

// Button numbers do not follow the order of unlocking: startBtn3 opens at progress 1, startBtn2
// only at 2. Setting the same progress twice stands for finishing a level again, which must not be
// logged again.
TEST_F(PanelsTest, ProgressOpensLevelsAndIsRecordedOnce) {
  GameManager::SetGameProcess(1);
  GameManager::SetGameProcess(1);
  EXPECT_EQ(GameManager::GameProcess(), 1);
  const auto levels = UIMgr::Instance().GetUI<LevelChoosePanel>(true, UILayer::Middle);
  EXPECT_TRUE(levels->startBtn1->object().activeSelf());
  EXPECT_TRUE(levels->startBtn3->object().activeSelf()) << "the desert";
  EXPECT_FALSE(levels->startBtn2->object().activeSelf());
  EXPECT_TRUE(levels->lockTran2->object().activeSelf()) << "the snow stays locked";

  GameManager::SetGameProcess(2);
  // 3 is past the last readable progress, so GameProcess stays at 2. That the last level was
  // finished is kept apart, as "record" = 1, and this is what the repeated call meets.
  GameManager::SetGameProcess(3);
  GameManager::SetGameProcess(3);
  EXPECT_EQ(GameManager::GameProcess(), 2);
  EXPECT_EQ(Preferences::GetInt("record"), 1);
  const std::string commands = Commands();
  // The first and the last occurrence are at the same position when the command was not sent a
  // second time.
  EXPECT_EQ(commands.find("levelRecord1"), commands.rfind("levelRecord1"));
  EXPECT_EQ(commands.find("levelRecord3"), commands.rfind("levelRecord3"));
  EXPECT_THAT(commands, testing::HasSubstr("levelRecord2"));
}

// Follows the start scene into the first level: curLevel goes from -1, which stands for no level,
// to 0, and the start scene's panel leaves panelDic as the menu enters it.
TEST_F(PanelsTest, SceneChangesPutUpTheirPanelsAndSetTheLevel) {
  GameManager::Init();
  auto& ui = UIMgr::Instance();
  SceneManager::LoadScene("start_scene");
  // A load is not finished when LoadScene returns; the frames let it complete and the panels go
  // up.
  Step(3);
  EXPECT_EQ(GameManager::curLevel, -1);
  EXPECT_TRUE(ui.panelDic.contains("MatingFightPanel"));
  EXPECT_FALSE(ui.panelDic.contains("MenuPanel"));

  SceneManager::LoadScene("forest_scene");
  Step(3);
  EXPECT_EQ(GameManager::curLevel, 0);
  EXPECT_EQ(GameManager::Target(), 5);
  EXPECT_FALSE(ui.panelDic.contains("MatingFightPanel"));
  const auto menu = ui.GetUI<MenuPanel>(false, UILayer::Top);
  ASSERT_TRUE(menu);
  Click(menu->PauseBtn);
  // Pausing works through the global time scale, so ContinueBtn has to put it back to 1 for scaled
  // time to run on.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(menu->MenuTrans->object().activeSelf());
  Click(menu->ContinueBtn);
  EXPECT_EQ(Time::timeScale(), 1);
  TakeErrors("GameAnalytics");  // The hook's "startGame" comes before the SDK in this test.
}

// 1000 health in 4 layers makes 250 each. At 900 the fourth layer holds 900 - 750 = 150, a fill of
// 0.6 and "x4"; at 700 the third holds 700 - 500 = 200, a fill of 0.8 and "x3". The two images
// swap places at each layer, so the colour behind shows what is left once the front one is empty.
TEST_F(PanelsTest, TheBearBarTakesTurnsBetweenItsColours) {
  const auto bar = UIMgr::Instance().GetUI<BearHPPanel>(true, UILayer::Bottom);
  bar->InitHP(1000, 1000, 4);
  const auto behind = [&] { return bar->HPBGTrans->GetChild(0).object().name(); };
  struct Case {
    float health;
    const char* count;
    const char* behind;
    float front;
  };
  // 750 is the edge between two layers and belongs to the upper one: still "x4", with a front fill
  // of 0. Coming after 400, it also shows that the bar can go back up.
  for (const Case& c : {Case{900, "x4", "RedImg", 0.6f}, Case{700, "x3", "PurpleImg", 0.8f},
                        Case{400, "x2", "RedImg", 0.6f}, Case{750, "x4", "RedImg", 0}}) {
    bar->UpdateHP(c.health);
    EXPECT_EQ(bar->CountTxt->text(), c.count) << c.health;
    EXPECT_EQ(behind(), c.behind) << c.health;
    const auto& front = std::string(c.behind) == "RedImg" ? bar->PurpleImg : bar->RedImg;
    EXPECT_NEAR(front->fillAmount(), c.front, 1e-4) << c.health;
  }
  // On the last layer, 200 / 250 = 0.8, there is no further layer to count or to show behind, so
  // the text is hidden and the purple image is empty.
  bar->UpdateHP(200);
  EXPECT_FALSE(bar->CountTxt->object().activeSelf());
  EXPECT_NEAR(bar->RedImg->fillAmount(), 0.8f, 1e-4);
  EXPECT_EQ(bar->PurpleImg->fillAmount(), 0);
  bar->UpdateHP(0);
  EXPECT_FALSE(bar->object().activeSelf());
}

TEST_F(PanelsTest, TheKillCounterCompletesTheLevelAtItsTargetAndAgainAtEachFurtherKill) {
  GameManager::Init();
  SceneManager::LoadScene("forest_scene");
  Step(3);
  auto& ui = UIMgr::Instance();
  const auto counter = ui.GetUI<JoystickPanel>(true, UILayer::Bottom);
  ASSERT_TRUE(counter->joy);
  EXPECT_EQ(counter->totalTxt->text(), "0/5");
  // Four kills, one below the target, must leave the progress untouched.
  for (int kill = 1; kill < 5; ++kill) counter->AddScore();
  EXPECT_EQ(counter->totalTxt->text(), "4/5");
  EXPECT_EQ(GameManager::GameProcess(), 0);
  counter->AddScore();
  EXPECT_EQ(counter->totalTxt->text(), "Complete");
  EXPECT_EQ(GameManager::GameProcess(), 1);
  // The completion panel comes about two seconds after the kill: absent at 1.9, present at 2.1.
  // The progress, in contrast, was raised at once.
  StepSeconds(1.9f);
  EXPECT_FALSE(ui.panelDic.contains("TaskCompletePanel"));
  StepSeconds(0.2f);
  const auto done = ui.GetUI<TaskCompletePanel>(false, UILayer::Middle);
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->object().activeInHierarchy());
  EXPECT_EQ(done->transform().parent(), ui.mid);

  // Hidden by hand, so that the active flag checked below can only come from the sixth kill.
  done->object().SetActive(false);
  counter->AddScore();
  EXPECT_EQ(counter->score, 6);
  EXPECT_EQ(counter->totalTxt->text(), "Complete");
  StepSeconds(2.1f);
  EXPECT_TRUE(done->object().activeSelf()) << "shown again";

  counter->ShowPanel();
  EXPECT_EQ(counter->totalTxt->text(), "0/5") << "a new visit counts from 0";

  // A scene outside the levels has no target to reach.
  SceneManager::LoadScene("den");
  Step(3);
  // Fetched anew after the scene change. Without a target the label is the bare count, "1" and not
  // "1/5", and no kill completes anything.
  const auto outside = ui.GetUI<JoystickPanel>(true, UILayer::Bottom);
  outside->AddScore();
  EXPECT_EQ(outside->totalTxt->text(), "1");
  StepSeconds(2.1f);
  EXPECT_FALSE(ui.panelDic.contains("TaskCompletePanel"));
  EXPECT_EQ(GameManager::GameProcess(), 1);
  // GetUI makes the panel when panelDic has none, as was just checked, so its button can be tried
  // without completing a level.
  Click(ui.GetUI<TaskCompletePanel>(false, UILayer::Middle)->ReturnBtn);
  EXPECT_EQ(GameManager::NextSceneId(), 1);
  TakeErrors("GameAnalytics");
  TakeErrors("there is no update manifest");  // The way back to the den, which this content lacks.
}

TEST_F(PanelsTest, AWolfHasAVisibleBarOnlyBetweenEmptyAndFullHealth) {
  const auto leader = Spawn("Object { name = 'Wolf', CWolf {} }")->GetComponent<CWolf>();
  const auto follower = Spawn("Object { name = 'Wolf2(Clone)', CWolf {} }")->GetComponent<CWolf>();
  const auto bars = UIMgr::Instance().GetUI<HPPanel>(false, UILayer::Bottom);
  struct Case {
    float health;
    bool shown;
    float fill;
  };
  // 100 is full health, so 99.5 gives a fill of 0.995 and must bring back the bar that 100 has
  // just hidden. 0 has to come last, because the wolves do not outlive the next frame.
  for (const Case& c :
       {Case{35, true, 0.35f}, Case{100, false, 0}, Case{99.5f, true, 0.995f}, Case{0, false, 0}}) {
    for (const auto& wolf : {leader, follower}) {
      wolf->HP = c.health + 1;  // Each setting of the health refreshes the bar.
      wolf->SetCurrentHP(c.health);
      const auto bar = bars->BarOf(*wolf);
      // A hidden bar still exists; only its active flag changes.
      ASSERT_TRUE(bar);
      EXPECT_EQ(bar->activeSelf(), c.shown) << c.health;
      if (c.shown) {
        EXPECT_NEAR(bar->transform().GetChild(0).object().GetComponent<Image>()->fillAmount(), c.fill, 1e-4);
      }
    }
  }
  EXPECT_EQ(bars->BarOf(*leader)->name(), "Leader(Clone)");
  EXPECT_EQ(bars->BarOf(*follower)->name(), "Follower(Clone)");
  // Still two after four rounds of updates: a wolf keeps its bar and does not get a new copy per
  // change.
  EXPECT_EQ(bars->HPTrans->childCount(), 2u) << "one bar per wolf";

  // At 0 both die in their next frame: the bars are forgotten, and stay hidden until the panel goes.
  Step();
  EXPECT_TRUE(bars->dic.empty());
  // A Ref tests false once its object is destroyed, so this checks the death itself.
  EXPECT_FALSE(leader);
  EXPECT_EQ(bars->HPTrans->childCount(), 2u);
  TakeErrors("there is no update manifest");  // The fallen leader's way back to the den.
}

TEST_F(PanelsTest, DamageNumbersComeFromThePoolAndGoBackToItAfterASecond) {
  Spawn("Object { name = 'Eye', tag = 'MainCamera', position = { 0, 0, -10 }, Camera {} }");
  auto& ui = UIMgr::Instance();
  const auto panel = ui.GetUI<DamageTextPanel>(true, UILayer::Bottom);
  // Finds only numbers on display, since parked ones are inactive; an empty result means that all
  // are back in the pool.
  const auto shown = [] {
    std::vector<Ref<DamageTxt>> active;
    for (const auto& number : SceneObject::FindAll<DamageTxt>()) active.push_back(number);
    return active;
  };
  // Both are asked for before a frame has run, so the second cannot reuse the object of the first.
  // The panel adds the minus sign: "12" is shown as "-12".
  panel->ShowDamage(Vector3(0), "12", Color(1, 0, 0, 1), 50);
  panel->ShowDamage(Vector3(1, 0, 0), "8", Color(1, 1, 1, 1), 30);
  Step(3);
  const auto first = shown();
  ASSERT_EQ(first.size(), 2u) << "two at once take two objects";
  const auto text = first.front()->object().GetComponent<Text>();
  // FindAll's order is not relied upon, so either number may come first.
  EXPECT_TRUE(text->text() == "-12" || text->text() == "-8");
  EXPECT_EQ(first.front()->transform().parent(), panel->ContentTrans);

  StepSeconds(1.1f);
  EXPECT_TRUE(shown().empty()) << "parked after a second";
  panel->ShowDamage(Vector3(0), "5", Color(1, 1, 1, 1), 30);
  panel->ShowDamage(Vector3(0), "6", Color(1, 1, 1, 1), 30);
  // No Step before this: parked objects are shown within the call, whereas new ones need frames to
  // arrive.
  auto again = shown();
  // Both lists are sorted by address, so the comparison is about which objects they hold and not
  // about their order.
  std::ranges::sort(again, {}, [](const auto& number) { return number.get(); });
  auto before = first;
  std::ranges::sort(before, {}, [](const auto& number) { return number.get(); });
  EXPECT_EQ(again, before) << "taken again at once, the same two";

  // A third has to be made; its panel goes, with the two on it, before it arrives: it goes straight to
  // the pool.
  panel->ShowDamage(Vector3(0), "7", Color(1, 1, 1, 1), 30);
  DestroyImmediate(&panel->object());
  Step(3);
  EXPECT_TRUE(shown().empty());
  // A reference and not a copy, so the size check after the wait sees the pool as it is then.
  const auto& parked = PoolMgr::Instance().pool1Dic.at(std::string(DamageTextPanel::kTemplate)).poolList;
  ASSERT_EQ(parked.size(), 1u);
  EXPECT_EQ(parked.front()->GetComponent<Text>()->text(), "") << "never shown";
  StepSeconds(1.1f);
  EXPECT_EQ(parked.size(), 1u) << "parked once, though its second has run out since";
}

TEST_F(PanelsTest, TheBushTintFadesInAndOutAndAnotherBushEndsTheFadeOut) {
  auto& ui = UIMgr::Instance();
  const auto tint = ui.GetUI<ScreenEffectPanel>(true, UILayer::Bottom);
  EXPECT_EQ(tint->cg->alpha(), 0);
  // About half of the fade-in, hence an alpha near the middle; the wide bounds leave room for
  // frame steps.
  StepSeconds(0.15f);
  const float reached = tint->cg->alpha();
  EXPECT_GT(reached, 0.3f);
  EXPECT_LT(reached, 0.7f);
  ui.HideUI<ScreenEffectPanel>();  // Out of the bush within the fade-in.
  Step();
  EXPECT_LT(tint->cg->alpha(), reached) << "the fade-out starts where the fade-in was";
  StepSeconds(0.35f);
  EXPECT_FALSE(tint->object().activeSelf());

  ui.ShowUI<ScreenEffectPanel>(UILayer::Bottom);
  StepSeconds(0.35f);
  ui.HideUI<ScreenEffectPanel>();
  StepSeconds(0.1f);
  ui.ShowUI<ScreenEffectPanel>(UILayer::Bottom);  // Into the next bush while the tint fades out.
  // Longer than the rest of the fade-out would take. Had it kept running beside the new fade-in,
  // it would have switched the panel off by now.
  StepSeconds(0.5f);
  EXPECT_TRUE(tint->object().activeSelf());
  EXPECT_FLOAT_EQ(tint->cg->alpha(), 1);
}

// The second message restarts the countdown. At 0.5 + 0.7 = 1.2 seconds the first one's time is
// over, yet the toast stays, as the second is only 0.7 old; 0.4 later it is 1.1 old and the toast
// is gone.
TEST_F(PanelsTest, AToastHidesASecondAfterItsLastMessage) {
  auto& ui = UIMgr::Instance();
  ui.GetUI<TipInfoPanel>(true, UILayer::Top)->InitContent("one");
  StepSeconds(0.5f);
  const auto tip = ui.GetUI<TipInfoPanel>(true, UILayer::Top);
  tip->InitContent("two");
  StepSeconds(0.7f);
  EXPECT_TRUE(tip->object().activeSelf());
  EXPECT_EQ(tip->Txt->text(), "two");
  StepSeconds(0.4f);
  EXPECT_FALSE(tip->object().activeSelf());
}

}  // namespace
}  // namespace wolf::test
