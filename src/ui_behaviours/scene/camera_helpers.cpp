/*
 * Corrects transforms every frame: one component copies its camera's rotation onto its object, the
 * other flips local scale axes until the world scale has the wanted signs. The first settles on a
 * camera when enabled and turns in Update; the second works in LateUpdate, so it sees scale
 * changes made during that frame's Update calls.
 */
#include "ui_behaviours/scene/camera_helpers.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<FaceToCamera, ForceScale> kTypes;
}

void FaceToCamera::Describe(TypeBuilder<FaceToCamera, Component>& type) {
  type.Field("toCamera", &FaceToCamera::toCamera, kAuthored | kScript)
      .Field("forceMainCamera", &FaceToCamera::forceMainCamera, kAuthored | kScript)
      .Method("SetCamera", &FaceToCamera::SetCamera)
      .Method("OnEnable", &FaceToCamera::OnEnable)
      .Method("OnDisable", &FaceToCamera::OnDisable);
}

void FaceToCamera::OnEnable() {
  if (!toCamera) toCamera = Camera::current();
  // Comes second, so the main camera wins over an authored one.
  if (forceMainCamera) toCamera = Camera::main();
}

void FaceToCamera::SetCamera(Camera* camera) {
  toCamera = camera;
  if (toCamera) transform().SetEulerAngles(toCamera->transform().eulerAngles());
}

void FaceToCamera::Update() {
  if (forceMainCamera) {
    if (const Ref<Camera> main = Camera::main(); main != toCamera) toCamera = main;
  }
  if (toCamera) transform().SetEulerAngles(toCamera->transform().eulerAngles());
}

void ForceScale::Describe(TypeBuilder<ForceScale, Component>& type) {
  type.Field("targetScale", &ForceScale::targetScale, kAuthored);
}

void ForceScale::Start() { ols = transform().lossyScale(); }

void ForceScale::LateUpdate() {
  const Vector3 world = transform().lossyScale();
  Vector3 local = transform().localScale();
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis) {
    // Negative only when the signs differ: world -2 with target 1 gives -2, so the local axis is
    // negated. A zero on either side leaves the axis alone, and the size of the target is not
    // applied.
    if (world[axis] * targetScale[axis] < 0) {
      local[axis] = -local[axis];
      changed = true;
    }
  }
  if (changed) transform().SetLocalScale(local);
  ols = transform().lossyScale();
}

}  // namespace wolf
