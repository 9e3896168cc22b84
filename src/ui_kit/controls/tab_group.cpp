/*
 * Drives a tab bar in which one numbered tab at a time is marked as selected. Init collects the
 * tabs and wires each button's click to SetCurIdx, which stores the index, switches the pages,
 * marks the tabs and then raises the event. A tab's number is its place in childRefs plus one, and
 * the pages are matched to tabs by that same place, so Init has to run again after the children
 * change.
 */
#include "ui_kit/controls/tab_group.h"

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/list/callback_property.h"
#include "ui_kit/text/text_styles.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {

const RegisterTypes<TabBtn, TabGroup> kTypes;

}  // namespace

void TabBtn::Describe(TypeBuilder<TabBtn, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("selectState", &TabBtn::selectState, kBoth)
      .Field("unSelectState", &TabBtn::unSelectState, kBoth)
      .Field("targetText", &TabBtn::targetText, kBoth)
      .Field("selectStyle", &TabBtn::selectStyle, kBoth)
      .Field("unSelectStyle", &TabBtn::unSelectStyle, kBoth)
      .Field("selectColor", &TabBtn::selectColor, kBoth)
      .Field("unSelectColor", &TabBtn::unSelectColor, kBoth)
      .Method("SetSelect", &TabBtn::SetSelect)
      .Method("SetStyle", &TabBtn::SetStyle)
      .Method("SetColor", &TabBtn::SetColor);
}

void TabBtn::SetSelect(bool on) {
  if (selectState) selectState->SetActive(on);
  if (unSelectState) unSelectState->SetActive(!on);
  // The button is looked up at each call, so a tab without one still changes its look.
  if (const auto button = object().GetComponent<TButton>()) button->SetEnabled(!on);
  SetStyle(on ? selectStyle : unSelectStyle);
  SetColor(on ? selectColor : unSelectColor);
}

void TabBtn::SetStyle(int id) {
  if (targetText) TTextStyleManager::SetStyle(id, *targetText);
}

void TabBtn::SetColor(int id) {
  if (targetText) TTextStyleManager::SetColor(id, *targetText);
}

void TabGroup::Describe(TypeBuilder<TabGroup, Component>& type) {
  type.Field("ctrlPage", &TabGroup::ctrlPage, kAuthored | kScript)
      .Field("pages", &TabGroup::pages, kAuthored | kScript)
      .Property("curIdx", &TabGroup::curIdx, &TabGroup::SetCurIdx)
      .Property("onTabBtn", &SetOnly<&TabGroup::onTabBtn>::Get, &SetOnly<&TabGroup::onTabBtn>::Set)
      .Property("preCheckEvent", &SetOnly<&TabGroup::preCheckEvent>::Get,
                &SetOnly<&TabGroup::preCheckEvent>::Set)
      .Method("Init", &TabGroup::Init)
      .Method("ReInit", &TabGroup::ReInit)
      .Method("ShowItem", &TabGroup::ShowItem)
      .Method("GetTabBtn", &TabGroup::GetTabBtn);
}

void TabGroup::Init() {
  childRefs.clear();
  std::vector<Ref<SceneObject>> tabs;  // The tree may change in the listeners' removal.
  for (Transform* child : transform().children()) {
    if (child->object().activeSelf()) tabs.emplace_back(&child->object());
  }
  for (const Ref<SceneObject>& tab : tabs) {
    const auto button = tab->GetComponent<TabBtn>();
    if (!button) continue;  // Not a tab.
    childRefs.emplace_back(button.get());
    // Taken after the append, so the first tab gets 1. Inactive children and children without a
    // TabBtn use up no number: if the second of three children is inactive, the third becomes tab
    // 2.
    const int index = static_cast<int>(childRefs.size());
    if (const auto clicks = tab->GetComponent<TButton>()) {
      // Lets Init run again without a click selecting twice. It also drops click listeners that
      // others added, so those have to be added after Init.
      clicks->onClick.RemoveAllListeners();
      clicks->onClick.AddListener(this, [this, index] {
        if (!preCheckEvent || preCheckEvent(index)) SetCurIdx(index);
      });
    }
  }
  isInit = true;
}

void TabGroup::SetCurIdx(int index) {
  // Selecting the current index again is not filtered out: pages, marks and event all run once
  // more.
  if (index <= 0 || index > transform().childCount()) return;
  // Stored before the callbacks, so that onTabBtn already reads the new curIdx.
  _index = index;
  if (ctrlPage) {
    // The lists may differ in length; pages beyond the number of tabs are left as they are.
    const std::size_t count = std::min(childRefs.size(), pages.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (pages[i]) pages[i]->SetActive(static_cast<int>(i) + 1 == index);
    }
  }
  MarkTabs(index);
  if (onTabBtn) onTabBtn(index);
}

void TabGroup::MarkTabs(int index) {
  for (std::size_t i = 0; i < childRefs.size(); ++i) {
    if (const Ref<TabBtn> tab = childRefs[i]) tab->SetSelect(static_cast<int>(i) + 1 == index);
  }
}

void TabGroup::ShowItem(int index) {
  // The index is not checked here: 0 deselects every tab and sets curIdx back to 0.
  MarkTabs(index);
  _index = index;
}

Ref<TabBtn> TabGroup::GetTabBtn(int index) const {
  if (index < 1 || index > static_cast<int>(childRefs.size())) {
    throw Error("TabGroup has no tab {}: it has {}", index, childRefs.size());
  }
  return childRefs[index - 1];
}

}  // namespace wolf
