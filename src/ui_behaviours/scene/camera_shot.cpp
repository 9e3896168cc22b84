#include "ui_behaviours/scene/camera_shot.h"

#include <algorithm>

#include "core/util/yield_helper.h"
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
constexpr std::string_view kDestroyed = "the capture was destroyed before its picture was taken";
}  // namespace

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
  Listen();
}

void CameraShot::Listen() {
  if (listener_ == 0) listener_ = Camera::onPostRender().AddListener(this, [this](Camera&) { Capture(); });
}

void CameraShot::Capture() {
  if (!pending_) return;
  pending_ = false;
  const auto done = std::exchange(callback, nullptr);
  // A capture that fails is told to its callback, which would otherwise wait for ever.
  std::optional<std::string> failure;
  try {
    CaptureScreen(path);
  } catch (const std::exception& error) {
    failure = error.what();
    Log::Error("CameraShot on {}: {}", object().path(), *failure);
  }
  if (done) done(failure);
}

void CameraShot::OnDestroy() {
  Camera::onPostRender().RemoveListener(listener_);
  dying_ = true;
  // Nothing is left to take their pictures: each request still waiting is told, once.
  std::vector<Done> told;
  if (pending_ && callback) told.push_back(std::exchange(callback, nullptr));
  pending_ = false;
  for (Request& request : std::exchange(waiting_, {})) {
    if (request.done) told.push_back(std::move(request.done));
  }
  for (const Done& done : told) Guarded([&] { done(std::string(kDestroyed)); });
}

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
  // As for a destroyed object: a callback told of the destruction that asks again meets an error, not
  // another answer that would ask again.
  if (dying_) throw Error("CameraShot on {} is being destroyed and takes no more captures", object().path());
  Listen();  // A component whose object was never active has not woken yet.
  const int ticket = ++tickets_;
  waiting_.push_back({ticket, std::move(cb), std::move(_path)});
  YieldHelper::StartYield(WaitThenArm(this, ticket));
}

Routine CameraShot::WaitThenArm(Ref<CameraShot> shot, int ticket) {
  co_await EndOfFrame();
  co_await EndOfFrame();
  if (shot) shot->Arm(ticket);
}

void CameraShot::Arm(int ticket) {
  const auto at = std::ranges::find(waiting_, ticket, &Request::ticket);
  if (at == waiting_.end()) return;
  Request request = std::move(*at);
  waiting_.erase(at);
  // One capture is pending at a time: the one it replaces never takes its picture, and says so.
  Done replaced = pending_ ? std::exchange(callback, nullptr) : nullptr;
  path = std::move(request.path);
  callback = std::move(request.done);
  pending_ = true;
  if (replaced)
    Guarded([&] { replaced(std::string("replaced by a later capture before its picture was taken")); });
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
