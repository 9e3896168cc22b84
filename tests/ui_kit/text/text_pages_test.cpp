#include "support/gallery.h"
#include "ui_kit/text/text_styles.h"

namespace wolf::test {
namespace {

// The gallery's pages of texts, at the smallest and the tallest of the screens it runs on.
class TextPagesTest : public PackedGallery, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  TextPagesTest() : PackedGallery(GetParam().first, GetParam().second, {}) {}
  std::string Size() const { return fmt::format("{}x{}", GetParam().first, GetParam().second); }
};

INSTANTIATE_TEST_SUITE_P(Screens, TextPagesTest, testing::Values(std::pair(540, 960), std::pair(1080, 2400)));

// Each card of the kit's text and picture pages lies on its page, so that nothing on it is cut off.
TEST_P(TextPagesTest, TheCardsStayOnTheirPages) {
  for (const std::string page : {"images", "effects", "sdf", "links"}) {
    Open(page, 5);
    Keep(page + "_cards_" + Size());
    const auto& root = SceneObject::Find(page)->GetComponent<RectTransform>();
    const Rect bounds = root->rect();
    int cards = 0;
    for (Transform* child : root->children()) {
      if (child->object().name() != "panel") continue;
      ++cards;
      const auto& rect = static_cast<RectTransform&>(*child);
      const Vector2 centre = rect.anchoredPosition();
      const Vector2 half = rect.rect().size() / 2.0f;
      SCOPED_TRACE(page + " card at " + std::to_string(centre.y));
      EXPECT_GE(centre.y - half.y, bounds.y);
      EXPECT_LE(centre.y + half.y, bounds.y + bounds.height);
      EXPECT_GE(centre.x - half.x, bounds.x);
      EXPECT_LE(centre.x + half.x, bounds.x + bounds.width);
    }
    EXPECT_GT(cards, 0) << page;
  }
}

// Its labels get their font from a script once it has loaded: each is drawn and measured by it.
TEST_P(TextPagesTest, TheDistanceFieldPageDrawsWithItsFont) {
  Open("sdf", 10);
  Keep("sdf_" + Size());
  int labels = 0;
  for (const auto& text : SceneObject::Find("sdf")->GetComponentsInChildren<TText>()) {
    if (!text->sdfFont()) continue;
    SCOPED_TRACE(text->text());
    ++labels;
    EXPECT_TRUE(text->sdfActive());
    EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic_Font");
    EXPECT_GT(text->preferredWidth(), static_cast<float>(text->fontSize()));
    EXPECT_LE(text->preferredWidth(), text->rectTransform().rect().width);
    text->ChangeGray(1);  // As a grayed-out panel does.
    EXPECT_EQ(text->materialForRendering()->shaderName(), "UI/TGUIGraphic_Font");
    EXPECT_TRUE(text->materialForRendering()->IsKeywordEnabled("_GRAY"));
  }
  EXPECT_EQ(labels, 5);
}

// The effects page's deer counter, hidden by a script half way through its count and shown again after
// the count's time, shows its end number; one shown again sooner counts on to it.
TEST_P(TextPagesTest, TheDeerCounterEndsOnItsNumberThoughItsPageWasHidden) {
  for (const float hidden : {3.0f, 0.5f}) {
    SCOPED_TRACE(hidden);
    Open("effects", 5);
    Ref<TText> counter;
    for (const auto& text : SceneObject::Find("effects")->GetComponentsInChildren<TText>()) {
      if (text->text().ends_with(" deer")) counter = text;
    }
    ASSERT_TRUE(counter);
    StepSeconds(1);
    Run("hiddenPage = Engine.SceneObject.Find('effects'); hiddenPage:SetActive(false)");
    StepSeconds(hidden);
    Run("hiddenPage:SetActive(true)");
    Step();
    if (hidden < 1) {
      EXPECT_LT(std::stoi(counter->text()), 250);
      StepSeconds(1);
    }
    Keep("effects_counter_" + Size());
    EXPECT_EQ(counter->text(), "250 deer");
    EXPECT_EQ(counter->mesh().vertices.size(), 4u * 8);  // Drawn as it reads.
  }
}

// A finger on each row of each link gets its answer shown under them.
TEST_P(TextPagesTest, TheLinksPageAnswersOverItsLinks) {
  Open("links", 10);
  Keep("links_" + Size());
  const auto link = SceneObject::Find("link")->GetComponent<UrlText>();
  ASSERT_TRUE(link);
  ASSERT_EQ(link->entries.size(), 2u);
  const auto answer = [&] {
    for (const auto& text : link->transform().parent()->object().GetComponentsInChildren<TText>()) {
      if (text->text().starts_with("link: ")) return text->text();
    }
    return std::string();
  };
  for (const auto& entry : link->entries) {
    ASSERT_FALSE(entry.Rects.empty());
    for (const Rect& row : entry.Rects) {
      Tap(Vector2(link->transform().TransformPoint(Vector3(row.center(), 0))));
      EXPECT_EQ(answer(), "link: " + entry.ShowWord);
      EXPECT_EQ(TakeInfos(entry.ShowWord), 1);
    }
  }
}

}  // namespace
}  // namespace wolf::test
