#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace wolf::test {

// A screen-space canvas that takes hits, over a screen of 540 x 960 pixels, and an event system.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->object().AddComponent<GraphicRaycaster>();
    events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A child rectangle centred at `position` from its parent's centre.
  template <class T>
  Ref<T> Add(std::string name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
    auto object = SceneObject::Create(std::move(name), parent ? parent : &canvas->transform());
    auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object->template AddComponent<T>();
  }
  // The screen point of a local point of the canvas: its centre is the screen's.
  static Vector2 Screen(Vector2 local) { return Vector2(270, 480) + local; }

  Ref<Canvas> canvas;
  Ref<EventSystem> events;
};

}  // namespace wolf::test
