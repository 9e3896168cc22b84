/*
 * Exercises the manager that shows, hides and drops panels, with small Lua templates to build them
 * from. A first ShowUI waits for its template and makes the panel in a later frame, while GetUI,
 * or a ShowUI whose template is cached, makes it in the same call. Live panels stand in panelDic
 * and loaded templates in panelCacheDic; the tests clear one or the other to choose which path
 * runs. The panels' own counts tell whether one was initialised or shown too often.
 */
#include "gameplay/panels/ui_mgr.h"
#include "engine/assets/scene_manager.h"
#include "engine/types/type_builder.h"
#include "support/engine_test.h"

namespace wolf::test {

// Counts what the manager does to it.
struct CounterPanel : BasePanel {
  static void Describe(TypeBuilder<CounterPanel, BasePanel>&) {}
  void Init() override { ++inits; }
  void ShowPanel() override { ++shows; }
  void HidePanel() override { object().SetActive(false); }
  int inits = 0, shows = 0;
};
// A second class with its own template, so that two panels can be live or waiting at once. It
// inherits the counts, and LayerOf takes it too.
struct TipPanel : CounterPanel {
  static void Describe(TypeBuilder<TipPanel, CounterPanel>&) {}
};

namespace {

// The templates name these classes, so both have to be registered before a test's content is
// built.
const RegisterTypes<CounterPanel, TipPanel> kTypes;

constexpr const char* kStretched = "RectTransform { anchorMin = {0, 0}, anchorMax = {1, 1} }";

// Doubled braces come out of fmt as single ones: Layer("TopLayer") gives an Object { ... } with
// that name and a stretched RectTransform.
std::string Layer(std::string_view name) {
  return fmt::format("Object {{ name = '{}', {} }}", name, kStretched);
}

class UIMgrTest : public EngineTest {
 protected:
  UIMgrTest() {
    // The counter's template carries an offset of {5, 5} on purpose: a shown panel must end with
    // 0, which proves that the manager resets it rather than that the template had it so.
    UseContent({
        {"resources/UI/UICanvas.lua",
         fmt::format("return Object {{ Canvas {{}}, {}, {}, {}, {}, {} }}", kStretched, Layer("BottomLayer"),
                     Layer("MiddleLayer"), Layer("TopLayer"), Layer("SystemLayer"))},
        {"resources/UI/CounterPanel.lua",
         "return Object { CounterPanel {}, RectTransform { anchorMin = {0, 0}, anchorMax = {1, 1}, "
         "offsetMin = {5, 5} } }"},
        {"resources/UI/TipPanel.lua", fmt::format("return Object {{ TipPanel {{}}, {} }}", kStretched)},
        {"resources/den.lua", "return Scene {}"},
    });
  }
  // For shown panels only: one got without showing has no parent to ask.
  static std::string LayerOf(const Ref<CounterPanel>& panel) {
    return panel->transform().parent()->object().name();
  }
};

TEST_F(UIMgrTest, AFirstShowLoadsLaterAndLaterShowsComeAtOnce) {
  auto& ui = UIMgr::Instance();
  ui.ShowUI<CounterPanel>(UILayer::Middle);
  ui.ShowUI<CounterPanel>(UILayer::Middle);
  EXPECT_TRUE(ui.panelDic.empty());
  Step(2);
  ASSERT_EQ(ui.panelDic.size(), 1) << "of two requests waiting on one load, only the first makes a panel";
  // With false, GetUI only hands over the live panel. The layer passed is not applied, so the
  // panel is still in the middle one.
  const auto panel = ui.GetUI<CounterPanel>(false, UILayer::Bottom);
  EXPECT_EQ(LayerOf(panel), "MiddleLayer");
  EXPECT_EQ(panel->inits, 1);
  EXPECT_EQ(panel->shows, 1);
  EXPECT_EQ(panel->object().rectTransform()->offsetMin(), Vector2(0)) << "a shown panel fills its layer";

  ui.ClearPanelDic();
  ui.ShowUI<CounterPanel>(UILayer::Top);
  const auto again = ui.GetUI<CounterPanel>(false, UILayer::Bottom);
  ASSERT_TRUE(again) << "the cached template makes the panel in the same call";
  EXPECT_NE(again, panel);
  EXPECT_EQ(LayerOf(again), "TopLayer");
}

TEST_F(UIMgrTest, HidingOrClearingCancelsAShowThatWaitsForItsTemplateAndGettingDoesNot) {
  auto& ui = UIMgr::Instance();
  ui.ShowUI<CounterPanel>(UILayer::Middle);
  ui.HideUI<CounterPanel>();
  ui.ShowUI<TipPanel>(UILayer::Top);
  ui.ClearPanelDic();
  Step(2);
  EXPECT_TRUE(ui.panelDic.empty()) << "neither comes up later";
  EXPECT_EQ(ui.panelCacheDic.size(), 2u) << "the templates are kept";

  // Without its cached template the next show has to wait again, which leaves room for GetUI to
  // make the panel first.
  ui.panelCacheDic.clear();
  ui.ShowUI<CounterPanel>(UILayer::Top);
  const auto got = ui.GetUI<CounterPanel>(false, UILayer::Bottom);
  EXPECT_EQ(got->transform().parent(), nullptr);
  Step(2);
  EXPECT_EQ(ui.GetUI<CounterPanel>(false, UILayer::Bottom), got) << "the waiting show takes the panel got";
  EXPECT_EQ(LayerOf(got), "TopLayer");
  EXPECT_EQ(got->shows, 1);
  EXPECT_EQ(got->inits, 1);

  // A show in the meantime ends the wait: the template's arrival shows nothing twice.
  ui.panelCacheDic.clear();
  ui.ClearPanelDic();
  Step();
  ui.ShowUI<TipPanel>(UILayer::Bottom);
  // The get shows the panel at once in the middle layer while the earlier request for the bottom
  // one still waits. Were that request carried out later, shows would be 2 and the layer
  // BottomLayer.
  const auto tip = Cast<TipPanel>(ui.GetUI<TipPanel>(true, UILayer::Middle).get());
  Step(2);
  EXPECT_EQ(tip->shows, 1);
  EXPECT_EQ(LayerOf(tip), "MiddleLayer");
}

TEST_F(UIMgrTest, ShowingAgainMovesToTheFrontOfTheNewLayer) {
  auto& ui = UIMgr::Instance();
  const auto counter = ui.GetUI<CounterPanel>(true, UILayer::Bottom);
  const auto tip = ui.GetUI<TipPanel>(true, UILayer::Top);
  ui.GetUI<CounterPanel>(true, UILayer::Top);
  EXPECT_EQ(LayerOf(counter), "TopLayer");
  // The last child is the front one, so the counter now lies before the tip, which was in this
  // layer first.
  EXPECT_EQ(counter->transform().parent()->children().back(), &counter->transform());
  EXPECT_EQ(counter->shows, 2);

  // A panel got without showing is neither moved nor shown again.
  ui.HideUI<CounterPanel>();
  EXPECT_FALSE(counter->object().activeSelf());
  EXPECT_EQ(ui.GetUI<CounterPanel>(false, UILayer::Bottom), counter);
  EXPECT_FALSE(counter->object().activeSelf());
  EXPECT_EQ(counter->shows, 2);
  EXPECT_EQ(tip->shows, 1);
}

TEST_F(UIMgrTest, PanelsAndTheCanvasLiveAcrossScenesUntilCleared) {
  auto& ui = UIMgr::Instance();
  const auto counter = ui.GetUI<CounterPanel>(true, UILayer::Bottom);
  SceneManager::LoadScene("den");
  Step(2);
  EXPECT_TRUE(counter);
  EXPECT_TRUE(ui.UICanvas);

  ui.HideUI<TipPanel>();  // Nothing live: nothing happens.
  ui.RemoveSpecifiedUI<TipPanel>();
  EXPECT_EQ(TakeErrors("panelDic不存在此UI!"), 1);
  ui.RemoveSpecifiedUI<CounterPanel>();
  // The removed panel's object is gone after a frame; only then does the reference test false.
  Step();
  EXPECT_FALSE(counter);
  EXPECT_TRUE(ui.panelDic.empty());

  // After a clear, a panel made without showing is fresh and initialised again.
  const auto fresh = ui.GetUI<CounterPanel>(false, UILayer::Bottom);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(fresh->transform().parent(), nullptr);
}

}  // namespace
}  // namespace wolf::test
