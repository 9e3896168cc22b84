#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace wolf {

// Blurs its camera's image: `iteration` vertical-then-horizontal passes over a copy shrunk by
// `downSample` bits, then the blur mixed over the original by `fade`, with "Custom/GaussianBlur".
class GaussianBlur : public Component, public ImagePass {
 public:
  static void Describe(TypeBuilder<GaussianBlur, Component>& type);
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

  float BlurRadius = 1;  // Texels of the small image.
  int downSample = 3;
  int iteration = 3;
  float fade = 1;
  Ref<Material> _mat;
  // Of the last image, for tests and tuning.
  int lastPasses = 0;
  Vector2 lastWorkSize{0};
};

}  // namespace wolf
