#include <map>
#include <random>

#include "engine/scene/time.h"
#include "ui_kit/animation/transform_tweens.h"
#include "ui_kit/list/list_fixture.h"

namespace wolf::test {
namespace {

TEST_F(ListTest, ScriptsFillSelectAndScrollTheListWithAFinger) {
  const auto list = MakeList();
  SetGlobal("list", list.get());
  Lua(R"(
    rendered, recycled, selected, deselected = {}, {}, {}, {}
    list.onRenderFunc = function(view, id) rendered[#rendered + 1] = id; assert(view.id == id) end
    list.onRecycleFunc = function(view, id) recycled[#recycled + 1] = id end
    list.onSelectFunc = function(id) selected[#selected + 1] = id end
    list.onDeSelectFunc = function(id) deselected[#deselected + 1] = id end
    list:Init()
    for id = 1, 20 do list:AddData(id, 100 - id) end
    list:InitDone()
    assert(list.isSelectable and list.selectId == 20 and selected[1] == 20)
    assert(list:GetIdx(0) == 20 and list:GetIdx(19) == 1 and list:GetIdx(20) == -1 and list:GetIndex(18) == 2)
    -- Rows 0 to 4 reach into the window of 500; the views are filled once each.
    assert(table.concat(rendered, ",") == "20,19,18,17,16,20")  -- The selected row is filled again.
    assert(list:ItemIsActive(16) and not list:ItemIsActive(15))
    assert(list:GetPosWithIndex(2) == -237.5)
  )");
  // Tapping the third row selects it.
  Step();  // New views take hits from the next frame on.
  Tap(RowPoint(237.5f));
  Lua(R"(assert(list.selectId == 18 and deselected[1] == 20 and list:GetItemWithId(18).isSelected))");

  // Dragging up scrolls the content up: rows leave the window at the top and new ones come in.
  Drag(Screen({0, -100}), Screen({0, 200}), 10);
  const float dragged = list->currentPos;
  EXPECT_LT(dragged, -250);
  Step(60);  // Any coasting ends.
  Lua(R"(
    assert(recycled[1] == 20)
    for index = 0, 19 do
      local id = list:GetIdx(index)
      local top = list.currentPos + 7.5 + 115 * index
      assert(list:ItemIsActive(id) == (top + 100 >= 0 and top <= list.maskSize), "row " .. index)
    end
  )");
  // A flick keeps coasting after the finger has left.
  Drag(Screen({0, -100}), Screen({0, 100}), 2);
  const float released = list->currentPos;
  Step(5);
  EXPECT_LT(list->currentPos, released);
  Step(60);
  // Pulled down beyond the start, it springs back.
  list->ScrollToPos(0, 0);
  Drag(Screen({0, 100}), Screen({0, -150}), 10, false);
  EXPECT_GT(list->currentPos, 20);
  Input::PostTouch(0, TouchPhase::kEnded, Screen({0, -150}));
  Step();
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(list->currentPos, 0);
  // Removing the selected row selects the one that takes its place.
  Lua(R"(
    list:RemoveData(18)
    assert(list.selectId == 17 and list:GetIdx(2) == 17 and not list:ItemIsActive(18))
    list:Clear()
    assert(list.selectId == -1 and list:GetIdx(0) == -1 and not list:ItemIsActive(17))
  )");
}

TEST_F(ListTest, RowsLieInLinesAndColumnsInScoreOrder) {
  const auto list = MakeList();
  list->Init();
  for (const int id : {1, 2, 3}) list->AddData(id, id);
  list->InitDone();
  EXPECT_FLOAT_EQ(list->row(0).pos, 7.5f);
  EXPECT_FLOAT_EQ(list->row(1).pos, 122.5f);
  EXPECT_FLOAT_EQ(list->row(2).pos, 237.5f);
  EXPECT_FLOAT_EQ(list->totalSize, 345);
  // Live insertions: equal scores stand in ascending id order, a lower score before both.
  for (const auto& [id, score] : std::vector<std::pair<int, int>>{{5, 10}, {4, 10}, {9, 9}})
    list->AddData(id, score);
  std::vector<int> ids;
  for (int i = 0; i < list->rowCount(); ++i) ids.push_back(list->row(i).id);
  EXPECT_THAT(ids, testing::ElementsAre(1, 2, 3, 9, 4, 5));
  list->AddData(1, 20);  // A known id with another score moves.
  EXPECT_EQ(list->GetIdx(5), 1);
  // Three columns: row 4 is in line 1, column 1.
  list->Init();
  list->SetCol(3);
  for (int id = 0; id < 6; ++id) list->AddData(id, id, 50 + 10.0f * id);
  list->AddData(0, 99);  // Ignored while filling.
  list->InitDone();
  EXPECT_FLOAT_EQ(list->row(4).inversePos, 322.5f);
  EXPECT_FLOAT_EQ(list->row(4).pos, list->row(0).pos + list->row(0).size + 15);
  EXPECT_EQ(list->GetIdx(0), 0);
  // Errors a script can make.
  SetGlobal("list", list.get());
  EXPECT_THAT(LuaError("list.col = 0"), testing::HasSubstr("col must be at least 1"));
  EXPECT_THAT(LuaError("list:GetIdx(-1)"), testing::HasSubstr("negative"));
  list->Init();
  EXPECT_THAT(LuaError("list:GetPosWithIndex(0)"), testing::HasSubstr("no rows"));
}

TEST_F(ListTest, RowsAddedAtTheEndFollowOnlyWhenTheEndIsShown) {
  const auto list = MakeList();
  list->Init();
  for (int id = 0; id < 10; ++id) list->AddData(id, id);
  list->InitDone();
  // Far from the end: no scroll.
  list->AddData(10, 10);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(list->currentPos, 0);
  // At the end: the list eases to the new end over 0.5 s.
  list->ScrollToBottom(false, 0);
  const float end = list->currentPos;
  list->AddData(11, 11);
  StepSeconds(0.25f);
  EXPECT_LT(list->currentPos, end);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(list->currentPos, end - 115);
  // Rows removed while the list eases to its end: it lands on the new end, the last row at the bottom.
  for (int id = 12; id < 20; ++id) list->AddData(id, id);
  list->ScrollToPos(0, 0);
  list->ScrollToBottom(false, 0.5f);
  Step(5);
  for (int id = 12; id < 20; ++id) list->RemoveData(id);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(list->currentPos, end - 115);
  ASSERT_TRUE(list->ItemIsActive(11));
  EXPECT_NEAR(list->GetItemWithId(11)->object().rectTransform()->GetWorldCorners()[0].y,
              list->rect()->GetWorldCorners()[0].y + 7.5f, 1e-3f);
  // A window of 500 at -200: a row at 650 is shown, one at 710 is not.
  list->ScrollToPos(-200, 0);
  TListDataItem row;
  row.parent = list.get();
  row.size = 100;
  EXPECT_TRUE(row.JudgeShouldShow(-200 + 650.0f));
  EXPECT_FALSE(row.JudgeShouldShow(-200 + 710.0f));
}

// A plain model of the rows: sorted by score (or its reverse), then id.
struct Model {
  bool ascending = true;
  int col = 1;
  std::map<int, std::pair<int, float>> rows;  // id -> score, size

  std::vector<int> Order() const {
    std::vector<int> ids;
    for (const auto& entry : rows) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
      const int sa = rows.at(a).first, sb = rows.at(b).first;
      if (sa != sb) return ascending ? sa < sb : sa > sb;
      return a < b;
    });
    return ids;
  }
};

void ExpectAgrees(const TList& list, const Model& model, int step) {
  SCOPED_TRACE(testing::Message() << "step " << step);
  const std::vector<int> order = model.Order();
  ASSERT_EQ(list.rowCount(), static_cast<int>(order.size()));
  std::vector<float> linePos;
  int views = 0;
  for (int i = 0; i < list.rowCount(); ++i) {
    const TListDataItem& row = list.row(i);
    ASSERT_EQ(row.id, order[i]);
    EXPECT_EQ(row.index, i);
    EXPECT_EQ(row.score, model.rows.at(row.id).first);
    EXPECT_FLOAT_EQ(row.size, model.rows.at(row.id).second);
    const int line = i / model.col;
    if (i % model.col == 0) {
      linePos.push_back(line == 0 ? list.gap / 2 : linePos.back() + list.row(i - model.col).size + list.gap);
    }
    EXPECT_FLOAT_EQ(row.pos, linePos[line]);
    EXPECT_NEAR(row.shouldPos, list.currentPos + row.pos, 1e-3f);
    const bool visible = row.shouldPos + row.size >= 0 && row.shouldPos <= list.maskSize;
    EXPECT_EQ(row.item != nullptr, visible) << "row " << i;
    if (row.item) {
      ++views;
      EXPECT_EQ(row.item->id, row.id);
      EXPECT_TRUE(row.item->object().activeSelf());
    }
  }
  int shown = 0;
  for (const auto& view : list.GetAllItem()) shown += view->object().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, views);  // Pooled views are inactive.
}

TEST_F(ListTest, ASeededRunAgreesWithASortedModel) {
  for (const auto& [ascending, col] : std::vector<std::pair<bool, int>>{{true, 1}, {false, 3}}) {
    const auto list = MakeList();
    list->isAutoScrollBottom = list->isAutoScrollTop = false;
    list->sortClock = ascending;
    list->SetCol(col);
    Model model{ascending, col, {}};
    std::mt19937 random(1234 + col);
    const auto roll = [&](int n) { return static_cast<int>(random() % n); };
    // Now and then a filled row removes or adds another while the list walks its rows.
    list->onRenderFunc = [&](TListItem*, int id) {
      if (id % 17 != 0 || roll(4) != 0) return;
      if (roll(2) == 0 && model.rows.size() > 1) {
        const int other = std::next(model.rows.begin(), roll(static_cast<int>(model.rows.size())))->first;
        model.rows.erase(other);
        list->RemoveData(other);
      } else {
        const int added = 1000 + roll(1000);
        if (!model.rows.contains(added)) model.rows[added] = {roll(50), 100};
        list->AddData(added, model.rows[added].first, 100);
      }
    };
    list->Init();
    for (int id = 0; id < 30; ++id) {
      model.rows[id] = {roll(50), 40.0f + static_cast<float>(roll(80))};
      list->AddData(id, model.rows[id].first, model.rows[id].second);
    }
    list->InitDone();
    Step();
    ExpectAgrees(*list, model, 0);
    for (int step = 1; step <= 300; ++step) {
      const int id = roll(60);
      switch (roll(6)) {
        case 0:
        case 1:
          if (!model.rows.contains(id)) model.rows[id] = {roll(50), 40.0f + static_cast<float>(roll(80))};
          list->AddData(id, model.rows[id].first, model.rows[id].second);
          break;
        case 2:
          model.rows.erase(id);
          list->RemoveData(id);
          break;
        case 3: {
          const int score = roll(50);
          if (model.rows.contains(id)) model.rows[id].first = score;
          list->UpdateScore(id, score);
          break;
        }
        case 4:
          if (model.rows.contains(id)) model.rows[id].second = static_cast<float>(20 + roll(100));
          list->UpdateSize(id, model.rows.contains(id) ? static_cast<int>(model.rows[id].second) : 5);
          break;
        default:
          list->ScrollToPos(-static_cast<float>(roll(3000)), roll(2) == 0 ? 0 : 0.1f);
          break;
      }
      Step();
      if (list->isTween) StepSeconds(0.2f);
      ExpectAgrees(*list, model, step);
      if (HasFatalFailure()) return;
    }
    Destroy(&list->object());
    Step();
  }
}

TEST_F(ListTest, ACircleListBendsItsRowsAlongAnArc) {
  const auto list = MakeList<TCircleList>({400, 1000});
  list->gap = 0;
  list->Init();
  for (int id = 0; id < 20; ++id) list->AddData(id, id);
  list->InitDone();
  list->ScrollToPos(-50, 0);  // Row 5's centre is at the window's middle.
  const auto x = [&](int id) {
    return static_cast<RectTransform&>(list->GetItemWithId(id)->transform()).anchoredPosition().x;
  };
  EXPECT_NEAR(x(5), 0, 1e-3f);
  EXPECT_NEAR(x(1), 800 - std::sqrt(800.0f * 800 - 400 * 400), 1e-2f);
  EXPECT_GT(x(9), x(8));
  // With a radius of 500, a row whose centre lies beyond it stands at x = R.
  list->length = 0.1f;
  list->ScrollToPos(-80, 0);
  EXPECT_FLOAT_EQ(x(0), 500);
}

TEST_F(ListTest, AStartAnimationShowsTheRowsOneAfterAnother) {
  const auto list = MakeList();
  const Ref<TListItem> row = list->itemPrefab;
  row->delayWithIndex = 0.1f;
  row->totalDuration = 0.3f;
  row->startAnimations.push_back(row->object().AddComponent<ScaleAnimation>());
  std::vector<std::pair<int, double>> rendered;
  list->onRenderFunc = [&](TListItem*, int id) { rendered.emplace_back(id, Time::time()); };
  bool done = false;
  list->Init();
  for (int id = 0; id < 4; ++id) list->AddData(id, id);
  list->InitDone();
  EXPECT_TRUE(rendered.empty());  // Nothing is shown before the animation.
  EXPECT_FALSE(list->GetItemWithId(0)->object().activeSelf());
  list->PlayStartAnimation([&] { done = true; });
  EXPECT_TRUE(list->isLock);
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_EQ(rendered.size(), 8u);  // Four as they appear, then all four again.
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(rendered[i].second - rendered[i - 1].second, 0.1, 0.02);
  EXPECT_NEAR(rendered[4].second - rendered[3].second, 0.4, 0.03);
  EXPECT_FALSE(list->isLock);
  EXPECT_TRUE(list->GetItemWithId(3)->object().activeSelf());
  // Each view's own copy of the start animation runs: the last began 0.4 s ago and takes 1 s.
  EXPECT_TRUE(list->GetItemWithId(3)->object().GetComponent<ScaleAnimation>()->isPlaying());
  EXPECT_FALSE(row->object().GetComponent<ScaleAnimation>()->isPlaying());

  // Hidden halfway through, the list is whole once it shows again: unlocked, every row shown and
  // filled, the script told.
  rendered.clear();
  done = false;
  list->PlayStartAnimation([&] { done = true; });
  Step(10);
  list->object().SetActive(false);
  Step(60);
  EXPECT_FALSE(done);
  list->object().SetActive(true);
  Step();
  EXPECT_TRUE(done);
  EXPECT_FALSE(list->isLock);
  int filled = 0;
  for (int id = 0; id < 4; ++id) {
    EXPECT_TRUE(list->GetItemWithId(id)->object().activeSelf());
    filled += static_cast<int>(std::count_if(rendered.begin(), rendered.end(),
                                             [id](const auto& entry) { return entry.first == id; }) > 0);
  }
  EXPECT_EQ(filled, 4);
}

// A list reloaded under a start animation and shown at once, without playing it: the rows are shown,
// filled and at their full size, whatever the views' tweens were doing when they went back to the pool.
TEST_F(ListTest, FinishingTheStartAnimationAtOnceShowsWholeRows) {
  const auto list = MakeList();
  const Ref<TListItem> row = list->itemPrefab;
  row->delayWithIndex = 0.1f;
  row->totalDuration = 0.3f;
  const auto grow = row->object().AddComponent<ScaleAnimation>();
  grow->duration = 2;  // Longer than a second: its end lies beyond position 1.
  row->startAnimations.push_back(grow);
  std::vector<int> rendered;
  list->onRenderFunc = [&](TListItem*, int id) { rendered.push_back(id); };
  list->Init();
  for (int id = 0; id < 4; ++id) list->AddData(id, id);
  list->InitDone();
  list->PlayStartAnimation(nullptr);
  Step(30);  // Halfway: the views grow.
  list->Init();
  for (int id = 10; id < 14; ++id) list->AddData(id, id);
  list->InitDone();
  rendered.clear();
  list->FinishStartAnimation();
  Step();
  EXPECT_FALSE(list->isLock);
  for (int id = 10; id < 14; ++id) {
    SCOPED_TRACE(id);
    const Ref<TListItem> view = list->GetItemWithId(id);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->object().activeInHierarchy());
    EXPECT_THAT(view->transform().localScale(), IsNear(Vector3(1)));
    EXPECT_EQ(std::count(rendered.begin(), rendered.end(), id), 1);
  }
  // Switched off and on, the rows are reset to the end of their start animation too.
  list->object().SetActive(false);
  list->object().SetActive(true);
  EXPECT_THAT(list->GetItemWithId(10)->transform().localScale(), IsNear(Vector3(1)));
}

TEST_F(ListTest, ClickableRowsReportTapsAndALockedListSelectsNothing) {
  const auto list = MakeList<TList, TListItemClickable>();
  SetGlobal("list", list.get());
  Lua(R"(
    clicked = {}
    list.onClickFunc = function(view, id) clicked[#clicked + 1] = id end
    list:Init()
    for id = 1, 5 do list:AddData(id, id) end
    list:InitDone()
    assert(not list.isSelectable and list.selectId == -1)
    list:GetItemWithId(4):ClickHandler()
  )");
  Step();
  Tap(RowPoint(122.5f));
  Lua("assert(table.concat(clicked, ',') == '4,2')");

  const auto selectable = MakeList();
  selectable->Init();
  for (int id = 1; id < 5; ++id) selectable->AddData(id, id);
  selectable->InitDone();
  selectable->isLock = true;
  Step();
  Tap(RowPoint(122.5f));
  EXPECT_EQ(selectable->selectId, 1);
}

TEST_F(ListTest, DestroyingTheListOrClearingItsPoolDestroysTheViews) {
  const auto list = MakeList();
  list->Init();
  for (int id = 0; id < 3; ++id) list->AddData(id, id);
  list->InitDone();
  const Ref<TListItem> view = list->GetItemWithId(0);
  list->RemoveData(0);  // Back in the pool.
  list->ClearPool();
  Step();
  EXPECT_FALSE(view);
  list->ScrollToPos(0, 0);  // The rows let go of their views and take new ones.
  ASSERT_TRUE(list->ItemIsActive(1));
  EXPECT_TRUE(list->GetItemWithId(1)->object().activeSelf());
  const Ref<TListItem> held = list->GetItemWithId(1);
  Destroy(list.get());
  Step();
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace wolf::test
