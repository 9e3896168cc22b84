#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

class Camera;

// A billboard: it copies the rotation of its camera every frame. With forceMainCamera it follows
// whatever camera is main.
class FaceToCamera : public Component {
 public:
  static void Describe(TypeBuilder<FaceToCamera, Component>& type);
  void SetCamera(Camera* camera);  // Stores it and turns at once.

  Ref<Camera> toCamera;
  bool forceMainCamera = false;

  void OnEnable() override;
  void OnDisable() override {}

 protected:
  void Update() override;
};

// Keeps the sign of each world-scale axis as `targetScale` wants it, by mirroring the local scale.
class ForceScale : public Component {
 public:
  static void Describe(TypeBuilder<ForceScale, Component>& type);
  Vector3 targetScale{1, 1, 1};
  Vector3 ols{1, 1, 1};  // The world scale after the last correction.

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace wolf
