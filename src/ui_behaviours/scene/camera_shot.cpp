#include "ui_behaviours/scene/camera_shot.h"

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/image/bitmap.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"

namespace wolf {
namespace {
const RegisterTypes<CameraShot> kTypes;
}

void CameraShot::Describe(TypeBuilder<CameraShot, Component>& type) {
  type.Field("instance", &CameraShot::instance, kScript)
      .Field("cameraForRender", &CameraShot::cameraForRender, kAuthored | kScript)
      .Field("renderWidth", &CameraShot::renderWidth, kAuthored | kScript)
      .Field("renderHeight", &CameraShot::renderHeight, kAuthored | kScript)
      .Method("GetScreenTexture", &CameraShot::GetScreenTexture)
      .Method("RenderUIRawTexture", &CameraShot::RenderUIRawTexture);
}

CameraShot::CameraShot() : renderWidth(Screen::height()), renderHeight(Screen::height()) {}

void CameraShot::Wake() {
  instance = this;
  listener_ = Camera::onPostRender().AddListener(this, [this](Camera&) {
    if (!pending_) return;
    pending_ = false;
    const auto done = std::move(callback);
    callback = nullptr;
    CaptureScreen(path);
    if (done) done();
  });
}

void CameraShot::OnDestroy() { Camera::onPostRender().RemoveListener(listener_); }

void CameraShot::Start() { Init(); }

void CameraShot::Init() {
  if (isInit) return;
  if (!cameraForRender) throw Error("CameraShot on {} needs a cameraForRender", object().path());
  rt = Make<RenderTexture>(renderWidth, renderHeight, 24);
  cameraForRender->targetTexture = rt;
  isInit = true;
}

void CameraShot::RenderUIRawTexture(RawImage* rImage) {
  Init();
  if (rImage) rImage->SetTexture(rt.get());
}

void CameraShot::GetScreenTexture(std::function<void()> cb, std::optional<std::string> _path) {
  StartRoutine(WaitThenArm(std::move(cb), std::move(_path)), "CameraShot.GetScreenTexture");
}

Routine CameraShot::WaitThenArm(std::function<void()> cb, std::optional<std::string> at) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  path = std::move(at);
  callback = std::move(cb);
  pending_ = true;
}

void CameraShot::CaptureScreen(const std::optional<std::string>& _path) {
  Log::Info("rt :{}", rt ? "False" : "True");
  if (!rt) throw Error("CameraShot on {} has no texture to capture", object().path());
  Bitmap image = rt->ReadPixels();
  // Opaque, as the capture keeps no alpha.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Color32 pixel = image.Get(x, y);
      pixel.a = 255;
      image.Set(x, y, pixel);
    }
  }
  // The read-only data folder takes no files: a capture without a path goes to the save folder.
  const std::string file = _path.value_or(Application::saveFolder() + "/Screenshot.png");
  WriteFileAtomically(file, image.EncodePng());
  Log::Info("截屏了一张图片:\u00a0{}", file);
}

}  // namespace wolf
