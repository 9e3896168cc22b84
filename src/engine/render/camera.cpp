/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Enabling and disabling a camera edits the shared list, which the static lookups and the frame's
 * drawing read. Conversions go through viewport space: the screen versions only add or remove the
 * pixel rectangle, and rays are built from two converted points. The matrices are computed afresh
 * on each call from the transform and the public fields, so a changed field takes effect at once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/host/application.h"
#include "engine/render/draw.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<CameraClearFlags, Camera> kTypes{TypeGroup::kEngine};

struct Cameras {
  std::vector<Camera*> enabled;  // In order of enabling.
  Camera* current = nullptr;
  Event<Camera&> postRender;
};

Cameras& State() { return Immortal<Cameras>(); }

}  // namespace

void Describe(EnumBuilder<CameraClearFlags>& type) {
  type.Script()
      .Value("SolidColor", CameraClearFlags::kSolidColor)
      .Value("Depth", CameraClearFlags::kDepth)
      .Value("Nothing", CameraClearFlags::kNothing);
}

void Camera::Describe(TypeBuilder<Camera, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  const auto point = [](Vector3 (Camera::*convert)(const Vector3&) const) { return convert; };
  type.Field("fieldOfView", &Camera::fieldOfView, kBoth)
      .Field("orthographic", &Camera::orthographic, kBoth)
      .Field("orthographicSize", &Camera::orthographicSize, kBoth)
      .Field("nearClipPlane", &Camera::nearClipPlane, kBoth)
      .Field("farClipPlane", &Camera::farClipPlane, kBoth)
      .Field("depth", &Camera::depth, kBoth)
      .Field("cullingMask", &Camera::cullingMask, kBoth)
      .Field("clearFlags", &Camera::clearFlags, kBoth)
      .Field("backgroundColor", &Camera::backgroundColor, kBoth)
      .Field("rect", &Camera::rect, kBoth)
      .Field("targetTexture", &Camera::targetTexture, kBoth)
      .Property("pixelRect", &Camera::pixelRect)
      .Property("pixelWidth", &Camera::pixelWidth)
      .Property("pixelHeight", &Camera::pixelHeight)
      .Property("aspect", &Camera::aspect)
      .StaticProperty("main", &Camera::main)
      .StaticProperty("current", &Camera::current)
      .StaticProperty("allCameras", &Camera::allCameras)
      .Method("WorldToScreenPoint", point(&Camera::WorldToScreenPoint))
      .Method("WorldToViewportPoint", point(&Camera::WorldToViewportPoint))
      .Method("ScreenToWorldPoint", point(&Camera::ScreenToWorldPoint))
      .Method("ViewportToWorldPoint", point(&Camera::ViewportToWorldPoint))
      .Method("ScreenToViewportPoint", point(&Camera::ScreenToViewportPoint))
      .Method("ViewportToScreenPoint", point(&Camera::ViewportToScreenPoint))
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("Render", &Camera::Render);
}

Ref<Camera> Camera::main() {
  for (Camera* camera : State().enabled) {
    if (camera->object().tag == "MainCamera") return camera;
  }
  return nullptr;
}

Ref<Camera> Camera::current() { return State().current; }

std::vector<Ref<Camera>> Camera::allCameras() {
  // Sorts a copy, because the shared list must stay in order of enabling. The stable sort keeps
  // that order among cameras of equal depth.
  std::vector<Camera*> sorted = State().enabled;
  std::ranges::stable_sort(sorted, {}, &Camera::depth);
  return {sorted.begin(), sorted.end()};
}

// A view of the live list, not a copy: enabling or disabling a camera can invalidate it, so
// callers that run callbacks must copy it first.
std::span<Camera* const> Camera::enabledCameras() { return State().enabled; }

Event<Camera&>& Camera::onPostRender() { return State().postRender; }

void Camera::OnEnable() { State().enabled.push_back(this); }

void Camera::OnDisable() { std::erase(State().enabled, this); }

Rect Camera::pixelRect() const {
  const float width =
      targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  const float height =
      targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  const Vector2 min = glm::clamp(rect.min(), Vector2(0), Vector2(1));
  const Vector2 max = glm::clamp(rect.max(), Vector2(0), Vector2(1));
  // Rounds the edges rather than the size, so that neighbouring viewports meet. On a target 1001
  // wide, the halves split at 500.5, which rounds to 501 for both: 0 to 501 and 501 to 1001. The
  // outer max keeps a reversed rectangle from getting a negative size.
  return Rect::FromCorners(
      glm::round(min * Vector2(width, height)),
      glm::max(glm::round(max * Vector2(width, height)), glm::round(min * Vector2(width, height))));
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Composed with a scale of 1, so scaling the camera's object does not distort the view.
  return glm::inverse(ComposeMatrix(transform().position(), transform().rotation(), Vector3(1)));
}

Matrix4 Camera::projectionMatrix() const {
  // Out-of-range fields are clamped here and not in the fields themselves. A near plane of 0
  // becomes 0.0001, and the far plane always lies beyond it, since equal planes would divide by
  // zero.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    const float half = std::abs(orthographicSize) > 1e-6f ? orthographicSize : 1e-6f;
    return glm::ortho(-half * aspect(), half * aspect(), -half, half, nearPlane, farPlane);
  }
  return glm::perspective(glm::radians(Clamp(fieldOfView, 1e-2f, 179.0f)), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = worldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1);
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Maps -1..1 to 0..1, so a point straight ahead lands on 0.5, 0.5. The z returned is the view
  // distance, not the clip depth, which is what ViewportToWorldPoint expects back.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // The point at distance z along the view, under the viewport point.
  const Matrix4 inverse = glm::inverse(projectionMatrix());
  const Vector2 ndc = Vector2(viewport) * 2.0f - 1.0f;
  Vector4 onNear = inverse * Vector4(ndc, -1, 1);
  onNear /= onNear.w;
  Vector3 view;
  if (orthographic) {
    view = {onNear.x, onNear.y, viewport.z};
  } else {
    // Dividing by z gives the point one unit along the view, which then scales to the distance
    // asked for. A near-plane point (0.15, 0, 0.3) becomes (0.5, 0, 1), and at distance 10 it is
    // (5, 0, 10). An orthographic view skips this, as its x and y do not change with distance.
    const Vector3 direction = Vector3(onNear) / onNear.z;
    view = direction * viewport.z;
  }
  return glm::inverse(worldToCameraMatrix()) * Vector4(view, 1);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = pixelRect();
  return {SafeDivide(screen.x - pixels.x, pixels.width), SafeDivide(screen.y - pixels.y, pixels.height),
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // Two points under the same viewport position, one unit apart along the view, give the direction
  // for both projections. The ray starts at the near plane, not at the camera.
  const Vector3 from = ViewportToWorldPoint({Vector2(viewport), nearClipPlane});
  const Vector3 to = ViewportToWorldPoint({Vector2(viewport), nearClipPlane + 1});
  return {from, Normalized(to - from)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Render() {
  // Saves the outer camera and puts it back afterwards, so a camera rendered from another's
  // callback leaves `current` as it found it.
  Camera* previous = std::exchange(State().current, this);
  draw::RenderCamera(*this);
  State().current = previous;
}

}  // namespace wolf
