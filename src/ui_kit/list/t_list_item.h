#pragma once

#include <vector>

#include "engine/ui/event_system.h"
#include "ui_kit/animation/tween_animation.h"
#include "ui_kit/references/refer_game_objects.h"

namespace wolf {

class TList;

// A row view of a TList: an instance of the list's template that shows one row at a time. Scripts reach
// its parts by name (ReferGameObjects) and fill it in the list's onRenderFunc. The template's
// startAnimations, delayWithIndex (seconds between rows) and totalDuration (seconds after the last
// row) stage the list's start animation.
class TListItem : public ReferGameObjects {
 public:
  static void Describe(TypeBuilder<TListItem, ReferGameObjects>& type);

  void Init(TList* list);
  void ResetAnim();  // Each start animation stops at its end.
  void PlayStartAnim();

  int id = 0;
  Ref<TList> parent;
  float totalDuration = -1;
  float delayWithIndex = 0;
  std::vector<Ref<TTweenAnimation>> startAnimations;
};

// A row view that reports clicks to the list's onClickFunc.
class TListItemClickable : public TListItem,
                           public PointerClickHandler,
                           public PointerDownHandler,
                           public PointerUpHandler {
 public:
  static void Describe(TypeBuilder<TListItemClickable, TListItem>& type);

  void ClickHandler();
  void OnPointerClick(PointerEventData& /*data*/) override { ClickHandler(); }
  void OnPointerDown(PointerEventData& /*data*/) override {}
  void OnPointerUp(PointerEventData& /*data*/) override {}
};

// A row view that a pointer click selects (unless the list is locked); the click does not call
// onClickFunc, while ClickHandler still does.
class TListItemSelectable : public TListItemClickable {
 public:
  static void Describe(TypeBuilder<TListItemSelectable, TListItemClickable>& type);
  void OnPointerClick(PointerEventData& data) override;

  bool isSelected = false;  // Written by the list.
};

}  // namespace wolf
