#pragma once

#include "engine/ui/ui_fixture.h"
#include "ui_kit/list/t_list.h"

namespace wolf::test {

// A list whose window is 400 x 500 in the middle of the screen, with a selectable row template of
// 400 x 100 anchored at the list's top-left corner.
class ListTest : public UiTest {
 protected:
  template <class List = TList, class Row = TListItemSelectable>
  Ref<List> MakeList(Vector2 size = {400, 500}) {
    auto mask = Add<Image>("List", {-size.x / 2, size.y / 2}, size);
    auto row = Add<Image>("Row", {0, 0}, {400, 100}, &mask->transform());
    row->rectTransform().SetAnchorMin({0, 1});
    row->rectTransform().SetAnchorMax({0, 1});
    auto list = mask->object().AddComponent<List>();
    list->itemPrefab = row->object().AddComponent<Row>();
    Step();
    return list;
  }
  // The screen point at the middle of a row shown at `shouldPos` in a list made by MakeList.
  static Vector2 RowPoint(float shouldPos, Vector2 size = {400, 500}) {
    return Screen({-size.x / 2 + 207.5f, size.y / 2 - shouldPos - 50});
  }
};

}  // namespace wolf::test
