/*
 * Links the joystick panel to a level's callbacks and turns the stick's direction into heading,
 * movement and camera drift; the order in Steer matters, as the wolf's forward vector must be read
 * after its new heading is set.
 */
#include "gameplay/levels/steering.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "gameplay/levels/cam_follow.h"
#include "gameplay/levels/joy_stick.h"
#include "gameplay/panels/level_panels.h"
#include "gameplay/panels/ui_mgr.h"

namespace wolf {

Ref<JoyStick> ConnectStick(std::function<void(Vector2)> start, std::function<void(Vector2)> drag,
                           std::function<void(Vector2)> end) {
  const auto panel = UIMgr::Instance().GetUI<JoystickPanel>(true, UILayer::Bottom);
  if (!panel || !panel->joy) return nullptr;
  JoyStick& stick = *panel->joy;
  stick.startCallBack = std::move(start);
  stick.dragCallBack = std::move(drag);
  stick.endDragCallBack = std::move(end);
  stick.lastDir = Vector2(0, 1);
  return &stick;
}

void Steer(Vector2 dir, float speed, float rotateSpeed, float dt, Transform& wolf, CCamFollow* rig,
           const std::function<void(const Vector3&)>& moveBy) {
  constexpr float kDegrees = 57.29578f;
  // Up, (0, 1), gives -90 degrees and, with the 90 added below, a yaw of 0; right, (1, 0), gives
  // 90.
  const float a = std::atan2(-dir.y, dir.x);
  if (rig && std::abs(dir.y) < 0.5f) {
    const float side = dir.x > 0 ? 1.0f : -1.0f;
    rig->rotationOffset += side * ((0.5f - std::abs(dir.y)) * dt * rotateSpeed);
  }
  const float offset = rig ? rig->rotationOffset : 0;
  wolf.SetLocalEulerAngles(Vector3(0, a * kDegrees + 90 + offset, 0));
  moveBy(wolf.forward() * speed * dt);
  if (rig) {
    // `c` is 1 when the wolf heads the way the rig faces, for a target offset of -2, and -1 when
    // it runs the opposite way, for +2.
    const float c =
        std::cos((wolf.localEulerAngles().y - rig->transform().localEulerAngles().y) * 0.017453292f);
    rig->posOffset = glm::mix(rig->posOffset, Vector3(0, 0, -2 * c), dt);
  }
}

}  // namespace wolf
