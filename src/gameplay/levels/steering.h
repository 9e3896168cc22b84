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
template <class Controller>
Ref<JoyStick> ConnectStick(Controller& controller) {
  return ConnectStick([&controller](Vector2 v) { controller.DragStartCallBack(v); },
                      [&controller](Vector2 v) { controller.DragCallBack(v); },
                      [&controller](Vector2 v) { controller.DragEndCallBack(v); });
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
