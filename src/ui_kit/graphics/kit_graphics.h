#pragma once

#include "engine/ui/image.h"
#include "ui_kit/graphics/gui_controller.h"

namespace wolf {

// The drawing material of a kit drawable: its own, else its shared one, else `fallback`.
Material* KitMaterial(Material* own, const TGUIController& ctrl, Material& fallback);

// A kit drawable with a split-alpha texture, on the shared materials or else the default graphic
// material. The texture reaches the controller once the drawable is woken, and at every change after.
template <class Drawable>
class KitAlphaDrawable : public KitDrawable<Drawable> {
 public:
  Texture* alphaTex() const { return _alphaTex.get(); }
  void SetAlphaTex(Texture* value) {
    if (woken_) this->ctrl.ChangeAlphaTex(value, _alphaTex.get());
    _alphaTex = value;
  }
  Material* material() const override {
    return KitMaterial(this->Graphic::material(), this->ctrl, TEffectUtils::DefaultGraphicMaterial());
  }

 protected:
  void WakeAlphaTex() {
    woken_ = true;
    this->ctrl.OnWake(_alphaTex.get());
  }

  Ref<Texture> _alphaTex;

 private:
  bool woken_ = false;
};

// A graphic that draws nothing but holds a shared material, for effects that draw through it.
// Its main texture is `texture`, or white.
class TGraphic : public KitAlphaDrawable<Graphic> {
 public:
  static void Describe(TypeBuilder<TGraphic, Graphic>& type);

  Texture* texture() const { return _texture.get(); }
  void SetTexture(Texture* value);

  Texture* mainTexture() const override;

  void Wake() override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override { vertices.Clear(); }

 private:
  Ref<Texture> _texture;
};

// A transparent hit area: it takes pointer hits and draws nothing.
class TEmptyGraphic : public Graphic {
 public:
  static void Describe(TypeBuilder<TEmptyGraphic, Graphic>& type);
  TEmptyGraphic() = default;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override { vertices.Clear(); }
  void UpdateMaterial() override {}
  void UpdateGeometry() override {}
};

// A raw image on the shared materials, with gray levels, a split-alpha texture and a self mask: a
// texture stretched over the drawn mesh whose alpha cuts it out.
class TRawImage : public KitAlphaDrawable<RawImage>, public IGrayable {
 public:
  static void Describe(TypeBuilder<TRawImage, RawImage>& type);

  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  void Wake() override;

  Ref<Texture> selfMask;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
};

}  // namespace wolf
