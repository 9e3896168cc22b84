#pragma once

#include <functional>
#include <optional>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace wolf {

// The on-screen stick: a press shows the base under the finger, a drag moves the knob and reports the
// unit direction. Start and end callbacks get the finger's screen position. One finger steers: others
// that touch the screen meanwhile are ignored.
class JoyStick : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public InitializePotentialDragHandler {
 public:
  static void Describe(TypeBuilder<JoyStick, Component>& type);

  std::function<void(Vector2)> dragCallBack;
  std::function<void(Vector2)> endDragCallBack;
  std::function<void(Vector2)> startCallBack;
  std::function<Vector2()> getLastDir;  // Optional: the direction a press starts with.
  float maxDistance = 50;               // Knob travel, in the stick's local units.
  Vector2 lastDir{0};
  Ref<Transform> knob;  // Authored as "handle".
  Ref<Transform> bg;
  Ref<Canvas> canvas;
  Vector2 startPos{0};

  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 protected:
  void OnDisable() override { finger_.reset(); }  // A press cut short by hiding the stick ends with it.

 private:
  Vector2 LocalPoint(Vector2 screen) const;
  // The finger that holds the stick, or none.
  bool Steers(const PointerEventData& data) const { return finger_ && *finger_ == data.pointerId; }
  std::optional<int> finger_;
};

}  // namespace wolf
