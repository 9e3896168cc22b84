#pragma once

#include <functional>

#include "engine/render/material.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace wolf {

class TButton;

// The tutorial overlay: it darkens the whole screen but a round spot, on which its button lies, and
// takes every other press. The image's alpha is how dark. Drawn with "Unlit/ScreenMask", whose "width" is the
// spot's width and "posX", "posY" its centre, in screen pixels; the spot closes in from three times its width
// over `spotTime`.
class ScreenMask : public Image, public PointerDownHandler, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<ScreenMask, Image>& type);

  // Shows the spot at a world point; a width of 0 or less keeps the last one. A mask that was hidden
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
  float perfectWidth = 100;  // Screen pixels, once scaled by `asp`.
  float asp = 1;
  Color normalColor = kWhite;
  std::function<void()> finishAction;
  bool isClickClose = true;
  float spotTime = 0.3f;  // Unscaled seconds of the spot's closing in.

  void Wake() override;
  void OnEnable() override;

 private:
  Routine CloseIn();
};

}  // namespace wolf
