/*
 * Shows the list entry at the current position on a sprite renderer, a UI image or a text.
 * FrameAnimation moves the position and calls PlayIntervarl, which checks the index against the
 * list as it is now, since the list may have changed after its length was loaded. TextAnimation
 * can also take its starting position from the application clock.
 */
#include "ui_kit/animation/sprite_frames.h"

#include <cmath>

#include "core/startup/atlas_relative.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "ui_kit/text/ttext.h"

namespace wolf {
namespace {

const RegisterTypes<SpriteAnimation, ImageAnimation, TextAnimation> kTypes;

constexpr unsigned kBoth = kAuthored | kScript;

template <class List>
bool InList(int index, const List& list) {
  return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void SpriteAnimation::Describe(TypeBuilder<SpriteAnimation, FrameAnimation>& type) {
  type.Field("image", &SpriteAnimation::image, kBoth)
      .Field("atlas", &SpriteAnimation::atlas, kBoth)
      .Field("prevName", &SpriteAnimation::prevName, kBoth | kNilClears)
      .Field("sprites", &SpriteAnimation::sprites, kBoth);
}

void SpriteAnimation::PlayIntervarl() {
  const int frame = currentFrame();
  if (image && InList(frame, sprites)) image->sprite = sprites[frame];
}

void ImageAnimation::Describe(TypeBuilder<ImageAnimation, FrameAnimation>& type) {
  type.Field("image", &ImageAnimation::image, kBoth)
      .Field("atlas", &ImageAnimation::atlas, kBoth)
      .Field("Path", &ImageAnimation::Path, kBoth | kNilClears)
      .Field("sprites", &ImageAnimation::sprites, kBoth);
}

void ImageAnimation::PlayIntervarl() {
  const int frame = ToInt(fframe);
  // An empty list ends here too, so showing frame 0 of it logs an error.
  if (!InList(frame, sprites)) {
    return Log::Error("sprites out of size {0} {1}", frame, sprites.size());
  }
  const Ref<Sprite> sprite = sprites[frame];
  if (!image || !sprite) return;
  // The sprite is set before SetNativeSize, which takes the size from it.
  image->SetSprite(sprite.get());
  image->SetNativeSize();
  // The sprite's own pivot stays on the rectangle's pivot point from frame to frame.
  const Vector2 size = sprite->rect.size();
  // The pivot is divided by the size to get a fraction: (50, 0) in a 100 by 50 sprite gives (0.5,
  // 0). An empty rectangle would divide by zero.
  if (size.x > 0 && size.y > 0) image->rectTransform().SetPivot(sprite->pivot / size);
}

void TextAnimation::Describe(TypeBuilder<TextAnimation, FrameAnimation>& type) {
  type.Field("text", &TextAnimation::text, kBoth)
      .Field("clockAlign", &TextAnimation::clockAlign, kBoth)
      .Field("texts", &TextAnimation::texts, kBoth)
      .Method("OnEnable", &TextAnimation::OnEnable);
}

void TextAnimation::PlayIntervarl() {
  const int frame = currentFrame();
  if (text && InList(frame, texts)) text->SetText(texts[frame]);
}

void TextAnimation::OnEnable() {
  // The base runs first, so the clock position below replaces any position it sets.
  FrameAnimation::OnEnable();
  if (!clockAlign) return;  // Without it the frames load at the first play, once the list is given.
  const float frames = length();
  // At 12.5 s and 30 fps the clock stands at frame 375, which in a list of 8 is frame 7.
  if (frames > 0) fframe = std::fmod(static_cast<float>(Time::unscaledTime()) * fps, frames);
}

}  // namespace wolf
