#pragma once

#include <functional>

#include "engine/ui/event_system.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

enum class SwipeAxis { kHorizontal = 0, kVertical = 1 };
void Describe(EnumBuilder<SwipeAxis>& type);

// An invisible swipe detector: a drag that ends more than screen size / sensity away along `direction`
// from where the finger went down raises swipAction with (±1, 0) or (0, ±1). A sensity of 0 or less is
// reset to 10.
class TSwipGraphic : public TEmptyGraphic,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  static void Describe(TypeBuilder<TSwipGraphic, TEmptyGraphic>& type);

  // From the press: the drag begins only once the finger has moved, perhaps the whole swipe at once.
  void OnBeginDrag(PointerEventData& data) override { lastPos = data.pressPosition; }
  void OnDrag(PointerEventData& /*data*/) override {}
  void OnEndDrag(PointerEventData& data) override;

  SwipeAxis direction = SwipeAxis::kHorizontal;
  float sensity = 10;
  std::function<void(Vector2)> swipAction;
  Vector2 lastPos{0};
};

// Lays its active children out along a circle each time it is enabled: the middle child at the
// layout's origin, the others spread `offset` apart along the arc of `radius` around
// toCenter x radius, turning towards the axis at right angles to toCenter.
class TiledCircleLayOut : public Component {
 public:
  static void Describe(TypeBuilder<TiledCircleLayOut, Component>& type);
  void OnEnable() override;

  Vector2 toCenter{0, 1};
  float radius = 200;
  float offset = 20;
};

}  // namespace wolf
