#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace wolf {

enum class ImageType { kSimple, kSliced, kTiled, kFilled };
// Radial fills turn round a corner (90), an edge's middle (180) or the centre (360).
enum class FillMethod { kHorizontal, kVertical, kRadial90, kRadial180, kRadial360 };
void Describe(EnumBuilder<ImageType>& type);
void Describe(EnumBuilder<FillMethod>& type);

// A sprite drawn over its rectangle: stretched, sliced into nine by its border, tiled, or partly
// filled. Images with sprites of one atlas draw together.
class Image : public Graphic, public LayoutSource {
 public:
  static void Describe(TypeBuilder<Image, Graphic>& type);
  Image() = default;

  Sprite* sprite() const { return sprite_.get(); }
  virtual void SetSprite(Sprite* sprite);
  Sprite* overrideSprite() const { return overrideSprite_.get(); }
  void SetOverrideSprite(Sprite* sprite);
  Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { Set(type_, type); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { Set(preserveAspect_, on); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { Set(fillCenter_, on); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { Set(fillMethod_, method); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { Set(fillAmount_, Clamp01(amount)); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { Set(fillClockwise_, on); }
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 90: the corner, 0 bottom-left,
  // 1 top-left, 2 top-right, 3 bottom-right. Radial 180: the edge, 0 bottom, 1 left, 2 top, 3 right.
  // Radial 360: the starting side, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { Set(fillOrigin_, origin); }
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float multiplier) { Set(ppuMultiplier_, std::max(multiplier, 0.01f)); }

  // Sprite pixels per unit of the image's space.
  float pixelsPerUnit() const;
  bool hasBorder() const;
  // Sizes the rectangle to the sprite's pixels.
  virtual void SetNativeSize();

  Texture* mainTexture() const override;

  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
  // The rectangle that the sprite covers, with the aspect kept when asked.
  Rect DrawingRect() const;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
  }
  void Simple(VertexHelper& vertices) const;
  void Sliced(VertexHelper& vertices) const;
  void Tiled(VertexHelper& vertices) const;
  void Filled(VertexHelper& vertices) const;

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  ImageType type_ = ImageType::kSimple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::kRadial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float ppuMultiplier_ = 1;
};

// A texture drawn over its rectangle, or the part of it that `uvRect` names.
class RawImage : public Graphic, public LayoutSource {
 public:
  static void Describe(TypeBuilder<RawImage, Graphic>& type);
  RawImage() = default;

  Texture* texture() const { return texture_.get(); }
  void SetTexture(Texture* texture);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect);
  void SetNativeSize();

  Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace wolf
