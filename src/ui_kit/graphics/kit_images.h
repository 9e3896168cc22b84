#pragma once

#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "ui_kit/graphics/kit_graphics.h"

namespace wolf {

// A sprite image on the shared materials: the sprite's split-alpha texture, a gray level, a self mask,
// and left-right or bottom-top mirroring (the content squeezed into one half and mirrored into the other).
class TXImage : public KitAlphaDrawable<Image>, public IGrayable {
 public:
  static void Describe(TypeBuilder<TXImage, Image>& type);

  // Sets the sprite and takes its split-alpha texture.
  void SetSprite(Sprite* sprite) override;
  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  void Wake() override;

  Ref<Texture> selfMask;
  bool flipLR = false;
  bool flipBT = false;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
};

// An image that loads its sprite by name, counting one reference on it while it shows it. The newest
// name wins: a load that completes for a name no longer asked for is dropped. While loading, and after a
// failed load, the component is disabled. Layout asked for meanwhile is applied after every load.
class TImage : public TXImage {
 public:
  static void Describe(TypeBuilder<TImage, TXImage>& type);
  TImage() = default;

  const std::string& spriteName() const { return _spriteName; }
  void SetSpriteName(const std::string& value);  // "" is none: disables the image, releases, loads nothing.
  void SetNativeSize() override;
  void SetPivot();
  // Fits the sprite into width x height with its aspect kept; without a sprite the box itself.
  void SetRatioSize(float width, float height);
  static void ClearCache() {}

  void OnDestroy() override;

  bool isDynamic = false;
  bool checkNativeSize = false, checkPivot = false, checkRatioSize = false;
  float crsWidth = 0, crsHeight = 0;
  const std::optional<std::string>& curUsing() const { return curUsing_; }

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  void UnLoad();
  void Load(const std::string& name);
  void Loaded(const std::string& name, Object* loaded);

  std::string _spriteName;
  std::optional<std::string> curUsing_;
};

// Its sprite as a rectangle with rounded corners: one triangle fan.
class TCircleCornerImage : public TImage {
 public:
  static void Describe(TypeBuilder<TCircleCornerImage, TImage>& type);
  unsigned smoothDelta = 4;  // Arc steps per radian.
  float radius = 20;         // In the rectangle's units.

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
};

}  // namespace wolf
