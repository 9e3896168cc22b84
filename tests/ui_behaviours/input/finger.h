#pragma once

#include "engine/host/input.h"
#include "engine/scene/frame.h"

namespace wolf::test {

// Finger 0 going down, moving and lifting at screen points, each with the frame that takes it.
inline void Press(Vector2 point) {
  Input::PostTouch(0, TouchPhase::kBegan, point);
  Frame::Step(1.0f / 60);
}
inline void MoveTo(Vector2 point) {
  Input::PostTouch(0, TouchPhase::kMoved, point);
  Frame::Step(1.0f / 60);
}
inline void Release(Vector2 point) {
  Input::PostTouch(0, TouchPhase::kEnded, point);
  Frame::Step(1.0f / 60);
}

}  // namespace wolf::test
