#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace wolf {

// Drawing outside renderers.
class Graphics {
 public:
  static void Describe(TypeBuilder<Graphics>& type);

  // Draws `source` over the whole of `destination` (null: the active target) with a pass of the material,
  // "_MainTex" being the source; every pass in turn for pass -1; without a material, a plain copy.
  static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);

  // Of the last frame drawn.
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;   // Renderers left out by a camera's view.
    int batches = 0;  // Draw calls that drew more than one object.
  };
  static const Stats& lastFrame();
};

}  // namespace wolf
