#pragma once

#include <functional>
#include <string>

#include "engine/ui/selectable.h"

namespace wolf {

class Canvas;
class TText;

// The kit's button: a caption, a warning state and events that the button looks follow.
//   text          the label's text; the empty text, and writes ignored, without a label
//   warning       raises warningChanged(value) when it changes
//   interactable  raises interactableChanged(the state read back) when it changes
// Its destruction removes every click listener.
class TButton : public Button {
 public:
  static void Describe(TypeBuilder<TButton, Button>& type);

  std::string text() const;
  void SetText(const std::string& text);
  bool warning() const { return _warning; }
  void SetWarning(bool warning);
  bool interactable() const { return Selectable::interactable(); }
  void SetInteractable(bool interactable);

  void OnDestroy() override {
    Button::OnDestroy();
    onClick.RemoveAllListeners();
  }

  Ref<TText> label;
  Event<bool> interactableChanged;
  Event<bool> warningChanged;
  bool _warning = false;
};

// A button the player can drag around inside its canvas. While pressed on a device that reports
// pressure it tells the touch's pressure as 0..1, reaching 1 at 80 % of the strongest press; a drag
// never clicks. restoreEvent is raised when it is enabled and when a press ends, also by switching the
// button off, which ends its press and its drag.
class THoverButton : public TButton, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  static void Describe(TypeBuilder<THoverButton, TButton>& type);

  void OnBeginDrag(PointerEventData& /*data*/) override { isDraging = true; }
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& /*data*/) override { isDraging = false; }
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Ref<RectTransform> rt;
  Ref<Canvas> canvas;
  Ref<RectTransform> canvas_rt;
  bool isDraging = false;
  int status = 0;  // 1 while pressed.
  std::function<void(float)> pressureChange;
  std::function<void()> restoreEvent;

 private:
  void Released();
};

}  // namespace wolf
