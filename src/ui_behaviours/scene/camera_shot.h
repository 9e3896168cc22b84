#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace wolf {

class RawImage;

// Renders a camera into a square texture (the screen's height on each side unless authored) that a
// raw image can show, and writes it as a PNG on request.
class CameraShot : public Component {
 public:
  // Told nothing when the picture was written, else why it was not (a folder in its place, a full disk).
  using Done = std::function<void(std::optional<std::string> failure)>;
  static void Describe(TypeBuilder<CameraShot, Component>& type);
  CameraShot();

  static inline Ref<CameraShot> instance;

  void Init();  // Once: the texture, and the camera drawing into it. Needs cameraForRender.
  void RenderUIRawTexture(RawImage* rImage);
  // After two frames, the next image a camera finishes is written to `_path` (see CaptureScreen), then
  // `cb` is called, with the reason when the write failed. The wait goes on while this is switched off,
  // and a request made then is taken too. `cb` is always told once: a second request before the picture
  // is taken replaces the first, and destroying this ends every request, each told why. Throws while
  // this is being destroyed.
  void GetScreenTexture(Done cb, std::optional<std::string> _path);
  // Writes the texture as an RGB PNG to `_path`, or to "Screenshot.png" in the save folder; throws when
  // it cannot.
  void CaptureScreen(const std::optional<std::string>& _path);

  Ref<Camera> cameraForRender;
  int renderWidth;
  int renderHeight;
  Ref<RenderTexture> rt;
  Done callback;  // With `path`, the pending capture.
  std::optional<std::string> path;
  bool isInit = false;

 protected:
  void Wake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Request {
    int ticket;
    Done done;
    std::optional<std::string> path;
  };
  // On the routine host, which a switch-off of this object does not stop.
  static Routine WaitThenArm(Ref<CameraShot> shot, int ticket);
  void Arm(int ticket);
  void Listen();
  void Capture();
  std::vector<Request> waiting_;  // Asked for, within their two frames.
  bool pending_ = false;
  bool dying_ = false;
  int tickets_ = 0;
  int listener_ = 0;
};

}  // namespace wolf
