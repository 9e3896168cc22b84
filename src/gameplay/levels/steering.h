#pragma once

#include <functional>

#include "engine/base/math.h"

namespace wolf {

class CCamFollow;
class Transform;

// One physics step of steering by the stick, shared by the pack and the stealth levels: heads the wolf
// where the stick points, relative to the camera rig's yaw, drifts the rig's yaw while the stick is
// held sideways, moves the wolf forward by `speed` units a second and eases the camera back as it runs
// away from it.
void Steer(Vector2 dir, float speed, float rotateSpeed, float dt, Transform& wolf, CCamFollow* rig,
           const std::function<void(const Vector3&)>& moveBy);

}  // namespace wolf
