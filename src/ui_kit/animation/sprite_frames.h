#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "ui_kit/animation/frame_animation.h"

// Frame animations that show one entry of a list per frame. The length is the list's size at the first
// load; a script that changes the list calls ReloadFrame(). A frame outside the list applies nothing.
namespace wolf {

class Atlas;
class TText;

// The sprite renderer `image` shows sprite `currentFrame`.
class SpriteAnimation : public FrameAnimation {
 public:
  static void Describe(TypeBuilder<SpriteAnimation, FrameAnimation>& type);
  void LoadFrame() override { SetLength(static_cast<float>(sprites.size())); }
  void PlayIntervarl() override;

  Ref<SpriteRenderer> image;
  Ref<Atlas> atlas;      // For scripts.
  std::string prevName;  // For scripts.
  std::vector<Ref<Sprite>> sprites;
};

// The UI image `image` shows sprite `fframe` at its native size, its pivot on the sprite's own pivot.
// A frame beyond the list logs "sprites out of size {frame} {count}".
class ImageAnimation : public FrameAnimation {
 public:
  static void Describe(TypeBuilder<ImageAnimation, FrameAnimation>& type);
  void LoadFrame() override { SetLength(static_cast<float>(sprites.size())); }
  void PlayIntervarl() override;

  Ref<Image> image;
  Ref<Atlas> atlas;  // For scripts.
  std::string Path;  // For scripts.
  std::vector<Ref<Sprite>> sprites;
};

// The kit text `text` shows string `currentFrame`. With clockAlign, enabling it jumps to the frame that
// the application's unscaled clock gives, so all such animations show the same frame at once.
class TextAnimation : public FrameAnimation {
 public:
  static void Describe(TypeBuilder<TextAnimation, FrameAnimation>& type);
  void LoadFrame() override { SetLength(static_cast<float>(texts.size())); }
  void PlayIntervarl() override;
  void OnEnable() override;

  Ref<TText> text;
  bool clockAlign = false;
  std::vector<std::string> texts;
};

}  // namespace wolf
