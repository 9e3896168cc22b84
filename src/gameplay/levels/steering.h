#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/types/object.h"

namespace wolf {

class CCamFollow;
class JoyStick;
class Transform;

// The stick of the joystick panel, which this shows, with its drag start, drag and drag end handed to
// the level's controller and its first direction up the screen. None when the panel cannot be had.
// The panel outlives the level, so a destroyed controller hears nothing more.
template <class Controller>
Ref<JoyStick> ConnectStick(Controller& controller) {
  const Ref<Controller> held = &controller;
  return ConnectStick(
      [held](Vector2 v) {
        if (held) held->DragStartCallBack(v);
      },
      [held](Vector2 v) {
        if (held) held->DragCallBack(v);
      },
      [held](Vector2 v) {
        if (held) held->DragEndCallBack(v);
      });
}
Ref<JoyStick> ConnectStick(std::function<void(Vector2)> start, std::function<void(Vector2)> drag,
                           std::function<void(Vector2)> end);

// One physics step of steering by the stick, shared by the pack and the stealth levels: heads the wolf
// where the stick points, relative to the camera rig's yaw, drifts the rig's yaw while the stick is
// held sideways, moves the wolf forward by `speed` units a second and eases the camera back as it runs
// away from it.
void Steer(Vector2 dir, float speed, float rotateSpeed, float dt, Transform& wolf, CCamFollow* rig,
           const std::function<void(const Vector3&)>& moveBy);

}  // namespace wolf
