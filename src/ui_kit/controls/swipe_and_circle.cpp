/*
 * Turns a finished drag into a swipe direction, and places child transforms along an arc. The
 * swipe is judged once, in OnEndDrag, from the lastPos that OnBeginDrag stored, so the path in
 * between does not count. The layout runs in OnEnable: it finds the circle's centre, the direction
 * from there back to the origin and a side to turn to, then gives each active child an angle by
 * its place in the order.
 */
#include "ui_kit/controls/swipe_and_circle.h"

#include <cmath>
#include <numbers>

#include "engine/host/application.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "ui_kit/list/callback_property.h"

namespace wolf {
namespace {

const RegisterTypes<TSwipGraphic, SwipeAxis, TiledCircleLayOut> kTypes;

constexpr float kDefaultSensity = 10;

}  // namespace

void Describe(EnumBuilder<SwipeAxis>& type) {
  type.Script().Value("Horizontal", SwipeAxis::kHorizontal).Value("Vertical", SwipeAxis::kVertical);
}

void TSwipGraphic::Describe(TypeBuilder<TSwipGraphic, TEmptyGraphic>& type) {
  using Self = TSwipGraphic;
  type.Field("direction", &Self::direction, kAuthored | kScript)
      .Field("sensity", &Self::sensity, kAuthored | kScript)
      .Property("swipAction", &SetOnly<&Self::swipAction>::Get, &SetOnly<&Self::swipAction>::Set)
      .Method("OnBeginDrag", [](Self& self, PointerEventData& data) { self.OnBeginDrag(data); })
      .Method("OnDrag", [](Self& self, PointerEventData& data) { self.OnDrag(data); })
      .Method("OnEndDrag", [](Self& self, PointerEventData& data) { self.OnEndDrag(data); });
}

void TSwipGraphic::OnEndDrag(PointerEventData& data) {
  const bool horizontal = direction == SwipeAxis::kHorizontal;
  const float size = static_cast<float>(horizontal ? Screen::width() : Screen::height());
  // Written back to the field, so the default stays in force for later drags. On a screen 1080
  // pixels wide it asks for more than 108 pixels.
  if (!(sensity > 0)) sensity = kDefaultSensity;
  const Vector2 moved = data.position - lastPos;
  const float along = horizontal ? moved.x : moved.y;
  if (std::abs(along) <= size / sensity || !swipAction) return;
  const float sign = along > 0 ? 1.0f : -1.0f;
  swipAction(horizontal ? Vector2(sign, 0) : Vector2(0, sign));
}

void TiledCircleLayOut::Describe(TypeBuilder<TiledCircleLayOut, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("toCenter", &TiledCircleLayOut::toCenter, kBoth)
      .Field("radius", &TiledCircleLayOut::radius, kBoth)
      .Field("offset", &TiledCircleLayOut::offset, kBoth);
}

void TiledCircleLayOut::OnEnable() {
  const float length = glm::length(toCenter);
  if (length == 0 || radius == 0) return;  // No direction, or no circle, to lay out along.
  const Vector2 inward = toCenter / length;
  const Vector2 centre = inward * radius;
  // Radius 200 and offset 20 give 0.05 radians, an arc of 10 units.
  const float step = offset / (2 * radius);  // Radians between neighbours.
  Vector2 axis;
  if (toCenter.x > 0) {
    axis = {0, -1};
  } else if (toCenter.x < 0) {
    axis = {0, 1};
  } else {
    axis = toCenter.y > 0 ? Vector2(1, 0) : Vector2(-1, 0);
  }
  // Turning from `start` towards `axis`: the angle up to the axis, and that to its opposite.
  const Vector2 start = -inward;
  // Rounding can take the dot product just past 1, where acos gives NaN, hence the clamp. For
  // toCenter (1, 1) the axis (0, -1) is 45 degrees from start and its opposite 135.
  const float toAxis = std::acos(std::clamp(glm::dot(start, axis), -1.0f, 1.0f));
  const float toOpposite = std::numbers::pi_v<float> - toAxis;
  Vector2 side = axis - glm::dot(axis, start) * start;  // The turning direction, at right angles to start.
  const float sideLength = glm::length(side);
  side = sideLength > 0 ? side / sideLength : Vector2(0);

  std::vector<Ref<Transform>> children;
  for (Transform* child : transform().children()) {
    if (child->object().activeSelf()) children.emplace_back(child);
  }
  // With no active child size() - 1 wraps round, but the loop that reads mid then does not run.
  // Four children give turns of 1.5, 0.5, -0.5 and -1.5.
  const float mid = static_cast<float>(children.size() - 1) / 2;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float turns = mid - static_cast<float>(i);
    Vector2 direction = start;
    if (std::abs(turns) >= 0.0001f) {
      // Children past either limit pile up at it instead of going on round the circle.
      const float angle = std::clamp(step * turns, -toOpposite, toAxis);
      direction = std::cos(angle) * start + std::sin(angle) * side;
    }
    if (children[i]) children[i]->SetLocalPosition(Vector3(centre + glm::normalize(direction) * radius, 0));
  }
}

}  // namespace wolf
