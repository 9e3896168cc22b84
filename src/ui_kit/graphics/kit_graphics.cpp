/*
 * Registers the plain kit drawables with the type system and picks the material a drawable is
 * drawn with. Waking passes the textures already held to the controller; later changes go through
 * the setters. Mesh building lets the base class fill the vertices first and then reworks them.
 */
#include "ui_kit/graphics/kit_graphics.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<TGraphic, TEmptyGraphic, TRawImage> kTypes;
constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

Material* KitMaterial(Material* own, const TGUIController& ctrl, Material& fallback) {
  // An own material that is itself one of the shared ones does not count as own, so the
  // controller's present choice replaces it.
  if (own && !TEffectUtils::IsShared(own)) return own;
  if (Material* shared = ctrl.material()) return shared;
  return &fallback;
}

void TGraphic::Describe(TypeBuilder<TGraphic, Graphic>& type) {
  type.Property(
          "alphaTex", [](const TGraphic& self) { return Ref<Texture>(self.alphaTex()); },
          [](TGraphic& self, Ref<Texture> value) { self.SetAlphaTex(value); }, kBoth)
      .Property(
          "texture", [](const TGraphic& self) { return Ref<Texture>(self.texture()); },
          [](TGraphic& self, Ref<Texture> value) { self.SetTexture(value); }, kBoth);
}

void TGraphic::SetTexture(Texture* value) {
  // Setting the texture already held returns here, so the material is not marked dirty again.
  if (_texture.get() == value) return;
  _texture = value;
  SetMaterialDirty();
}

Texture* TGraphic::mainTexture() const { return _texture ? _texture.get() : &whiteTexture(); }

void TGraphic::Wake() { WakeAlphaTex(); }

void TEmptyGraphic::Describe(TypeBuilder<TEmptyGraphic, Graphic>& type) { type.Script(); }

void TRawImage::Describe(TypeBuilder<TRawImage, RawImage>& type) {
  type.Field("selfMask", &TRawImage::selfMask, kAuthored)
      .Property(
          "alphaTex", [](const TRawImage& self) { return Ref<Texture>(self.alphaTex()); },
          [](TRawImage& self, Ref<Texture> value) { self.SetAlphaTex(value); }, kBoth)
      .Method("ChangeGray", &TRawImage::ChangeGray);
}

void TRawImage::Wake() {
  // The self mask is handed over before WakeAlphaTex runs the controller's OnWake.
  ctrl.ChangeSelfMask(selfMask.get());
  WakeAlphaTex();
}

void TRawImage::OnPopulateMesh(VertexHelper& vertices) {
  RawImage::OnPopulateMesh(vertices);
  if (selfMask) TEffectUtils::ApplyPicMask(object(), vertices);
}

}  // namespace wolf
