#include <sstream>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "support/gallery.h"
#include "ui_kit/text/ttext.h"

namespace wolf::test {
namespace {

struct Size {
  int width, height;
};

// A rectangle's corners on the screen, in pixels from the bottom-left, on an overlay or through its
// canvas's camera (the panels page draws the gallery with a camera of its own).
struct Box {
  float left, bottom, right, top;
};

Box BoxOf(const SceneObject& object) {
  auto corners = object.rectTransform()->GetWorldCorners();
  const auto canvas = object.GetComponentInParent<Canvas>();
  if (const Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr) {
    for (Vector3& corner : corners) corner = camera->WorldToScreenPoint(corner);
  }
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

Vector2 CentreOf(std::string_view name) {
  const auto object = SceneObject::Find(std::string(name));
  EXPECT_TRUE(object) << name;
  if (!object) return Vector2(0);
  const Box box = BoxOf(*object);
  return {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
}

// The gallery's frame (shelves, tabs, page headers) and its console page, on a phone of each shape.
class GalleryChromeTest : public PackedGallery, public testing::WithParamInterface<Size> {
 protected:
  GalleryChromeTest() : PackedGallery(GetParam().width, GetParam().height, {}) {}

  std::vector<std::string> Pages(int shelf) {
    const ScriptValue names = Run(fmt::format(
        "local names = {{}} for _, name in ipairs(Gallery.shelves[{}].pages) do names[#names + 1] = name end "
        "return table.concat(names, ' ')",
        shelf));
    std::vector<std::string> pages;
    std::istringstream words(names.As<std::string>().value_or(""));
    for (std::string word; words >> word;) pages.push_back(word);
    return pages;
  }
  // The tabs of the shelf on screen, each with the caption in it.
  static std::vector<Ref<SceneObject>> Tabs() {
    std::vector<Ref<SceneObject>> tabs;
    const auto row = SceneObject::Find("Tabs");
    for (int i = 0; row && i < row->transform().childCount(); ++i)
      tabs.emplace_back(&row->transform().GetChild(i).object());
    return tabs;
  }
  // The names of the tabs in amber, the colour of the open page.
  static std::vector<std::string> MarkedTabs() {
    std::vector<std::string> marked;
    for (const auto& tab : Tabs()) {
      const Color color = tab->GetComponent<Graphic>()->color();
      if (color.r > 0.8f && color.g < 0.6f) marked.push_back(tab->name());
    }
    return marked;
  }
  // The name of the page on screen; empty when there is none.
  static std::string OpenPage() {
    const auto content = SceneObject::Find("Page");
    return content && content->transform().childCount() > 0 ? content->transform().GetChild(0).object().name()
                                                            : "";
  }
  static float TabsBottom() {
    float bottom = 1e9f;
    for (const auto& tab : Tabs()) bottom = std::min(bottom, BoxOf(*tab).bottom);
    return bottom;
  }
};

// Every caption fits its tab on one line with room to both borders, on both shelves.
TEST_P(GalleryChromeTest, TabCaptionsFitOnOneLineInsideTheirBorders) {
  for (const int shelf : {1, 2}) {
    Run(fmt::format("Gallery.ShowShelf({})", shelf));
    Step(2);
    for (const auto& tab : Tabs()) {
      SCOPED_TRACE(tab->name());
      const auto label = tab->GetComponentInChildren<TText>();
      ASSERT_TRUE(label);
      const float width = tab->rectTransform()->rect().width;
      const float inside = label->object().rectTransform()->rect().width;
      EXPECT_LE(inside, width - 20) << "the label keeps off the border";
      EXPECT_LE(label->preferredWidth(), inside) << "'" << label->text() << "' would wrap or shrink";
      EXPECT_GE(label->fontSize(), 13);
    }
  }
}

// No page reaches under the tabs: every card, with the header at its top, lies between the second row
// of tabs and the screen's edges.
TEST_P(GalleryChromeTest, PageHeadersSitBelowTheTabs) {
  for (const int shelf : {1, 2}) {
    for (const std::string& page : Pages(shelf)) {
      SCOPED_TRACE(page);
      Open(page, 3);
      const float below = TabsBottom();
      const auto built = SceneObject::Find(page);
      ASSERT_TRUE(built);
      for (int i = 0; i < built->transform().childCount(); ++i) {
        const SceneObject& card = built->transform().GetChild(i).object();
        if (!card.activeSelf() || card.name() != "panel") continue;
        const Box box = BoxOf(card);
        EXPECT_LE(box.top, below + 0.5f);
        EXPECT_GE(box.bottom, -0.5f);
        EXPECT_GE(box.left, -0.5f);
        EXPECT_LE(box.right, static_cast<float>(GetParam().width) + 0.5f);
        const auto header = card.GetComponentInChildren<TText>();
        ASSERT_TRUE(header);
        EXPECT_LE(BoxOf(header->object()).top, below) << header->text();
      }
    }
  }
}

// Whichever shelf is picked, the page on screen is one of its own and its tab is the one marked.
TEST_P(GalleryChromeTest, SwitchingShelvesOpensAPageOfThatShelf) {
  Open("controls", 3);
  EXPECT_THAT(MarkedTabs(), testing::ElementsAre("tab_controls"));
  Tap(CentreOf("shelf_Behaviours"));
  Step(3);
  const std::string behaviours = OpenPage();
  const auto pages = Pages(2);
  EXPECT_NE(std::find(pages.begin(), pages.end(), behaviours), pages.end()) << behaviours;
  EXPECT_FALSE(SceneObject::Find("controls"));
  EXPECT_THAT(MarkedTabs(), testing::ElementsAre("tab_" + behaviours));
  // Its own switch again leaves the page as it is.
  const Ref<SceneObject> page = SceneObject::Find(behaviours);
  Tap(CentreOf("shelf_Behaviours"));
  Step(3);
  EXPECT_EQ(SceneObject::Find(behaviours), page);
  // Back on the first shelf, the page left there comes back.
  Tap(CentreOf("shelf_Kit"));
  Step(3);
  EXPECT_TRUE(SceneObject::Find("controls"));
  EXPECT_THAT(MarkedTabs(), testing::ElementsAre("tab_controls"));
}

// The gallery's background and the spotlight's mask cover the whole screen, bands of a tall one included.
TEST_P(GalleryChromeTest, TheSpotlightDarkensTheWholeScreen) {
  Open("widgets", 10);
  const Bitmap before = Screenshot();
  Tap(CentreOf("spot"));
  StepSeconds(0.8f);
  Keep(fmt::format("spotlight_{}x{}", GetParam().width, GetParam().height));
  const Bitmap shown = Screenshot();
  const int w = GetParam().width, h = GetParam().height;
  for (const auto& [x, y] : {std::pair{10, 10}, {w - 10, 10}, {10, h - 10}, {w / 2, h - 4}, {w / 2, 4}}) {
    SCOPED_TRACE(fmt::format("{}, {}", x, y));
    const Color32 was = before.Get(x, y), is = shown.Get(x, y);
    EXPECT_GT(was.r + was.g + was.b, 60) << "the gallery's own background is there";
    EXPECT_LT(is.r + is.g + is.b, (was.r + was.g + was.b) * 0.7) << "darkened";
  }
}

// "Run Lua" shows what the typed Lua prints on the console itself.
TEST_P(GalleryChromeTest, TheConsoleShowsWhatTypedLuaPrints) {
  Open("console", 10);
  Tap(CentreOf("open"));
  Step(2);
  const auto output = SceneObject::Find("gm_console(Clone)")->transform().Find("Canvas/Panel/Output");
  ASSERT_TRUE(output);
  Run("GMPlugin.instance.input.text = 'print(6*7)'");
  Tap(CentreOf("run"));
  EXPECT_EQ(output->object().GetComponent<TText>()->text(), "42");
  EXPECT_EQ(TakeInfos("42"), 1) << "and to the plain log as before";
  Run("GMPlugin.instance.input.text = 'print(\"a\", nil, 3)'");
  Tap(CentreOf("run"));
  EXPECT_EQ(output->object().GetComponent<TText>()->text(), "a\tnil\t3");
  TakeInfos("a\tnil\t3");

  // An error in typed Lua shows its message there too, and is logged as before: one raised as it runs
  // (after what it printed), and one in text that does not compile.
  const struct {
    const char* typed;
    const char* message;
  } errors[] = {{"print(1); howl()", "attempt to call global 'howl' (a nil value)"},
                {"say(", "unexpected symbol near '<eof>'"}};
  for (const auto& each : errors) {
    SCOPED_TRACE(each.typed);
    Run(fmt::format("GMPlugin.instance.input.text = '{}'", each.typed));
    Tap(CentreOf("run"));
    EXPECT_THAT(output->object().GetComponent<TText>()->text(), testing::HasSubstr(each.message));
    EXPECT_EQ(TakeErrors(each.message), 1);
    TakeInfos("1");
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, GalleryChromeTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{1080, 2400}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace wolf::test
