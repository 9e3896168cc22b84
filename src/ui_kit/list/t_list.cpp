/*
 * Shows a scored list in which only the rows inside the window hold a view, taken from a pool.
 * Init creates the pool, AddData then collects rows, and InitDone sorts them, lays them out and
 * selects one. After that, a row added, removed, resized or rescored leads to Layout, which places
 * the rows and updates the window. The window update attaches and returns views and runs script
 * callbacks. These may change the rows, so it stops when revision_ has moved, and other methods
 * look rows up again by id.
 */
#include "ui_kit/list/t_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_kit/list/callback_property.h"

namespace wolf {
namespace {

const RegisterTypes<TList, TCircleList> kTypes;

void ShowSelected(TListItem* view, bool selected) {
  if (auto* selectable = Cast<TListItemSelectable>(view)) selectable->isSelected = selected;
}

}  // namespace

// Rows.

bool TListDataItem::UpdatePos() {
  // Measured from the window's start: a row at 500 with currentPos -450 stands at 50. The result
  // is true only when a view was attached just now, which tells UpdateCurrentPos to fill it.
  shouldPos = parent->currentPos + showPos;
  const bool visible = JudgeShouldShow(shouldPos);
  if (visible && !item) {
    item = parent->TakeView();
    SceneObject& view = item->object();
    view.SetActive(true);
    // While rendering is held back for a start animation, the view is attached but hidden.
    // FinishStartAnimation finds it by that state.
    if (!parent->shouldRender) view.SetActive(false);
    item->id = id;
    if (parent->isSelectable) ShowSelected(item.get(), isSelected);
    rt = view.rectTransform();
    UpdateAnchoredPosition();
    return true;
  }
  if (!visible && item) {
    parent->ReturnView(*this, true);  // May run a callback: this row is not touched after it.
    return false;
  }
  if (visible) UpdateAnchoredPosition();
  return false;
}

// Both ends count as visible: with size 40 and maskSize 300 a row holds a view from -40 to 300.
bool TListDataItem::JudgeShouldShow(float at) const { return at + size >= 0 && at <= parent->maskSize; }

void TListDataItem::UpdateAnchoredPosition() {
  if (!rt) return;
  // The y axis points up, so distances down the list are negated. With the pivot Init sets, the
  // position is that of the view's top left corner.
  rt->SetAnchoredPosition(parent->isVertical ? Vector2(inversePos, -shouldPos)
                                             : Vector2(shouldPos, -inversePos));
  UpdateSize();
}

void TListDataItem::UpdateSize() {
  if (!rt || !parent->itemPrefab) return;
  const RectTransform* shape = parent->itemPrefab->object().rectTransform();
  if (!shape) return;
  const Vector2 across = glm::abs(shape->rect().size());
  // Only the extent along the scroll direction follows the row's size; the other one is the
  // template's.
  const Vector2 wanted = parent->isVertical ? Vector2(across.x, size) : Vector2(size, across.y);
  if (rt->rect().size() != wanted) rt->SetSize(wanted);
}

void TListCircleDataItem::UpdateAnchoredPosition() {
  if (!rt) return;
  const RectTransform* own = parent->rect();
  const Vector2 extent = own ? glm::abs(own->rect().size()) : Vector2(0);
  // The cast holds because these rows are created only by TCircleList::CreateItem.
  const float length = static_cast<const TCircleList*>(parent)->length;
  const float radius = std::max(extent.y / 2, length * extent.x);
  // The row's middle, measured from the middle of the list, decides how far it moves aside. With
  // height 600 and radius 300, a row centred at 300 gets x = 0 and one centred at 0 gets x = 300.
  // A greater `length` can raise the radius and flatten the arc.
  const float fromMiddle = extent.y / 2 - (shouldPos + size / 2);
  const float square = radius * radius - fromMiddle * fromMiddle;
  // Beyond the radius the arc has no point: such rows stand at its far side, x = R.
  const float x = square >= 0 ? radius - std::sqrt(square) : radius;
  rt->SetAnchoredPosition({x, -shouldPos});
  UpdateSize();
}

// The list.

void TList::Describe(TypeBuilder<TList, TScroller>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("itemPrefab", &TList::itemPrefab, kBoth)
      .Field("isAutoScrollBottom", &TList::isAutoScrollBottom, kBoth)
      .Field("isAutoScrollTop", &TList::isAutoScrollTop, kBoth)
      .Field("autoTime", &TList::autoTime, kBoth)
      .Field("isUpdateTween", &TList::isUpdateTween, kBoth)
      .Field("sortClock", &TList::sortClock, kBoth)
      .Field("gap", &TList::gap, kBoth)
      .Field("selectId", &TList::selectId, kBoth)
      .Property("col", &TList::col, &TList::SetCol, kBoth)
      .Field("colGap", &TList::colGap, kBoth)
      .Field("colSize", &TList::colSize, kBoth)
      .Field("isSelectable", &TList::isSelectable, kScript)
      .Property("onRenderFunc", &SetOnly<&TList::onRenderFunc>::Get, &SetOnly<&TList::onRenderFunc>::Set)
      .Property("onClickFunc", &SetOnly<&TList::onClickFunc>::Get, &SetOnly<&TList::onClickFunc>::Set)
      .Property("onRecycleFunc", &SetOnly<&TList::onRecycleFunc>::Get, &SetOnly<&TList::onRecycleFunc>::Set)
      .Property("onSelectFunc", &SetOnly<&TList::onSelectFunc>::Get, &SetOnly<&TList::onSelectFunc>::Set)
      .Property("onDeSelectFunc", &SetOnly<&TList::onDeSelectFunc>::Get,
                &SetOnly<&TList::onDeSelectFunc>::Set)
      .Property("onMainShow", &SetOnly<&TList::onMainShow>::Get, &SetOnly<&TList::onMainShow>::Set)
      .Property("onPositionUpdateFunc", &SetOnly<&TList::onPositionUpdateFunc>::Get,
                &SetOnly<&TList::onPositionUpdateFunc>::Set)
      .Property("preCheckSelectEvent", &SetOnly<&TList::preCheckSelectEvent>::Get,
                &SetOnly<&TList::preCheckSelectEvent>::Set)
      .Method("Start", &TList::FirstFrame)
      .Method("ClearPool", &TList::ClearPool)
      .Method("Init", &TList::Init)
      .Method("InitDone", &TList::InitDone)
      .Method("FinishStartAnimation", &TList::FinishStartAnimation)
      .Method("PlayStartAnimation",
              [](TList& self, std::optional<std::function<void()>> callback) {
                // An omitted callback becomes an empty function, which EndStartAnimation skips.
                self.PlayStartAnimation(callback.value_or(nullptr));
              })
      .Method("AddData", [](TList& self, int id, int score) { self.AddData(id, score); })
      .Method("AddData", [](TList& self, int id, int score, float size) { self.AddData(id, score, size); })
      .Method("RemoveData", &TList::RemoveData)
      .Method("Clear", &TList::Clear)
      .Method("UpdateAllData", &TList::UpdateAllData)
      .Method("UpdateData", &TList::UpdateData)
      .Method("UpdateSize", &TList::UpdateSize)
      .Method("UpdateScore", &TList::UpdateScore)
      .Method("ScrollToIndex", &TList::ScrollToIndex)
      .Method("ScrollToBottom", &TList::ScrollToBottom)
      .Method("ScrollToTop", &TList::ScrollToTop)
      .Method("ChildSelect", &TList::ChildSelect)
      .Method("GetPosWithIndex", &TList::GetPosWithIndex)
      .Method("GetIndex", &TList::GetIndex)
      .Method("GetIdx", &TList::GetIdx)
      .Method("ItemIsActive", &TList::ItemIsActive)
      .Method("GetItemWithId", &TList::GetItemWithId)
      .Method("GetAllItem", &TList::GetAllItem);
}

TList::TList() = default;
TList::~TList() = default;

void TList::SetCol(int col) {
  // Layout divides by the column count, so zero must not get in. The new count takes effect at the
  // next layout.
  if (col < 1) throw Error("TList.col must be at least 1, not {}", col);
  col_ = col;
}

TListDataItem* TList::Find(int id) const {
  const auto found = datasMap.find(id);
  return found == datasMap.end() ? nullptr : found->second;
}

Vector2 TList::TemplateSize() const {
  const RectTransform* shape = itemPrefab ? itemPrefab->object().rectTransform() : nullptr;
  return shape ? glm::abs(shape->rect().size()) : Vector2(0);
}

std::unique_ptr<TListDataItem> TList::CreateItem(int id, int score, float size) {
  return Prepare(std::make_unique<TListDataItem>(), id, score, size);
}

std::unique_ptr<TListDataItem> TList::Prepare(std::unique_ptr<TListDataItem> row, int id, int score,
                                              float size) {
  row->id = id;
  row->score = score;
  row->size = size;
  row->parent = this;
  return row;
}

// May be called again to refill the list: the rows are cleared, but the pool is kept.
// `isSelectable` is worked out together with the pool, so a later call leaves it as it is.
void TList::Init() {
  if (RectTransform* own = rect()) own->SetPivot({0, 1});
  if (RectTransform* shape = itemPrefab ? itemPrefab->object().rectTransform() : nullptr)
    shape->SetPivot({0, 1});
  if (!pool_) {
    pool_.emplace(
        [this] {
          if (!itemPrefab) throw Error("TList '{}' has no itemPrefab", object().name());
          Ref<TListItem> view = Instantiate(itemPrefab, &transform());
          view->object().SetActive(true);
          view->parent = this;
          return view;
        },
        [](const Ref<TListItem>& view) {
          if (view && !view->object().isBeingDestroyed()) Destroy(&view->object());
        });
    isSelectable = itemPrefab && Cast<TListItemSelectable>(itemPrefab.get());
  }
  Clear();
  // Reopens the filling phase, in which AddData only collects rows until InitDone.
  isInit = false;
  // Rows of a template with a start animation get hidden, unfilled views until
  // FinishStartAnimation sets this again.
  if (itemPrefab && itemPrefab->totalDuration > 0) shouldRender = false;
}

Ref<TListItem> TList::TakeView() {
  if (!pool_) throw Error("TList '{}' is used before Init", object().name());
  Ref<TListItem> view;
  // A view destroyed by someone else is dropped from the pool's free list.
  while (!view) view = pool_->Get();
  return view;
}

void TList::ReturnView(TListDataItem& row, bool notify) {
  // The row lets go of its view and the id is copied before the callback runs, since the callback
  // may remove the row. The view is already back in the pool by then.
  Ref<TListItem> view = std::move(row.item);
  row.item = nullptr;
  row.rt = nullptr;
  const int id = row.id;
  if (!view) return;
  view->object().SetActive(false);
  view->ResetAnim();  // A start animation cut short does not come back with the view's next row.
  if (pool_) pool_->PushBack(view);
  if (notify && onRecycleFunc) onRecycleFunc(view.get(), id);
}

void TList::Clear() {
  StopMotion();  // The old rows' ease or coast would carry the new ones away.
  currentPos = 0;
  selectId = -1;
  Changed();
  // The rows are moved out first, so the list is already empty while their views go back. The
  // recycle callback is not run for them.
  auto rows = std::exchange(datas, {});
  datasMap.clear();
  for (auto& row : rows) {
    if (row->item) ReturnView(*row, false);
  }
}

void TList::ClearPool() {
  if (!pool_) return;
  for (auto& row : datas) {
    row->item = nullptr;  // The pool destroys every view it made: rows let go of theirs.
    row->rt = nullptr;
  }
  pool_->Clear();
}

bool TList::Precedes(const TListDataItem& row, const TListDataItem& other) const {
  // Higher scores come first, or lower ones with `sortClock`: scores 5 and 3 stand as 5, 3 or as
  // 3, 5. Ids break ties, so the order does not depend on when rows were added.
  if (row.score != other.score) return sortClock ? row.score < other.score : row.score > other.score;
  return row.id < other.id;
}

// Puts the row before the first one it precedes, which needs rows already in order. The `index`
// fields from there on are out of date until Layout runs.
int TList::Insert(std::unique_ptr<TListDataItem> row) {
  const auto at =
      std::find_if(datas.begin(), datas.end(), [&](const auto& other) { return Precedes(*row, *other); });
  const auto index = at - datas.begin();
  datas.insert(at, std::move(row));
  return static_cast<int>(index);
}

std::unique_ptr<TListDataItem> TList::Take(int index) {
  auto row = std::move(datas.at(index));
  datas.erase(datas.begin() + index);
  return row;
}

void TList::AddData(int id, int score, float size) {
  // A negative size stands for the template's extent along the scroll direction.
  if (size < 0) size = isVertical ? TemplateSize().y : TemplateSize().x;
  if (TListDataItem* present = Find(id)) {
    // An id already present keeps its row and size; only its score can change, and only once
    // filling is over.
    if (isInit && present->score != score) UpdateScore(id, score);
    return;
  }
  auto row = CreateItem(id, score, size);
  // The map points at rows that `datas` owns. Inserting and sorting move the owning pointers, not
  // the rows, so these addresses stay valid.
  datasMap[id] = row.get();
  Changed();
  if (!isInit) {
    row->index = rowCount();
    datas.push_back(std::move(row));
    return;
  }
  const int at = Insert(std::move(row));
  // Judged before Layout, whose callbacks may change the number of rows.
  const bool atEnd = at == rowCount() - 1;
  Layout(at);
  const TListDataItem* added = Find(id);  // The layout's callbacks may have changed the rows.
  if (!added) return;
  if (isAutoScrollBottom && atEnd) {
    ScrollToBottom(true, autoTime);
  } else if (at == 0) {
    currentPos -= added->size;  // Seen at the next window update.
    if (isAutoScrollTop) ScrollToTop(true, autoTime);
  }
}

void TList::InitDone() {
  isInit = true;
  if (datas.empty()) return;
  // Equal scores fall in ascending id order, as insertions put them.
  std::sort(datas.begin(), datas.end(), [this](const auto& a, const auto& b) { return Precedes(*a, *b); });
  // An id put in `selectId` during filling is the one to select; otherwise the first row is. It is
  // read before Layout runs callbacks.
  const int target = selectId != -1 ? selectId : datas.front()->id;
  Changed();
  Layout(0);
  // Cleared so that ChildSelect does not take the target for the row already selected and return.
  selectId = -1;
  ChildSelect(target);
}

// Places the rows from `from` on; earlier ones keep their places. With gap 10, one column and rows
// of 40 the positions are 5, 55 and 105, and the content is 105 + 40 + 5 = 150 long.
void TList::Layout(int from) {
  const int count = rowCount();
  from = std::max(from, 0);
  if (!isInit) {  // While filling, rows are only collected.
    for (int i = from; i < count; ++i) datas[i]->index = i;
    return;
  }
  if (count == 0) return;
  for (int i = from; i < count; ++i) {
    TListDataItem& row = *datas[i];
    row.index = i;
    const int line = i / col_;
    const int column = i - line * col_;
    if (line == 0) {
      row.pos = gap / 2;
    } else {
      const TListDataItem& before = *datas[(line - 1) * col_];  // The line's extent is its first row's.
      row.pos = before.pos + before.size + gap;
    }
    row.showPos = row.pos;
    row.showPosInit = true;
    row.inversePos = colGap / 2 + (colSize + colGap) * static_cast<float>(column);
  }
  const TListDataItem& last = *datas.back();
  SetContentSize(last.pos + last.size + gap / 2);
  UpdateCurrentPos();
}

void TList::UpdateCurrentPos() {
  const std::uint64_t revision = revision_;
  int nearest = -1;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < datas.size(); ++i) {
    TListDataItem& row = *datas[i];
    const bool attached = row.UpdatePos();
    // A callback that changed the rows has laid them out again, with a window update of its own.
    if (revision_ != revision) return;
    // Distance between the row's middle and the window's: at 100 with size 40 and maskSize 300 it
    // is |120 - 150| = 30. On a tie the earlier row stays nearest.
    const float distance = std::abs(row.shouldPos + row.size / 2 - maskSize / 2);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = row.id;
    }
    // A row is filled when its view is attached, not at each scroll step; UpdateData refreshes one
    // already on show.
    if (attached && shouldRender) {
      Render(row);
      if (revision_ != revision) return;
    }
  }
  if (!datas.empty() && onMainShow) {
    onMainShow(nearest);
    if (revision_ != revision) return;
  }
  // How far the last row's start lies beyond the window's end; negative once it has come inside.
  if (onPositionUpdateFunc) onPositionUpdateFunc(datas.empty() ? 0 : datas.back()->shouldPos - maskSize);
}

