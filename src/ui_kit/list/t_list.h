#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/util/object_pools.h"
#include "ui_kit/list/t_list_item.h"
#include "ui_kit/list/t_scroller.h"

namespace wolf {

class TList;

// One row of a TList: a plain record that the list owns.
class TListDataItem {
 public:
  virtual ~TListDataItem() = default;

  // Attaches or returns the view as the row enters or leaves the window, and places it; true when it
  // attached a new view.
  virtual bool UpdatePos();
  virtual void UpdateAnchoredPosition();
  virtual void UpdateSize();
  virtual bool JudgeShouldShow(float at) const;

  int index = 0;
  int id = 0;
  int score = 0;
  float size = 0;
  TList* parent = nullptr;
  float pos = 0;         // From the content's start, along the axis.
  float inversePos = 0;  // Across the axis: the column.
  float showPos = 0;
  bool showPosInit = false;
  float shouldPos = 0;  // From the window's start edge: currentPos + showPos.
  bool isSelected = false;
  Ref<TListItem> item;
  Ref<RectTransform> rt;
};

// A row of a TCircleList, placed on an arc.
class TListCircleDataItem : public TListDataItem {
 public:
  void UpdateAnchoredPosition() override;
};

// A sorted, virtualised list driven by scripts. Rows have a unique id, a score (the sort key) and a size
// along the axis; only rows inside the window hold a view, taken from a pool of instances of
// itemPrefab and filled by onRenderFunc(view, id) each time one is attached.
//
//   Init()            back to filling: no rows, window at the start
//   AddData(...)      while filling, rows are only collected; InitDone sorts and lays them out
//   InitDone()        live: every change keeps the order (sortClock: ascending; ties by ascending id)
//                     and lays out from the first changed row
//   ChildSelect(id)   one selected row, for a selectable template
//   PlayStartAnimation(cb)  shows the visible rows one after another, then renders all and calls back;
//                     FinishStartAnimation ends it at once, showing and filling the rows it hid
//
// Callbacks may add, remove or clear rows while the list walks them. A bad `col` (below 1) or a
// negative index throws.
class TList : public TScroller {
 public:
  using ViewCallback = std::function<void(TListItem*, int)>;
  using IdCallback = std::function<void(int)>;
  static void Describe(TypeBuilder<TList, TScroller>& type);
  TList();
  ~TList() override;

  void Init();
  void InitDone();
  void Clear();
  void ClearPool();
  void AddData(int id, int score, float size = -1);
  void RemoveData(int id);
  void UpdateAllData();
  void UpdateData(int id);
  void UpdateSize(int id, int size);
  void UpdateScore(int id, int score);
  void ScrollToIndex(int index, float time);
  void ScrollToBottom(bool autoCheck, float time);
  void ScrollToTop(bool autoCheck, float time);
  void ChildSelect(int id);
  float GetPosWithIndex(int index) const;
  int GetIndex(int id) const;
  int GetIdx(int index) const;
  bool ItemIsActive(int id) const;
  Ref<TListItem> GetItemWithId(int id) const;
  std::vector<Ref<TListItem>> GetAllItem() const;
  void PlayStartAnimation(std::function<void()> callback);
  void FinishStartAnimation();
  void FirstFrame();

  int rowCount() const { return static_cast<int>(datas.size()); }
  const TListDataItem& row(int index) const { return *datas.at(index); }
  int col() const { return col_; }
  void SetCol(int col);

  void UpdateCurrentPos() override;
  virtual std::unique_ptr<TListDataItem> CreateItem(int id, int score, float size);

  void OnEnable() override;
  void Start() override { FirstFrame(); }
  void OnDestroy() override;

  // For rows.
  Ref<TListItem> TakeView();
  void ReturnView(TListDataItem& row, bool notify);
  bool shouldRender = true;

  Ref<TListItem> itemPrefab;
  ViewCallback onRenderFunc, onClickFunc, onRecycleFunc;
  IdCallback onSelectFunc, onDeSelectFunc, onMainShow;
  std::function<void(float)> onPositionUpdateFunc;
  std::function<bool(int)> preCheckSelectEvent;
  bool isAutoScrollBottom = true;
  bool isAutoScrollTop = true;
  float autoTime = 0.5f;
  bool isUpdateTween = false;
  bool sortClock = true;
  float gap = 15;
  int selectId = -1;
  float colGap = 15;
  float colSize = 300;
  bool isSelectable = false;
  bool isInit = false;

 protected:
  std::unique_ptr<TListDataItem> Prepare(std::unique_ptr<TListDataItem> row, int id, int score, float size);

 private:
  // Before `other` in display order.
  bool Precedes(const TListDataItem& row, const TListDataItem& other) const;
  int Insert(std::unique_ptr<TListDataItem> row);
  std::unique_ptr<TListDataItem> Take(int index);
  void Layout(int from);
  TListDataItem* Find(int id) const;
  void Render(TListDataItem& row);
  void Changed() { ++revision_; }
  Routine StartAnimation(std::uint64_t run);
  // Ends a start animation: unlocked, every view shown and filled, then the callbacks.
  void EndStartAnimation(std::vector<std::function<void()>> callbacks);
  void SetViewsActive(bool active);
  Vector2 TemplateSize() const;

  int col_ = 1;
  std::vector<std::unique_ptr<TListDataItem>> datas;
  std::unordered_map<int, TListDataItem*> datasMap;
  std::optional<EasyObjectPool<Ref<TListItem>>> pool_;
  std::uint64_t revision_ = 0;  // Grows with every change of the rows, so a walk sees a callback's.
  // The start animations under way, by run, with their callbacks. A routine ends with the list's
  // deactivation: those still here when it is enabled again are finished then.
  std::vector<std::pair<std::uint64_t, std::function<void()>>> startRuns_;
  std::uint64_t lastStartRun_ = 0;
};

// A TList whose rows follow an arc of radius max(height / 2, length x width) centred level with the
// window's middle at x = R: the middle row sits at x 0, rows further up or down move right, and a row
// beyond the radius sits at x = R. Vertical, one column.
class TCircleList : public TList {
 public:
  static void Describe(TypeBuilder<TCircleList, TList>& type);
  std::unique_ptr<TListDataItem> CreateItem(int id, int score, float size) override;

  float length = 2;
};

}  // namespace wolf
