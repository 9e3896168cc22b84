#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "ui_kit/animation/tween_animation.h"

// The tweens that colour graphics and drive material properties. v is the curve value; these follow it
// clamped to 0..1, so an overshooting curve stops at the ends.
namespace wolf {

// Colours every graphic of `sprite` = Lerp(from, to). The array is collected on first use from the
// graphics on the object and its active children, and kept until ClearCache() or until a script sets
// it; graphics destroyed since are skipped.
class ColorAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<ColorAnimation, TTweenAnimation>& type);
  void TweenPlayIntervarl(float value) override;
  void ClearCache() {
    sprite.clear();
    collected_ = false;
  }
  const std::vector<Ref<Graphic>>& graphics();
  void SetGraphics(std::vector<Ref<Graphic>> graphics) {
    sprite = std::move(graphics);
    collected_ = true;
  }

  Color from = kWhite;
  Color to = kWhite;
  std::vector<Ref<Graphic>> sprite;

 private:
  bool collected_ = false;
};

// The base of the tweens on the renderer of their object, looked up on first use and again only
// while none is held; they change the renderer's own instance of its material.
class RendererTween : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<RendererTween, TTweenAnimation>& type);
  Ref<Renderer> render;

 protected:
  Material* TargetMaterial();  // Null without a renderer or a material.
};

// The main colour of the material = Lerp(from, to).
class MatColorAnimation : public RendererTween {
 public:
  static void Describe(TypeBuilder<MatColorAnimation, RendererTween>& type);
  void TweenPlayIntervarl(float value) override;

  Color from = kWhite;
  Color to = kWhite;
};

// The texture offset of `propertyName` = (uSpeed x v, vSpeed x v); `from` and `to` are for scripts.
class MatUVAnimation : public RendererTween {
 public:
  static void Describe(TypeBuilder<MatUVAnimation, RendererTween>& type);
  void TweenPlayIntervarl(float value) override;

  float uSpeed = 1;
  float vSpeed = 0;
  std::string propertyName = "_MainTex";
  float from = 0;
  float to = 1;
};

enum class ShaderAnimationType { kFloat = 0, kVector = 1, kColor = 2 };
void Describe(EnumBuilder<ShaderAnimationType>& type);

// One property `shaderName` of the material `mat`, which the caller gives; nothing while it is unset:
//   Float   mix(fromF, toF), unclamped
//   Color   Lerp(fromC, toC)
//   Vector  x and y Lerp(fromV, toV); z through the reciprocals of its ends (1 / Lerp(1 / from, 1 / to)),
//           linearly when an end is 0 or the ends differ in sign; w 0
class ShaderAnimation : public TTweenAnimation {
 public:
  static void Describe(TypeBuilder<ShaderAnimation, TTweenAnimation>& type);
  static float ReciprocalLerp(float from, float to, float value);
  void TweenPlayIntervarl(float value) override;

  Ref<Material> mat;
  ShaderAnimationType animationType = ShaderAnimationType::kFloat;
  std::string shaderName;
  float fromF = 0;
  float toF = 1;
  Vector3 fromV{0};
  Vector3 toV{1};
  Color fromC = kWhite;
  Color toC = kBlack;
};

}  // namespace wolf