void TList::Render(TListDataItem& row) {
  if (onRenderFunc && row.item) onRenderFunc(row.item.get(), row.id);
}

void TList::ChildSelect(int id) {
  // Asked first, even for the id already selected; a refusal leaves the selection alone.
  if (preCheckSelectEvent && !preCheckSelectEvent(id)) return;
  if (id == selectId || !isSelectable) return;
  if (TListDataItem* old = Find(selectId)) {
    // Copied because the deselect callback may change the selection or remove the row, and
    // UpdateData needs the old id afterwards.
    const int oldId = selectId;
    old->isSelected = false;
    ShowSelected(old->item.get(), false);
    if (onDeSelectFunc) onDeSelectFunc(oldId);
    UpdateData(oldId);
  }
  TListDataItem* row = Find(id);
  if (!row) return;
  row->isSelected = true;
  ShowSelected(row->item.get(), true);
  if (onSelectFunc) onSelectFunc(id);
  // Goes by id, not through `row`, which the select callback may have removed.
  UpdateData(id);
  // Assigned last, so the select callback and the refill above still find the earlier value in it.
  selectId = id;
}

void TList::UpdateScore(int id, int score) {
  TListDataItem* row = Find(id);
  if (!row || row->score == score) return;
  const int old = row->index;
  // The row is taken out before it is inserted again, so it is not compared with itself and the
  // others stay in order.
  auto taken = Take(old);
  taken->score = score;
  const int at = Insert(std::move(taken));
  Changed();
  // Rows between the two places shift as well: a move from 7 to 2 lays out from 2 on.
  Layout(std::min(old, at));
}

