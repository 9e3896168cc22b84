#include "engine/assets/scene_manager.h"
#include "engine/base/files.h"
#include "engine/host/preferences.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/flow/game_manager.h"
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

FileTree PanelContent() {
  const auto panel = [](std::string_view body) { return fmt::format("require 'ui'\nreturn {}", body); };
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
      {"resources/start_scene.lua", "return Scene {}"},
      {"resources/forest_scene.lua", "return Scene {}"},
  };
}

class PanelsTest : public EngineTest {
 protected:
  PanelsTest() {
    UseContent(PanelContent());
    OrvikSDK_GameAnalytics::instance().Init(nullptr);
  }

  // The analytics commands sent so far.
  std::string Commands() const {
    const auto file = temp / "save" / "analytics.jsonl";
    if (!std::filesystem::exists(file)) return "";
    std::string commands;
    for (const char c : ReadTextFile(file)) commands += c == '\n' ? ' ' : c;
    return commands;
  }
  static void Click(const Ref<Button>& button) { button->onClick(); }
};

TEST_F(PanelsTest, BreedingNeedsRoomAndFood) {
  auto& ui = UIMgr::Instance();
  const auto mating = ui.GetUI<MatingFightPanel>(true, UILayer::Bottom);
  EXPECT_EQ(mating->meatTxt->text(), ":3") << "a first run breeds for 3";

  const auto toast = [&] { return ui.GetUI<TipInfoPanel>(false, UILayer::Top)->Txt->text(); };
  GameManager::SetWolfCount(15);
  GameManager::SetResCount(1000);
  Click(mating->matingBtn);
  EXPECT_EQ(toast(), "Reach Population Limit!");
  EXPECT_EQ(GameManager::WolfCount(), 15);

  GameManager::SetWolfCount(4);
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

  GameManager::SetWolfCount(-1);
  EXPECT_EQ(GameManager::WolfCount(), 5);
}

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
  GameManager::SetGameProcess(3);
  GameManager::SetGameProcess(3);
  EXPECT_EQ(GameManager::GameProcess(), 2);
  EXPECT_EQ(Preferences::GetInt("record"), 1);
  const std::string commands = Commands();
  EXPECT_EQ(commands.find("levelRecord1"), commands.rfind("levelRecord1"));
  EXPECT_EQ(commands.find("levelRecord3"), commands.rfind("levelRecord3"));
  EXPECT_THAT(commands, testing::HasSubstr("levelRecord2"));
}

TEST_F(PanelsTest, SceneChangesPutUpTheirPanelsAndSetTheLevel) {
  GameManager::Init();
  auto& ui = UIMgr::Instance();
  SceneManager::LoadScene("start_scene");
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
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(menu->MenuTrans->object().activeSelf());
  Click(menu->ContinueBtn);
  EXPECT_EQ(Time::timeScale(), 1);
  TakeErrors("GameAnalytics");  // The hook's "startGame" comes before the SDK in this test.
}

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
  for (const Case& c : {Case{900, "x4", "RedImg", 0.6f}, Case{700, "x3", "PurpleImg", 0.8f},
                        Case{400, "x2", "RedImg", 0.6f}, Case{750, "x4", "RedImg", 0}}) {
    bar->UpdateHP(c.health);
    EXPECT_EQ(bar->CountTxt->text(), c.count) << c.health;
    EXPECT_EQ(behind(), c.behind) << c.health;
    const auto& front = std::string(c.behind) == "RedImg" ? bar->PurpleImg : bar->RedImg;
    EXPECT_NEAR(front->fillAmount(), c.front, 1e-4) << c.health;
  }
  bar->UpdateHP(200);
  EXPECT_FALSE(bar->CountTxt->object().activeSelf());
  EXPECT_NEAR(bar->RedImg->fillAmount(), 0.8f, 1e-4);
  EXPECT_EQ(bar->PurpleImg->fillAmount(), 0);
  bar->UpdateHP(0);
  EXPECT_FALSE(bar->object().activeSelf());
}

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
