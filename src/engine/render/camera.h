#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/types/event.h"

namespace wolf {

enum class CameraClearFlags { kSolidColor, kDepth, kNothing };
void Describe(EnumBuilder<CameraClearFlags>& type);

// A component on a camera's object whose OnRenderImage takes the finished image and writes the one
// shown in its place, as a blur does. Several chain in component order.
class ImagePass {
 public:
  virtual ~ImagePass() = default;
  // `destination` null means the camera's own target. Writing nothing to it leaves it blank.
  virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

// Draws the scene from its object's place, looking along +z, in order of `depth`. Screen points are in
// pixels from the bottom-left of its target; viewport points in fractions; z is the distance along the view.
class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera, Component>& type);

  // The first enabled camera tagged "MainCamera"; null when there is none.
  static Ref<Camera> main();
  // The one drawing now; null outside drawing.
  static Ref<Camera> current();
  static std::vector<Ref<Camera>> allCameras();      // Enabled ones, by depth.
  static std::span<Camera* const> enabledCameras();  // In order of enabling.
  // After any camera has drawn its image, with the camera.
  static Event<Camera&>& onPostRender();

  float fieldOfView = 60;  // Vertical, in degrees.
  bool orthographic = false;
  float orthographicSize = 5;  // Half the view's height, in units.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  LayerMask cullingMask;
  CameraClearFlags clearFlags = CameraClearFlags::kSolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};  // The viewport, as fractions of the target.
  Ref<RenderTexture> targetTexture;

  // Of the viewport, in pixels.
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;  // Left-handed view space: +z ahead.
  Matrix4 projectionMatrix() const;     // To clip space with depth in -1..1.
  Matrix4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Draws now into its target, whether or not it is enabled.
  void Render();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wolf
