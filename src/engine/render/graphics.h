#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace wolf {

class Camera;

// Drawing outside renderers.
class Graphics {
 public:
  static void Describe(TypeBuilder<Graphics>& type);

  // Draws `source` over the whole of `destination` (null: the active target) with a pass of the material,
  // "_MainTex" being the source; every pass in turn for pass -1; without a material, a plain copy.
  static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);
  // Queues a mesh for this frame's cameras (or only `camera`), as a renderer on `layer` would draw it.
  static void DrawMesh(Mesh& mesh, const Matrix4& matrix, Material& material, int layer = 0,
                       Camera* camera = nullptr, int subMesh = 0);
  // Draws a mesh into the active target now, with a pass of the material and this view.
  static void DrawMeshNow(Mesh& mesh, const Matrix4& matrix, Material& material,
                          const Matrix4& viewProjection, int pass = 0);
  // Clears the active target.
  static void Clear(bool depth, bool color, const Color& background);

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
