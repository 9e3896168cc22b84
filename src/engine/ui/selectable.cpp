/*
 * Keeps a control's look in step with its flags, and turns clicks into onClick. Setters and
 * pointer handlers store their change and call Evaluate, which picks one state by priority and
 * hands it to the virtual DoStateTransition, where the target graphic is tinted or its sprite
 * overridden. While the component is disabled, changes are stored but not shown; OnEnable then
 * shows the current state without a fade, and OnDisable clears the flags and returns the look to
 * neutral.
 */
#include "engine/ui/selectable.h"

#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"

namespace wolf {
namespace {

const RegisterTypes<Transition, ColorBlock, SpriteState, Selectable, Button> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void Describe(EnumBuilder<Transition>& type) {
  type.Script()
      .Value("None", Transition::kNone)
      .Value("ColorTint", Transition::kColorTint)
      .Value("SpriteSwap", Transition::kSpriteSwap)
      .Value("Animation", Transition::kAnimation);
}

void ColorBlock::Describe(TypeBuilder<ColorBlock>& type) {
  type.Constructor<>()
      .Field("normalColor", &ColorBlock::normalColor, kBoth)
      .Field("highlightedColor", &ColorBlock::highlightedColor, kBoth)
      .Field("pressedColor", &ColorBlock::pressedColor, kBoth)
      .Field("selectedColor", &ColorBlock::selectedColor, kBoth)
      .Field("disabledColor", &ColorBlock::disabledColor, kBoth)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier, kBoth)
      .Field("fadeDuration", &ColorBlock::fadeDuration, kBoth);
}

void SpriteState::Describe(TypeBuilder<SpriteState>& type) {
  type.Constructor<>()
      .Field("highlightedSprite", &SpriteState::highlightedSprite, kBoth)
      .Field("pressedSprite", &SpriteState::pressedSprite, kBoth)
      .Field("selectedSprite", &SpriteState::selectedSprite, kBoth)
      .Field("disabledSprite", &SpriteState::disabledSprite, kBoth);
}

void Selectable::Describe(TypeBuilder<Selectable, Component>& type) {
  type.Requires<RectTransform>()
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable, kBoth)
      .Property("transition", &Selectable::transition, &Selectable::SetTransition, kBoth)
      .Property(
          "targetGraphic", [](const Selectable& self) { return Ref<Graphic>(self.targetGraphic()); },
          [](Selectable& self, Ref<Graphic> graphic) { self.SetTargetGraphic(graphic); }, kBoth)
      .Property("image", [](const Selectable& self) { return Ref<Image>(self.image()); })
      .Property("colors", &Selectable::colors, &Selectable::SetColors, kBoth)
      .Property("spriteState", &Selectable::spriteState, &Selectable::SetSpriteState, kBoth)
      .Method("IsInteractable", &Selectable::IsInteractable);
}

void Selectable::SetInteractable(bool interactable) {
  // The exchange stores the new value and returns the old one, so an unchanged setting ends here
  // and starts no fade.
  if (std::exchange(interactable_, interactable) == interactable) return;
  // Without this, a control switched off and on again during one press would come back looking
  // pressed.
  if (!interactable) isPointerDown_ = false;
  Evaluate();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(object()); }

void Selectable::SetTransition(Transition transition) {
  if (std::exchange(transition_, transition) == transition) return;
  Evaluate(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (targetGraphic_.get() == graphic) return;
  targetGraphic_ = graphic;
  Evaluate(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  Evaluate(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
  spriteState_ = state;
  Evaluate(true);
}

// The order of the tests is the priority. A control that is held with the finger over it is
// kPressed; once released it falls back to kSelected if hasSelection_ is set, otherwise to
// kHighlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::kDisabled;
  if (isPointerDown_) return SelectionState::kPressed;
  if (hasSelection_) return SelectionState::kSelected;
  if (isPointerInside_) return SelectionState::kHighlighted;
  return SelectionState::kNormal;
}

void Selectable::Evaluate(bool instant) {
  if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ == Transition::kColorTint && targetGraphic_) {
    // The entries follow the order of SelectionState, whose value is the index: kPressed is 2 and
    // picks pressedColor. Reordering the enum means reordering this array and the sprites below.
    const Color tints[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor,
                           colors_.selectedColor, colors_.disabledColor};
    const Color tint = tints[static_cast<int>(state)] * colors_.colorMultiplier;
    targetGraphic_->CrossFadeColor(tint, instant ? 0 : colors_.fadeDuration, true, true);
  } else if (transition_ == Transition::kSpriteSwap) {
    if (Image* target = image()) {
      // The normal state has no sprite of its own: null removes the override, so the image shows
      // its own sprite again.
      Sprite* sprites[] = {nullptr, spriteState_.highlightedSprite, spriteState_.pressedSprite,
                           spriteState_.selectedSprite, spriteState_.disabledSprite};
      target->SetOverrideSprite(sprites[static_cast<int>(state)]);
    }
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  isPointerDown_ = true;
  Evaluate();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Unlike the press, the release is taken even when the control is not interactable, so the flag
  // cannot stay set.
  isPointerDown_ = false;
  Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Tracked while not interactable too; currentSelectionState reports kDisabled until use is
  // allowed again, and then the highlight is already right.
  isPointerInside_ = true;
  Evaluate();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  Evaluate();
}

void Selectable::Wake() {
  // A target that was set beforehand wins; otherwise the control drives the graphic on its own
  // object.
  if (!targetGraphic_) targetGraphic_ = object().GetComponent<Graphic>();
}

void Selectable::OnEnable() { Evaluate(true); }

void Selectable::OnDisable() {
  // Cleared so that the next OnEnable does not start from an old press, hover or selection.
  isPointerDown_ = isPointerInside_ = hasSelection_ = false;
  if (transition_ == Transition::kColorTint && targetGraphic_) targetGraphic_->CrossFadeColor(kWhite, 0);
  if (transition_ == Transition::kSpriteSwap && image()) image()->SetOverrideSprite(nullptr);
}

void Button::Describe(TypeBuilder<Button, Selectable>& type) {
  type.Field("onClick", &Button::onClick, kScript);
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked at the click, not the press, so a button turned off while held down raises nothing.
  if (isActiveAndEnabled() && IsInteractable()) onClick();
}

}  // namespace wolf
