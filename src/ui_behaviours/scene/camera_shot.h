#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace wolf {

class RawImage;

// Renders a camera into a square texture (the screen's height on each side unless authored) that a
// raw image can show, and writes it as a PNG on request.
class CameraShot : public Component {
 public:
  static void Describe(TypeBuilder<CameraShot, Component>& type);
  CameraShot();

  static inline Ref<CameraShot> instance;

  void Init();  // Once: the texture, and the camera drawing into it. Needs cameraForRender.
  void RenderUIRawTexture(RawImage* rImage);
  // After two frames, the next image a camera finishes is written to `_path` (see CaptureScreen), then
  // `cb` is called. A second request before that replaces the first.
  void GetScreenTexture(std::function<void()> cb, std::optional<std::string> _path);
  // Writes the texture as an opaque PNG to `_path`, or to "Screenshot.png" in the save folder.
  void CaptureScreen(const std::optional<std::string>& _path);

  Ref<Camera> cameraForRender;
  int renderWidth;
  int renderHeight;
  Ref<RenderTexture> rt;
  std::function<void()> callback;
  std::optional<std::string> path;
  bool isInit = false;

 protected:
  void Wake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine WaitThenArm(std::function<void()> cb, std::optional<std::string> at);
  bool pending_ = false;
  int listener_ = 0;
};

}  // namespace wolf
