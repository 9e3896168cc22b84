#pragma once

#include "engine/image/texture.h"

namespace wolf {

namespace gpu {
struct Target;
}

// A texture that cameras and Graphics::Blit draw into. It holds its pixels on the GPU alone: read them
// back with ReadPixels. Without a window it keeps its size and draws nothing.
class RenderTexture : public Texture {
 public:
  static void Describe(TypeBuilder<RenderTexture, Texture>& type);
  RenderTexture() : RenderTexture(256, 256) {}
  // Sides are clamped to 1..Bitmap::kMaxSide; depth is 0, 16 or 24 bits.
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  int depthBits() const { return depthBits_; }
  // Changes the size; the pixels are lost.
  void SetSize(int width, int height);

  // A texture of that size from a pool, for passes within a frame. Give it back with ReleaseTemporary;
  // one not given back is freed some frames later.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(RenderTexture* texture);  // Ignores null.
  static int temporaryCount();                           // Those in the pool, lent or not.

  // Where drawing goes outside a camera's own rendering; null is the window.
  static RenderTexture* active();
  static void SetActive(RenderTexture* texture);

  // The pixels as they are now, bottom row first; a blank image without a window.
  Bitmap ReadPixels() const;
  Bitmap ReadPixels(const Rect& area) const;  // Clipped to the texture.
  // Copies the pixels into a CPU texture, as a texture's ReadPixels does.
  void CopyTo(Texture& texture) const;

  gpu::Target& target() const;  // For the renderer.

 private:
  int width_;
  int height_;
  int depthBits_;
  mutable std::unique_ptr<gpu::Target> target_;
};

}  // namespace wolf
