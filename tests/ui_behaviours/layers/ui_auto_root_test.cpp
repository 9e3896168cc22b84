#include "ui_behaviours/layers/ui_auto_root.h"
#include "engine/assets/resources.h"
#include "engine/host/application.h"
#include "support/engine_test.h"
#include "ui_behaviours/adapters/notch_adjust.h"

namespace wolf::test {
namespace {

constexpr std::string_view kRoot = R"(Object { name = "UIRoot", RectTransform {}, UIAutoRoot {},
  Object { name = "LayerBottom", RectTransform {},
    Object { name = "BgUI", RectTransform {} }, Object { name = "BasicUI", RectTransform {} },
    Object { name = "MainUI", RectTransform {} } },
  Object { name = "LayerTop", RectTransform {},
    Object { name = "PopupUI", RectTransform {} }, Object { name = "UpPopupUI", RectTransform {} },
    Object { name = "TipsUI", RectTransform {} }, Object { name = "LoadingUI", RectTransform {} } } })";

class UIAutoRootTest : public EngineTest {
 protected:
  Ref<UIAutoRoot> MakeRoot() { return Spawn(kRoot)->GetComponent<UIAutoRoot>(); }
  Ref<UIAutoPath> Panel(std::string name, float order, std::string layer = "BasicUI") {
    const auto panel = SceneObject::Create(std::move(name));
    panel->SetActive(false);
    panel->AddComponent<RectTransform>();
    const auto path = panel->AddComponent<UIAutoPath>();
    path->uiLayer = order;
    path->uiRoot = std::move(layer);
    panel->SetActive(true);
    return path;
  }
  static std::vector<std::string> Names(const Transform& layer) {
    std::vector<std::string> names;
    for (const Transform* child : layer.children()) names.push_back(child->object().name());
    return names;
  }
};

TEST_F(UIAutoRootTest, TallScreensLeaveABandFreeAtTheTop) {
  struct Case {
    int width, height;
    bool notch;
    std::optional<float> band;  // None: no "Adjust" children.
  };
  const Case cases[] = {
      {1080, 1920, true, std::nullopt}, {1080, 2200, true, 60.0f},   {1080, 2200, false, 13.89f},
      {1080, 2400, true, 83.33f},       {1080, 2400, false, 83.33f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.notch ? " notched" : ""));
    Screen::Resize(c.width, c.height);
    NotchAdjust::isNotch = c.notch;
    const auto root = MakeRoot();
    EXPECT_EQ(UIAutoRoot::instance, root);
    EXPECT_EQ(root->IsWideScreen(), c.band.has_value());
    ASSERT_EQ(root->childrenMap.size(), 8u);
    const auto panel = Panel("Panel", 100, "TipsUI");
    const Ref<Transform> layer = root->transform().Find("LayerTop/TipsUI");
    if (!c.band) {
      EXPECT_FALSE(root->childrenMap["TipsUI"].Adjust);
      EXPECT_EQ(root->GetLayerById(*panel), layer);
      EXPECT_EQ(panel->transform().parent(), layer);
    } else {
      const Ref<RectTransform> adjust = Cast<RectTransform>(root->childrenMap["TipsUI"].Adjust.get());
      ASSERT_TRUE(adjust);
      EXPECT_EQ(adjust->parent(), layer);
      EXPECT_EQ(adjust->object().name(), "Adjust");
      EXPECT_THAT(adjust->offsetMin(), IsNear(Vector2(0, 0)));
      EXPECT_THAT(adjust->offsetMax(), IsNear(Vector2(0, -*c.band), 0.01f));
      EXPECT_EQ(panel->transform().parent(), adjust);
    }
    // The layer that the template lacks is no layer at all, whatever the screen.
    EXPECT_FALSE(root->childrenMap["VeryTopUI"].Path);
    EXPECT_FALSE(root->GetLayerById(*Panel("Top", 1, "VeryTopUI")));
    EXPECT_EQ(TakeWarnings("UIAutoPath.Layer VeryTopUI is null"), 1);
    Destroy(&root->object());
    Step();
  }
  // A second live root replaces the first.
  MakeRoot();
  const auto newest = MakeRoot();
  EXPECT_EQ(UIAutoRoot::instance, newest);
  EXPECT_EQ(TakeWarnings("ui root must only one"), 1);
}

// A desktop window made tall, or a phone folded or unfolded, after the root woke: the shipped root
// makes its "Adjust" children when a panel first needs one, and fits those it has to each new size.
TEST_F(UIAutoRootTest, TheShippedRootFollowsTheScreenItsPanelsOpenOn) {
  Screen::Resize(1080, 1920);
  const auto root = Instantiate(Resources::Load<SceneObject>("UI/UIRoot"))->GetComponent<UIAutoRoot>();
  Step();
  const Ref<Transform> popups = root->transform().Find("LayerTop/PopupUI");
  EXPECT_FALSE(root->childrenMap["PopupUI"].Adjust);
  const auto early = Panel("Early", 100, "PopupUI");
  EXPECT_EQ(early->transform().parent(), popups);

  // Made tall: a panel opened in the same frame goes into the new child.
  Screen::Resize(1080, 2400);
  const auto tall = Panel("Tall", 100, "PopupUI");
  const auto adjust = Cast<RectTransform>(root->childrenMap["PopupUI"].Adjust.get());
  ASSERT_TRUE(adjust);
  EXPECT_EQ(tall->transform().parent(), adjust);
  EXPECT_THAT(adjust->offsetMax(), IsNear(Vector2(0, -83.33f), 0.01f));
  // Every layer has its child once the canvas has fitted the new screen, each fitted to it.
  Step();
  for (const std::string& layer : UIAutoRoot::UIR_DEFINE) {
    SCOPED_TRACE(layer);
    const auto each = Cast<RectTransform>(root->childrenMap.at(layer).Adjust.get());
    ASSERT_TRUE(each);
    EXPECT_THAT(each->offsetMax(), IsNear(Vector2(0, -83.33f), 0.01f));
  }
  // A less tall screen keeps the children, with the band of its own shape; a short one lets them fill
  // their layers, and its panels go into the layers themselves.
  Screen::Resize(1080, 2200);
  Step();
  EXPECT_THAT(adjust->offsetMax(), IsNear(Vector2(0, -13.89f), 0.01f));
  Screen::Resize(1080, 1920);
  Step();
  EXPECT_THAT(adjust->offsetMax(), IsNear(Vector2(0, 0), 0.01f));
  EXPECT_EQ(Panel("Short", 100, "PopupUI")->transform().parent(), popups);
  EXPECT_EQ(tall->transform().parent(), adjust);
}

