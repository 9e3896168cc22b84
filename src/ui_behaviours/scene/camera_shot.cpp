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
    // A capture that fails is told to its callback, which would otherwise wait for ever.
    std::optional<std::string> failure;
    try {
      CaptureScreen(path);
    } catch (const std::exception& error) {
      failure = error.what();
      Log::Error("CameraShot on {}: {}", object().path(), *failure);
    }
    if (done) done(failure);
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

void CameraShot::GetScreenTexture(Done cb, std::optional<std::string> _path) {
  StartRoutine(WaitThenArm(std::move(cb), std::move(_path)), "CameraShot.GetScreenTexture");
}

Routine CameraShot::WaitThenArm(Done cb, std::optional<std::string> at) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  path = std::move(at);
  callback = std::move(cb);
  pending_ = true;
}

void CameraShot::CaptureScreen(const std::optional<std::string>& _path) {
  Log::Info("rt :{}", rt ? "False" : "True");
  if (!rt) throw Error("CameraShot on {} has no texture to capture", object().path());
  // RGB with no alpha channel, as the capture keeps none.
  const Bytes png = rt->ReadPixels().EncodeOpaquePng();
  // The read-only data folder takes no files: a capture without a path goes to the save folder.
  const std::string file = _path.value_or(Application::saveFolder() + "/Screenshot.png");
  WriteFileAtomically(file, png);
  Log::Info("截屏了一张图片:\u00a0{}", file);
}

}  // namespace wolf