void TList::RemoveData(int id) {
  TListDataItem* row = Find(id);
  if (!row) return;
  const int at = row->index;
  const bool wasSelected = id == selectId;
  // The view goes back to the pool before the row dies, or no row would hold it any more. No
  // recycle callback runs here.
  if (row->item) ReturnView(*row, false);
  datasMap.erase(id);
  const auto removed = Take(at);
  Changed();
  // The selection passes to the row that moved up, or to the one before when the last was removed.
  // The removed row has left the map, so ChildSelect finds no old row and runs no deselect
  // callback.
  if (wasSelected) {
    if (at < rowCount()) {
      ChildSelect(datas[at]->id);
    } else if (at > 0) {
      ChildSelect(datas[at - 1]->id);
    } else {
      ChildSelect(-1);
    }
  }
  Layout(std::min(at, rowCount()));
}

void TList::UpdateSize(int id, int size) {
  TListDataItem* row = Find(id);
  if (!row) return;
  row->size = static_cast<float>(size);
  if (row->item && row->JudgeShouldShow(row->shouldPos)) {
    row->UpdateSize();
    if (shouldRender) Render(*row);
    // Looked up again because the render callback may have removed the row.
    row = Find(id);
    if (!row) return;
  }
  Changed();
  Layout(row->index);
}

