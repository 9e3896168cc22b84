#pragma once

#include "engine/types/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace wolf {

enum class Transition { kNone, kColorTint, kSpriteSwap, kAnimation };
void Describe(EnumBuilder<Transition>& type);

// The tints of a control's states, multiplied into its target graphic's colour.
struct ColorBlock {
  static void Describe(TypeBuilder<ColorBlock>& type);
  Color normalColor = kWhite;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // Seconds, unscaled.
  bool operator==(const ColorBlock&) const = default;
};

// The sprites of a control's states, shown in place of its target image's own.
struct SpriteState {
  static void Describe(TypeBuilder<SpriteState>& type);
  Ref<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// The base of the controls: interactable or not, with a look per state (normal, highlighted while a
// finger is over it, pressed, selected, disabled). It is not interactable while a canvas group above
// forbids it. The kAnimation transition leaves the look to other components.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class SelectionState { kNormal, kHighlighted, kPressed, kSelected, kDisabled };
  static void Describe(TypeBuilder<Selectable, Component>& type);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic);
  Image* image() const { return Cast<Image>(targetGraphic_.get()); }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& state);
  SelectionState currentSelectionState() const;
  // A canvas group above began or stopped forbidding use.
  void OnCanvasGroupChanged() { Evaluate(true); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Selectable() = default;
  // Shows the current state; `instant` skips the fade.
  void Evaluate(bool instant = false);
  virtual void DoStateTransition(SelectionState state, bool instant);
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::kColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState spriteState_;
};

// Raises onClick when a press is released over it, unless the press became a drag of something else.
class Button : public Selectable, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<Button, Selectable>& type);
  Button() = default;

  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace wolf
