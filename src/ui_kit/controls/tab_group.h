#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace wolf {

class TText;

// One tab of a TabGroup: SetSelect(on) shows selectState or unSelectState, switches off the TButton on
// its object while selected (a selected tab does not click) and gives targetText the style and colour of
// the state, by their ids in TTextStyleManager.
class TabBtn : public Component {
 public:
  static void Describe(TypeBuilder<TabBtn, Component>& type);

  void SetSelect(bool on);
  void SetStyle(int id);
  void SetColor(int id);

  Ref<SceneObject> selectState;
  Ref<SceneObject> unSelectState;
  Ref<TText> targetText;
  int selectStyle = 0;
  int unSelectStyle = 0;
  int selectColor = 0;
  int unSelectColor = 0;
};

// A tab bar over the group's children that are active themselves, numbered from 1 in child order: a
// click on a tab's TButton selects it, unless preCheckEvent(index) answers false. Selecting raises
// onTabBtn(index) and, with ctrlPage, shows entry index - 1 of `pages` only. curIdx is 0 until a tab is
// selected; values outside 1 .. the child count are ignored.
class TabGroup : public Component {
 public:
  static void Describe(TypeBuilder<TabGroup, Component>& type);

  void Init();
  void ReInit() {
    isInit = false;
    Init();
  }
  void ShowItem(int index);  // Marks the tabs only: no pages, no event.
  Ref<TabBtn> GetTabBtn(int index) const;
  int curIdx() const { return _index; }
  void SetCurIdx(int index);

  void Wake() override { Init(); }

  std::function<void(int)> onTabBtn;
  std::function<bool(int)> preCheckEvent;
  bool ctrlPage = false;
  std::vector<Ref<SceneObject>> pages;
  bool isInit = false;
  std::vector<Ref<TabBtn>> childRefs;
  int _index = 0;

 private:
  void MarkTabs(int index);
};

}  // namespace wolf