void TList::UpdateData(int id) {
  TListDataItem* row = Find(id);
  // A row without a view needs nothing now: it is filled when it next gets one.
  if (row && row->item && row->JudgeShouldShow(row->shouldPos) && shouldRender) Render(*row);
}

void TList::UpdateAllData() {
  std::vector<int> ids;  // Callbacks may change the rows.
  ids.reserve(datas.size());
  for (const auto& row : datas) ids.push_back(row->id);
  for (const int id : ids) UpdateData(id);
}

void TList::ScrollToIndex(int index, float time) {
  if (datas.empty()) return;
  index = std::clamp(index, 0, rowCount() - 1);
  // The first row's position is gap / 2, so index 0 scrolls to 0. With gap 10, a row at 105
  // scrolls to 5 - 105 = -100.
  ScrollToPos(gap / 2 - datas[index]->pos, time);
}

void TList::ScrollToBottom(bool autoCheck, float time) {
  if (datas.empty()) return;
  const TListDataItem& last = *datas.back();
  // With `autoCheck` the list follows only when its end is near: for size 40 and maskSize 300, a
  // last row at 339 is followed and one at 340 is not.
  if (!autoCheck || last.size > last.shouldPos - maskSize) ScrollToIndex(rowCount() - 1, time);
}

void TList::ScrollToTop(bool autoCheck, float time) {
  if (datas.empty()) return;
  const TListDataItem& first = *datas.front();
  // Here the limit is two row sizes: a first row of 40 must stand beyond -80.
  if (!autoCheck || first.shouldPos + 2 * first.size > 0) ScrollToIndex(0, time);
}

