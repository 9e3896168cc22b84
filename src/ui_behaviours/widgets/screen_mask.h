#pragma once

#include <functional>

#include "engine/render/material.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace wolf {

class ShaderAnimation;
class TButton;

// The tutorial overlay: it darkens the whole screen but a round spot, on which its button lies, and
// takes every other press. The image's alpha is how dark. Drawn with "Unlit/ScreenMask", whose "width" is the
// spot's width and "posX", "posY" its centre, in screen pixels. The ShaderAnimation on the same object
// closes the spot in from three times its width: the template gives it the property ("width") and the
// duration. Without one the spot has its width at once.
class ScreenMask : public Image, public PointerDownHandler, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<ScreenMask, Image>& type);

  // Shows the spot at a world point; a width of 0 or less keeps the last one. With clearColor the mask
  // stays transparent: it darkens nothing but still takes every press off the spot. A mask that was hidden
  // resets isClickClose to true when it is activated, so the five-argument form's flag holds only on a
  // mask already shown.
  void Show(Vector3 worldPos, float width, bool clearColor, std::function<void()> finish);
  void Show(Vector3 worldPos, float width, bool clearColor, std::function<void()> finish, bool isClickClose);
  void SetMaskPos(Vector3 worldPos);
  void BtnHandlerMaskBtn();
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerClick(PointerEventData&) override {}

  Material* material() const override { return mat.get(); }
  void SetMaterial(Material*) override {}  // It always draws with `mat`.

  Ref<TButton> maskBtn;
  Ref<Material> mat;
  Ref<ShaderAnimation> shaderAnimation;
  float perfectWidth = 100;  // Screen pixels, once scaled by `asp`.
  float asp = 1;
  Color normalColor = kWhite;
  std::function<void()> finishAction;
  bool isClickClose = true;
  float spotTime = 0.3f;  // Unscaled seconds of the spot's closing in.

  void Wake() override;
  void OnEnable() override;

 private:
  Routine CloseIn(bool clear);
};

}  // namespace wolf
