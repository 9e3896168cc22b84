/*
 * Blurs a camera image in a shrunken copy: the source is drawn into one of two temporary textures,
 * the blur goes back and forth between them, and a last pass draws the result to the destination
 * with the original bound beside it. The material is made for the first image and kept for later
 * ones.
 */
#include "ui_behaviours/scene/gaussian_blur.h"

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<GaussianBlur> kTypes;
}

void GaussianBlur::Describe(TypeBuilder<GaussianBlur, Component>& type) {
  type.Field("BlurRadius", &GaussianBlur::BlurRadius, kAuthored)
      .Field("downSample", &GaussianBlur::downSample, kAuthored)
      .Field("iteration", &GaussianBlur::iteration, kAuthored)
      .Field("fade", &GaussianBlur::fade, kAuthored);
}

void GaussianBlur::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  if (!_mat) {
    if (const Ref<Shader> shader = Shader::Find("Custom/GaussianBlur")) _mat = Make<Material>(shader.get());
  }
  if (!_mat) {
    Graphics::Blit(&source, destination);  // Unblurred, rather than blank.
    return;
  }
  // Each step halves both sides: 1920x1080 with 3 gives 240x135. The clamp keeps the shift valid
  // for negative or huge settings, and the max below keeps a side from reaching 0.
  const int shift = std::clamp(downSample, 0, 16);
  const int width = std::max(1, source.width() >> shift);
  const int height = std::max(1, source.height() >> shift);
  lastWorkSize = Vector2(width, height);
  lastPasses = 0;
  const Ref<RenderTexture> first = RenderTexture::GetTemporary(width, height, 0);
  const Ref<RenderTexture> second = RenderTexture::GetTemporary(width, height, 0);
  Graphics::Blit(&source, first.get());
  // Each round ends in the first texture, which the final pass reads. With 0 rounds that pass gets
  // the shrunken copy as it is.
  for (int i = 0; i < iteration; ++i) {
    _mat->SetVector("_offsets", Vector4(0, BlurRadius, 0, 0));
    Graphics::Blit(first.get(), second.get(), _mat.get(), 0);
    _mat->SetVector("_offsets", Vector4(BlurRadius, 0, 0, 0));
    Graphics::Blit(second.get(), first.get(), _mat.get(), 0);
    lastPasses += 2;
  }
  _mat->SetTexture("_OrgTex", &source);
  _mat->SetFloat("fade", fade);
  Graphics::Blit(first.get(), destination, _mat.get(), 1);
  ++lastPasses;
  RenderTexture::ReleaseTemporary(first.get());
  RenderTexture::ReleaseTemporary(second.get());
}

}  // namespace wolf