float TList::GetPosWithIndex(int index) const {
  if (datas.empty()) throw Error("TList '{}' has no rows", object().name());
  // Clamps the index as ScrollToIndex does, but an empty list has no position to give and throws.
  return -datas[std::clamp(index, 0, rowCount() - 1)]->pos;
}

int TList::GetIndex(int id) const {
  const TListDataItem* row = Find(id);
  // An unknown id gives 0, the same answer as for the first row.
  return row ? row->index : 0;
}

int TList::GetIdx(int index) const {
  if (index < 0) throw Error("TList index {} is negative", index);
  return index < rowCount() ? datas[index]->id : -1;
}

bool TList::ItemIsActive(int id) const {
  const TListDataItem* row = Find(id);
  return row && row->item;
}

Ref<TListItem> TList::GetItemWithId(int id) const {
  const TListDataItem* row = Find(id);
  return row ? row->item : nullptr;
}

std::vector<Ref<TListItem>> TList::GetAllItem() const {
  std::vector<Ref<TListItem>> all;
  // The search includes inactive objects, so it finds hidden and pooled views below the list, not
  // just those of visible rows.
  for (TListItem* view : object().GetComponentsInChildren<TListItem>(Search::kIncludeInactive))
    all.emplace_back(view);
  return all;
}