TEST_F(UIAutoRootTest, PanelsStandInTheOrderOfTheirNumbers) {
  const auto root = MakeRoot();
  const Ref<Transform> layer = root->transform().Find("LayerBottom/BasicUI");
  SceneObject::Create("Decoration", layer);  // Holds a place but is not counted.
  Panel("A50", 50);
  Panel("B100", 100);
  const auto second = Panel("C100", 100);
  EXPECT_EQ(Names(*layer), (std::vector<std::string>{"A50", "B100", "C100", "Decoration"}));
  Panel("D75", 75);
  EXPECT_EQ(Names(*layer), (std::vector<std::string>{"A50", "D75", "B100", "C100", "Decoration"}));
  EXPECT_TRUE(second->bSet);

  // A new number takes effect at the next enabling.
  second->uiLayer = 60;
  second->object().SetActive(false);
  second->object().SetActive(true);
  EXPECT_EQ(Names(*layer), (std::vector<std::string>{"A50", "C100", "D75", "B100", "Decoration"}));

  // An unknown layer leaves the panel where it is.
  const auto lost = Panel("Lost", 1, "Nowhere");
  EXPECT_FALSE(lost->transform().parent());
  EXPECT_FALSE(lost->bSet);
  EXPECT_EQ(TakeWarnings("UIAutoPath.Layer Nowhere is null"), 1);
}

TEST_F(UIAutoRootTest, APanelWaitsForTheRoot) {
  const auto panel = Panel("Early", 100);
  StepSeconds(0.35f);
  const auto root = MakeRoot();
  EXPECT_FALSE(panel->bSet);
  StepSeconds(0.07f);
  EXPECT_TRUE(panel->bSet);
  EXPECT_EQ(panel->transform().parent(), root->transform().Find("LayerBottom/BasicUI"));
  EXPECT_EQ(TakeWarnings("UIAutoPath.instance is null"), 4);
  StepSeconds(0.5f);

  // A disabled panel stops asking.
  UIAutoRoot::instance = nullptr;
  const auto waiting = Panel("Waiting", 100);
  EXPECT_EQ(TakeWarnings("UIAutoPath.instance is null"), 1);
  waiting->SetEnabled(false);
  StepSeconds(0.5f);
}

TEST_F(UIAutoRootTest, ScriptsReachTheRoot) {
  Screen::Resize(1080, 2400);
  const auto root = MakeRoot();
  SetGlobal("rootObject", &root->object());
  SetGlobal("panel", Panel("Panel", 100, "MainUI"));
  Lua(R"(
    assert(UIAutoRoot.UIR_DEFINE[1] == "BgUI" and UIAutoRoot.UIR_PATH_DEFINE[8] == "LayerTop/VeryTopUI")
    local root = UIAutoRoot.instance
    assert(root:IsWideScreen() and root.adjustRatio == 2 and root.canvasHeight == 1500)
    assert(root:GetLayerById(panel).sceneObject.name == "Adjust" and panel.bSet)
    assert(panel.uiRoot == "MainUI" and panel.uiLayer == 100)
    root.adjustRatio = 3
    assert(not root:IsWideScreen())
    UIAutoRoot.instance = nil
    UIAutoRoot.GetInstance(rootObject)
    assert(UIAutoRoot.instance == root)
    panel.uiRoot = "BgUI"
    panel:SetParent()
    assert(panel.sceneObject.transform.parent.sceneObject.name == "BgUI")
  )");
}

TEST_F(UIAutoRootTest, TheShippedRootHoldsEveryLayer) {
  Screen::Resize(1080, 2400);
  const auto root = Instantiate(Resources::Load<SceneObject>("UI/UIRoot"))->GetComponent<UIAutoRoot>();
  ASSERT_TRUE(root);
  EXPECT_EQ(UIAutoRoot::instance, root);
  for (const std::string& layer : UIAutoRoot::UIR_DEFINE) {
    SCOPED_TRACE(layer);
    const UIAdjust& found = root->childrenMap.at(layer);
    ASSERT_TRUE(found.Path && found.Adjust);
    EXPECT_EQ(found.Adjust->parent(), found.Path);
  }
  const auto panel = Panel("Popup", 100, "VeryTopUI");
  EXPECT_EQ(panel->transform().parent()->parent()->object().name(), "VeryTopUI");
}

}  // namespace
}  // namespace wolf::test
