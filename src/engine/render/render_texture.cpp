#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/render/draw.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<RenderTexture> kTypes{TypeGroup::kEngine};

// Frames that a temporary texture waits in the pool, and that a lent one may stay out.
constexpr std::int64_t kIdleFrames = 10;
constexpr std::int64_t kLentFrames = 300;

struct Temporary {
  Ref<RenderTexture> texture;
  bool lent = false;
  std::int64_t since = 0;
};

std::vector<Temporary>& Pool() { return Immortal<std::vector<Temporary>>(); }

int Side(int side) { return Clamp(side, 1, Bitmap::kMaxSide); }
int Depth(int bits) { return bits <= 0 ? 0 : bits <= 16 ? 16 : 24; }

void SweepPool() {
  const std::int64_t now = Time::frameCount();
  std::erase_if(Pool(), [&](const Temporary& entry) {
    return !entry.texture || now - entry.since > (entry.lent ? kLentFrames : kIdleFrames);
  });
}

const FrameSystem kSweep{Phase::kHousekeeping, &SweepPool};

}  // namespace

void RenderTexture::Describe(TypeBuilder<RenderTexture, Texture>& type) {
  type.Constructor<int, int, int>()
      .Constructor<int, int>()
      .Property("depth", &RenderTexture::depthBits)
      .Method("SetSize", &RenderTexture::SetSize)
      .Function("GetTemporary",
                [](int width, int height, std::optional<int> depth) {
                  return GetTemporary(width, height, depth.value_or(0));
                })
      .Function("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
      .StaticProperty("active", &RenderTexture::active, &RenderTexture::SetActive)
      .Method("ReadPixels", [](const RenderTexture& self) {
        auto texture = Make<Texture>(1, 1);
        self.CopyTo(*texture);
        return texture;
      });
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(1, 1), width_(Side(width)), height_(Side(height)), depthBits_(Depth(depthBits)) {}

RenderTexture::~RenderTexture() {
  if (draw::activeTarget() == this) draw::activeTarget() = nullptr;
}

void RenderTexture::SetSize(int width, int height) {
  width_ = Side(width);
  height_ = Side(height);
}

gpu::Target& RenderTexture::target() const {
  if (!target_) target_ = std::make_unique<gpu::Target>();
  if (gpu::Ready()) target_->Ensure(width_, height_, depthBits_);
  return *target_;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  width = Side(width);
  height = Side(height);
  depthBits = Depth(depthBits);
  for (Temporary& entry : Pool()) {
    if (entry.lent || !entry.texture || entry.texture->width() != width ||
        entry.texture->height() != height || entry.texture->depthBits() != depthBits)
      continue;
    entry.lent = true;
    entry.since = Time::frameCount();
    return entry.texture;
  }
  auto texture = Make<RenderTexture>(width, height, depthBits);
  texture->SetName("Temporary");
  Pool().push_back({texture, true, Time::frameCount()});
  return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  for (Temporary& entry : Pool()) {
    if (entry.texture.get() != texture || !texture) continue;
    entry.lent = false;
    entry.since = Time::frameCount();
  }
}

int RenderTexture::temporaryCount() { return static_cast<int>(Pool().size()); }

RenderTexture* RenderTexture::active() { return draw::activeTarget(); }

void RenderTexture::SetActive(RenderTexture* texture) { draw::activeTarget() = texture; }

Bitmap RenderTexture::ReadPixels() const {
  return ReadPixels({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

Bitmap RenderTexture::ReadPixels(const Rect& area) const {
  const int x = Clamp(static_cast<int>(area.x), 0, width_ - 1);
  const int y = Clamp(static_cast<int>(area.y), 0, height_ - 1);
  const int w = Clamp(static_cast<int>(area.width), 1, width_ - x);
  const int h = Clamp(static_cast<int>(area.height), 1, height_ - y);
  Bitmap bitmap(w, h);
  if (!gpu::Ready()) return bitmap;
  gpu::Target& gl = target();
  glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
  draw::BindActive();
  return bitmap;
}

void RenderTexture::CopyTo(Texture& texture) const { texture.EditBitmap() = ReadPixels(); }

}  // namespace wolf