void TList::SetViewsActive(bool active) {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    // The view is held by its own reference and the size is read anew each round, since activating
    // an object may run code that changes the rows.
    if (const Ref<TListItem> view = datas[i]->item) view->object().SetActive(active);
  }
}

void TList::PlayStartAnimation(std::function<void()> callback) {
  const std::uint64_t run = ++lastStartRun_;
  // The callback is kept in the list under its run number, so that either the routine's end or
  // OnEnable can deliver it.
  startRuns_.emplace_back(run, std::move(callback));
  StartRoutine(StartAnimation(run));
}

Routine TList::StartAnimation(std::uint64_t run) {
  isLock = true;
  SetViewsActive(false);
  const bool animated = itemPrefab && !itemPrefab->startAnimations.empty();
  const float delay = itemPrefab ? itemPrefab->delayWithIndex : 0;
  const float total = itemPrefab ? itemPrefab->totalDuration : 0;
  if (animated) {
    co_await EndOfFrame{};
    co_await EndOfFrame{};
  }
  for (std::size_t i = 0; i < datas.size(); ++i) {  // The rows may change during the waits.
    const Ref<TListItem> view = datas[i]->item;
    if (!view) continue;
    const int id = datas[i]->id;
    view->PlayStartAnim();
    view->object().SetActive(true);
    if (onRenderFunc) onRenderFunc(view.get(), id);
    // Only rows with a view cost time: ten of them with a delay of 0.05 take half a second, and
    // the template's total duration follows.
    if (delay > 0) co_await Seconds(delay);
  }
  if (total > 0) co_await Seconds(total);
  std::vector<std::function<void()>> callbacks;
  for (auto at = startRuns_.begin(); at != startRuns_.end(); ++at) {
    if (at->first != run) continue;
    callbacks.push_back(std::move(at->second));
    // Taken out so that the callback runs once. The loop must end here, as the erase makes the
    // iterator invalid.
    startRuns_.erase(at);
    break;
  }
  EndStartAnimation(std::move(callbacks));
}

