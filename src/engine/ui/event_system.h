#pragma once

#include <map>
#include <vector>

#include "engine/ui/pointer_events.h"

namespace wolf {

// Makes canvases hit-testable: the event system casts rays through every enabled one.
class GraphicRaycaster : public Component {
 public:
  static void Describe(TypeBuilder<GraphicRaycaster, Component>& type);
  bool ignoreReversedGraphics = true;  // Graphics seen from behind are not hit.

  // Appends the hits of its canvas at that screen point, in no order.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits);
  void OnEnable() override;
  void OnDisable() override;
};

// Turns the host's touches into pointer events, in the frame's pointer step. The most recently
// enabled one is `current`; switching it off releases every finger and sends nothing more.
class EventSystem : public Component {
 public:
  static void Describe(TypeBuilder<EventSystem, Component>& type);
  static EventSystem* current();

  int pixelDragThreshold = 10;  // Screen pixels a finger moves before a drag begins.

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* selected);
  // Whether that finger, or any for -1, is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every hit at that screen point, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits) const;
  // One step of the pointers now, from Input's touches; the frame does this.
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  PointerEventData& Pointer(int id);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data, bool canceled);
  void Move(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, SceneObject* entered);
  void ReleaseAll();

  std::map<int, Ref<PointerEventData>> pointers_;
  Ref<SceneObject> selected_;
  std::vector<RaycastResult> hits_;
};

}  // namespace wolf
