/*
 * Turns the curve value of a tween into colours, texture offsets and shader properties. Each
 * TweenPlayIntervarl finds its target, returns without effect when there is none, and writes the
 * value for this moment. ColorAnimation keeps a list of graphics between calls, the renderer
 * tweens share the lookup in TargetMaterial, and ShaderAnimation writes to the material it was
 * given.
 */
#include "ui_kit/animation/graphic_tweens.h"

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ColorAnimation, RendererTween, MatColorAnimation, MatUVAnimation, ShaderAnimationType,
                    ShaderAnimation>
    kTypes;

constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void ColorAnimation::Describe(TypeBuilder<ColorAnimation, TTweenAnimation>& type) {
  type.Field("from", &ColorAnimation::from, kBoth)
      .Field("to", &ColorAnimation::to, kBoth)
      .Property("sprite", &ColorAnimation::graphics, &ColorAnimation::SetGraphics)
      .Method("ClearCache", &ColorAnimation::ClearCache);
}

const std::vector<Ref<Graphic>>& ColorAnimation::graphics() {
  if (!collected_) {
    // The flag, not the size, tells whether the list is ready, so an empty list, found or set by a
    // script, is not searched for again.
    collected_ = true;
    sprite.clear();
    for (Graphic* graphic : object().GetComponentsInChildren<Graphic>()) sprite.emplace_back(graphic);
  }
  return sprite;
}

void ColorAnimation::TweenPlayIntervarl(float value) {
  const Color color = Lerp(from, to, value);
  const auto& targets = graphics();
  // `targets` refers to `sprite` itself, so the size is read on each pass in case setting a colour
  // changes the list.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (const Ref<Graphic> graphic = targets[i]) graphic->SetColor(color);
  }
}

void RendererTween::Describe(TypeBuilder<RendererTween, TTweenAnimation>& type) {
  type.Field("render", &RendererTween::render, kBoth);
}

Material* RendererTween::TargetMaterial() {
  if (!render) render = object().GetComponent<Renderer>();
  // sharedMaterial() is asked first, so material() is called only on a renderer that has one.
  return render && render->sharedMaterial() ? render->material() : nullptr;
}

void MatColorAnimation::Describe(TypeBuilder<MatColorAnimation, RendererTween>& type) {
  type.Field("from", &MatColorAnimation::from, kBoth).Field("to", &MatColorAnimation::to, kBoth);
}

void MatColorAnimation::TweenPlayIntervarl(float value) {
  if (Material* material = TargetMaterial()) material->SetColor(Lerp(from, to, value));
}

void MatUVAnimation::Describe(TypeBuilder<MatUVAnimation, RendererTween>& type) {
  type.Field("from", &MatUVAnimation::from, kBoth)
      .Field("to", &MatUVAnimation::to, kBoth)
      .Field("uSpeed", &MatUVAnimation::uSpeed, kBoth)
      .Field("vSpeed", &MatUVAnimation::vSpeed, kBoth)
      .Field("propertyName", &MatUVAnimation::propertyName, kBoth);
}

void MatUVAnimation::TweenPlayIntervarl(float value) {
  if (Material* material = TargetMaterial()) {
    // The value is multiplied, not mixed between two ends: speeds 2 and 0 at value 0.5 give the
    // offset (1, 0).
    material->SetTextureOffset(propertyName, {uSpeed * value, vSpeed * value});
  }
}

void Describe(EnumBuilder<ShaderAnimationType>& type) {
  type.Script()
      .Value("Float", ShaderAnimationType::kFloat)
      .Value("Vector", ShaderAnimationType::kVector)
      .Value("Color", ShaderAnimationType::kColor);
}

void ShaderAnimation::Describe(TypeBuilder<ShaderAnimation, TTweenAnimation>& type) {
  type.Field("mat", &ShaderAnimation::mat, kBoth)
      .Field("animationType", &ShaderAnimation::animationType, kBoth)
      .Field("shaderName", &ShaderAnimation::shaderName, kBoth)
      .Field("fromF", &ShaderAnimation::fromF, kBoth)
      .Field("toF", &ShaderAnimation::toF, kBoth)
      .Field("fromV", &ShaderAnimation::fromV, kBoth)
      .Field("toV", &ShaderAnimation::toV, kBoth)
      .Field("fromC", &ShaderAnimation::fromC, kBoth)
      .Field("toC", &ShaderAnimation::toC, kBoth);
}

float ShaderAnimation::ReciprocalLerp(float from, float to, float value) {
  // Through zero the reciprocals have no path between the ends: linear there.
  if (from == 0 || to == 0 || (from < 0) != (to < 0)) return Lerp(from, to, value);
  // From 1 to 4 at 0.5 the reciprocals 1 and 0.25 meet at 0.625, which gives 1.6 where a linear
  // mix gives 2.5. From -1 to 1 they would meet at 0 and the division would fail, hence the test
  // above.
  return 1 / Lerp(1 / from, 1 / to, value);
}

void ShaderAnimation::TweenPlayIntervarl(float value) {
  if (!mat) return;
  switch (animationType) {
    case ShaderAnimationType::kFloat:
      // Written out rather than through Lerp so that a curve can overshoot: from 0 to 1, value 1.2
      // gives 1.2.
      mat->SetFloat(shaderName, fromF * (1 - value) + toF * value);
      break;
    case ShaderAnimationType::kColor:
      mat->SetColor(shaderName, Lerp(fromC, toC, value));
      break;
    case ShaderAnimationType::kVector: {
      // Vector2 drops z, which takes its own path below.
      const Vector2 plane = Lerp(Vector2(fromV), Vector2(toV), value);
      mat->SetVector(shaderName, {plane, ReciprocalLerp(fromV.z, toV.z, value), 0});
      break;
    }
  }
}

}  // namespace wolf
