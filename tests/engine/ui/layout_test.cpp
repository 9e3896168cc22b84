/*
 * Checks how layout groups place and size their children, and when they do it again. The fixture
 * builds a column of three rows but runs no frame, so a test must call Step or force a rebuild
 * before it reads positions. Expected numbers are in the column's own space, where y runs from 200
 * at the top to -200 at the bottom. Changes to children, settings or text are followed by another
 * pass, and the new places are compared with sums worked out from padding, spacing and preferred
 * sizes.
 */
#include "engine/ui/layout.h"
#include "engine/ui/ui_fixture.h"

namespace wolf::test {
namespace {

class LayoutTest : public UiTest {
 protected:
  LayoutTest() {
    column = Add<VerticalLayoutGroup>("Column", {0, 0}, {200, 400});
    column->SetPadding({10, 10, 20, 20});
    column->SetSpacing(5);
    // Otherwise the 170 units left over would be shared among the rows, and they would not keep
    // their preferred heights.
    column->SetChildForceExpandHeight(false);
    for (float height : {50.0f, 100.0f, 30.0f}) Row(height);
  }
  Ref<RectTransform> Row(float height) {
    auto row = Add<Image>("Row", {0, 0}, {10, 10}, &column->transform());
    // The layout overrides the 10 by 10 size given above; this height is what counts.
    row->object().AddComponent<LayoutElement>()->SetSize(3, height);  // Preferred height.
    return &row->rectTransform();
  }
  // Of a child's rectangle in the column's space: top and bottom.
  Vector2 Span(int child) {
    // The index also counts inactive and ignored children. The cast is unchecked, so every child
    // must have a RectTransform.
    const auto& rect = static_cast<RectTransform&>(column->transform().GetChild(child));
    // Adding the rectangle's edges to the pivot's position gives the right span wherever the pivot
    // is.
    return {rect.localPosition().y + rect.rect().max().y, rect.localPosition().y + rect.rect().min().y};
  }
  Ref<VerticalLayoutGroup> column;
};

TEST_F(LayoutTest, AColumnStacksItsChildrenAtTheirPreferredHeights) {
  Step();
  EXPECT_THAT(Span(0), IsNear(Vector2(200 - 20, 200 - 70)));
  // The first row ends at 130 and the spacing takes 5, so the second runs from 125 down to 25.
  EXPECT_THAT(Span(1), IsNear(Vector2(125, 25)));
  EXPECT_THAT(Span(2), IsNear(Vector2(20, -10)));
  const auto& first = static_cast<RectTransform&>(column->transform().GetChild(0));
  EXPECT_FLOAT_EQ(first.rect().width, 180);  // Stretched across, inside the padding.
  EXPECT_FLOAT_EQ(column->preferredHeight(), 20 + 50 + 5 + 100 + 5 + 30 + 20);
  // Centred, the block moves down by half of what is left.
  column->SetChildAlignment(TextAnchor::kMiddleCenter);
  Step();
  // The rows need 230 with padding, so the slack is (400 - 230) / 2 = 85 and the first row spans
  // 95 to 45.
  const float slack = (400 - column->preferredHeight()) / 2;
  EXPECT_THAT(Span(0), IsNear(Vector2(180 - slack, 130 - slack)));
}

TEST_F(LayoutTest, ChildrenThatComeGoOrChangeAreLaidOutAgain) {
  Step();
  // The count is shared by all layouts, so it is compared with an earlier reading and not with a
  // fixed number.
  const int rebuilds = LayoutRebuilder::rebuildCount();
  Step(3);
  EXPECT_EQ(LayoutRebuilder::rebuildCount(), rebuilds);  // Nothing changed, nothing ran.
  column->transform().GetChild(0).object().SetActive(false);
  Step();
  EXPECT_THAT(Span(1), IsNear(Vector2(180, 80)));
  // The new row moves the others up by one index: the hidden row is now 1, the tall one 2 and the
  // short one 3.
  Row(10)->transform().SetAsFirstSibling();
  Step();
  EXPECT_THAT(Span(0), IsNear(Vector2(180, 170)));
  column->transform().GetChild(0).object().GetComponent<LayoutElement>()->SetSize(3, 40);
  Step();
  EXPECT_THAT(Span(0), IsNear(Vector2(180, 140)));
  column->transform().GetChild(2).object().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  Step();
  // With the tall row ignored, the short one follows the first directly: 140 - 5 = 135.
  EXPECT_THAT(Span(3), IsNear(Vector2(135, 105)));
}

TEST_F(LayoutTest, AGroupSwitchedOffLeavesItsChildrenAndRebuildsAtOnceWhenAsked) {
  Step();
  column->SetEnabled(false);
  column->transform().GetChild(0).object().SetActive(false);
  Step();
  EXPECT_THAT(Span(1), IsNear(Vector2(125, 25)));  // Where it was.
  column->SetEnabled(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
  EXPECT_THAT(Span(1), IsNear(Vector2(180, 80)));  // At once, within the call.
}

TEST_F(LayoutTest, ARowSharesSpareRoomByFlexibleSizeAndTextSizesItself) {
  auto row = Add<HorizontalLayoutGroup>("Row", {0, -300}, {300, 50});
  row->SetSpacing(10);
  auto label = Add<Text>("Label", {0, 0}, {10, 10}, &row->transform());
  label->SetText("Pack");
  label->SetFontSize(20);
  auto filler = Add<Image>("Filler", {0, 0}, {10, 10}, &row->transform());
  row->SetChildForceExpandWidth(false);
  // As the only flexible child, the filler takes all the width that the label and the spacing
  // leave.
  filler->object().AddComponent<LayoutElement>()->SetSize(4, 1);  // Flexible width.
  Step();
  const float text = label->preferredWidth();
  EXPECT_NEAR(label->rectTransform().rect().width, text, 0.01f);
  EXPECT_NEAR(filler->rectTransform().rect().width, 300 - 10 - text, 0.01f);
  label->SetText("Pack of wolves");
  Step();
  EXPECT_GT(label->rectTransform().rect().width, text * 2);
  // The preferred width is read anew here, because `text` still holds that of the shorter word.
  EXPECT_NEAR(filler->rectTransform().rect().width, 300 - 10 - label->preferredWidth(), 0.01f);
}

TEST_F(LayoutTest, ScriptsSwitchGroupsAndRebuildThem) {
  Step();
  SetGlobal("column", column.get());
  // With spacing 25 the second row's top is 180 - 50 - 25 = 105, and its centre, which
  // localPosition gives, is 50 lower at 55. No frame runs in between, so ForceRebuild must do the
  // work within the call.
  Lua(R"(
    column.enabled = false
    column.spacing = 25
    column.enabled = true
    column:ForceRebuild()
    local second = column.transform:GetChild(1)
    assert(math.abs(second.localPosition.y - 55) < 0.01, second.localPosition.y)  -- Its top at 105.
    assert(column.childAlignment == Engine.TextAnchor.UpperLeft)
  )");
}

}  // namespace
}  // namespace wolf::test
