#pragma once

#include "engine/ui/image.h"
#include "ui_kit/graphics/gui_controller.h"

namespace wolf {

// A graphic that draws nothing but holds a shared material, for effects that draw through it.
// Its main texture is `texture`, or white.
class TGraphic : public KitDrawable<Graphic> {
 public:
  static void Describe(TypeBuilder<TGraphic, Graphic>& type);

  Texture* alphaTex() const { return _alphaTex.get(); }
  void SetAlphaTex(Texture* value);
  Texture* texture() const { return _texture.get(); }
  void SetTexture(Texture* value);

  Material* material() const override;
  Texture* mainTexture() const override;

  void Wake() override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override { vertices.Clear(); }

 private:
  Ref<Texture> _alphaTex;
  Ref<Texture> _texture;
  bool woken_ = false;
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
class TRawImage : public KitDrawable<RawImage>, public IGrayable {
 public:
  static void Describe(TypeBuilder<TRawImage, RawImage>& type);

  Texture* alphaTex() const { return _alphaTex.get(); }
  void SetAlphaTex(Texture* value);
  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  // The material set on it, else the shared one, else the default.
  Material* material() const override;

  void Wake() override;

  Ref<Texture> selfMask;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
  bool woken() const { return woken_; }

 private:
  Ref<Texture> _alphaTex;
  bool woken_ = false;
};

// The drawing material of a kit drawable: its own, else its shared one, else `fallback`.
Material* KitMaterial(Material* own, const TGUIController& ctrl, Material& fallback);

}  // namespace wolf
