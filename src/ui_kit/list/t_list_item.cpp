/*
 * Registers the row views with the type system and turns their clicks into calls on the list. Init
 * stores that list as parent, and both click paths go through it with the view's current id: one
 * to onClickFunc, the other to ChildSelect.
 */
#include "ui_kit/list/t_list_item.h"

#include "engine/types/type_builder.h"
#include "ui_kit/list/t_list.h"

namespace wolf {
namespace {

const RegisterTypes<TListItem, TListItemClickable, TListItemSelectable> kTypes;

}  // namespace

void TListItem::Describe(TypeBuilder<TListItem, ReferGameObjects>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("id", &TListItem::id, kScript)
      .Field("parent", &TListItem::parent, kScript)
      .Field("totalDuration", &TListItem::totalDuration, kBoth)
      .Field("delayWithIndex", &TListItem::delayWithIndex, kBoth)
      .Field("startAnimations", &TListItem::startAnimations, kBoth)
      .Method("Init", &TListItem::Init)
      .Method("ResetAnim", &TListItem::ResetAnim)
      .Method("PlayStartAnim", &TListItem::PlayStartAnim);
}

void TListItem::Init(TList* list) { parent = list; }

// Empty slots are skipped. A tween of length 0.4 gets only Stop(1); one of length 2.5 is then also
// moved to 2.5 by ShowFrame.
void TListItem::ResetAnim() {
  for (std::size_t i = 0; i < startAnimations.size(); ++i) {
    const Ref<TTweenAnimation> animation = startAnimations[i];
    if (!animation) continue;
    animation->Stop(1);
    // Position 1 is the end of a tween of up to a second; a longer one is shown at its own end, not
    // part of the way there.
    if (const float end = animation->length(); end > 1) animation->ShowFrame(end);
  }
}

void TListItem::PlayStartAnim() {
  // The size is read again on each pass, so a change to startAnimations during Play leaves no
  // stale iterator.
  for (std::size_t i = 0; i < startAnimations.size(); ++i) {
    if (const Ref<TTweenAnimation> animation = startAnimations[i]) animation->Play();
  }
}

void TListItemClickable::Describe(TypeBuilder<TListItemClickable, TListItem>& type) {
  type.Method("OnPointerClick",
              [](TListItemClickable& self, PointerEventData& data) { self.OnPointerClick(data); })
      .Method("OnPointerDown",
              [](TListItemClickable& self, PointerEventData& data) { self.OnPointerDown(data); })
      .Method("OnPointerUp", [](TListItemClickable& self, PointerEventData& data) { self.OnPointerUp(data); })
      .Method("ClickHandler", &TListItemClickable::ClickHandler);
}

// Does not look at isLock, so a locked list still gets this call; without a parent or an
// onClickFunc nothing happens.
void TListItemClickable::ClickHandler() {
  const Ref<TList> list = parent;
  if (list && list->onClickFunc) list->onClickFunc(this, id);
}

void TListItemSelectable::Describe(TypeBuilder<TListItemSelectable, TListItemClickable>& type) {
  type.Field("isSelected", &TListItemSelectable::isSelected, kScript)
      .Method("OnPointerClick",
              [](TListItemSelectable& self, PointerEventData& data) { self.OnPointerClick(data); });
}

// Leaves isSelected alone: the view passes on its id, and the list decides.
void TListItemSelectable::OnPointerClick(PointerEventData& /*data*/) {
  const Ref<TList> list = parent;
  if (list && !list->isLock) list->ChildSelect(id);
}

}  // namespace wolf