void TList::EndStartAnimation(std::vector<std::function<void()>> callbacks) {
  // Comes first because UpdateAllData fills nothing until `shouldRender` is set again. The
  // callbacks run last and find the list unlocked and filled.
  FinishStartAnimation();
  SetViewsActive(true);
  UpdateAllData();
  for (const auto& callback : callbacks) {
    if (callback) callback();
  }
}

void TList::FinishStartAnimation() {
  isLock = false;
  shouldRender = true;
  // Views kept hidden for the animation show now, filled, rather than staying blank until recycled.
  std::vector<int> hidden;  // Filling may change the rows.
  for (const auto& row : datas) {
    if (row->item && !row->item->object().activeSelf()) hidden.push_back(row->id);
  }
  for (const int id : hidden) {
    TListDataItem* row = Find(id);
    if (!row || !row->item) continue;
    row->item->object().SetActive(true);
    Render(*row);
  }
}

void TList::FirstFrame() {
  // The template only serves to be copied; the pool activates each copy it makes.
  if (itemPrefab) itemPrefab->object().SetActive(false);
}

void TList::OnEnable() {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (const Ref<TListItem> view = datas[i]->item) {
      view->object().SetActive(true);
      view->ResetAnim();
    }
  }
  // Start animations cut short by a deactivation: the list comes back whole, not locked and blank.
  if (startRuns_.empty()) return;
  std::vector<std::function<void()>> callbacks;
  // The runs are moved out before their callbacks are called, so a callback that starts a new
  // animation adds to a fresh list.
  for (auto& run : std::exchange(startRuns_, {})) callbacks.push_back(std::move(run.second));
  EndStartAnimation(std::move(callbacks));
}

void TList::OnDestroy() {
  Changed();
  // The list is emptied before views are destroyed, so code that runs meanwhile finds no rows.
  // Attached views go first, and the pool then clears the rest.
  auto rows = std::exchange(datas, {});
  datasMap.clear();
  for (auto& row : rows) {
    if (const Ref<TListItem> view = row->item) {
      view->Destroy();
      if (!view->object().isBeingDestroyed()) DestroyImmediate(&view->object());
    }
  }
  if (pool_) pool_->Clear();
  onRenderFunc = onClickFunc = nullptr;
  onSelectFunc = onDeSelectFunc = nullptr;
}

void TCircleList::Describe(TypeBuilder<TCircleList, TList>& type) {
  type.Field("length", &TCircleList::length, kAuthored | kScript);
}

std::unique_ptr<TListDataItem> TCircleList::CreateItem(int id, int score, float size) {
  // Differs from the base only in the row type, which places its view on the arc; filling, sorting
  // and layout stay those of TList.
  return Prepare(std::make_unique<TListCircleDataItem>(), id, score, size);
}

}  // namespace wolf
