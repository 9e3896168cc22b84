#pragma once

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace wolf::test {

// Real drawing in a small off-screen window.
class RenderTest : public EngineTest {
 protected:
  static constexpr int kSide = 64;

  RenderTest() { OpenWindow(kSide, kSide); }

  // A cube of that side around its centre, with outward faces.
  static Ref<Mesh> Cube(float side = 1);
  // A quad in the x-y plane facing -z, of that side.
  static Ref<Mesh> Quad(float side = 1);
  static Ref<Material> Colored(std::string_view shader, const Color& color);

  static Ref<Camera> AddCamera(const Vector3& position, const Vector3& euler = {},
                               std::string name = "Camera");
  static Ref<MeshRenderer> AddMesh(const Ref<Mesh>& mesh, Material* material, const Vector3& position,
                                   std::string name = "Mesh");
  static Ref<Light> AddSun(const Vector3& euler, float shadowStrength = 0.5f);

  Color32 PixelAt(int x, int y) { return Screenshot().Get(x, y); }
  Color32 Centre() { return PixelAt(kSide / 2, kSide / 2); }
};

// Colours compare within a few steps: software rasterisers round differently.
MATCHER_P2(IsColorNear, expected, tolerance, "") {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}
inline auto IsColor(Color32 expected, int tolerance = 3) { return IsColorNear(expected, tolerance); }

}  // namespace wolf::test
