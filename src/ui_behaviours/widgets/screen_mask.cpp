/*
 * Darkens the screen around one spot and takes presses there through a button. Wake derives the
 * screen scale, makes the material and hooks up the button. Show then activates the object, sets
 * the colour and places the spot, and starts the CloseIn routine, which narrows the spot to its
 * final width. SetMaskPos, CloseIn and the ShaderAnimation work on the same material, so the
 * position has to be set before the closing-in starts. A press on the button runs finishAction and
 * may hide the mask.
 */
#include "ui_behaviours/widgets/screen_mask.h"

#include "engine/host/application.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"
#include "ui_kit/animation/graphic_tweens.h"
#include "ui_kit/controls/t_button.h"

namespace wolf {
namespace {

const RegisterTypes<ScreenMask> kTypes;

constexpr float kDesignWidth = 750;
constexpr float kDesignHeight = 1344;
constexpr float kShownAlpha = 0.47f;

}  // namespace

void ScreenMask::Describe(TypeBuilder<ScreenMask, Image>& type) {
  type.Field("maskBtn", &ScreenMask::maskBtn, kAuthored | kScript)
      .Field("perfectWidth", &ScreenMask::perfectWidth, kAuthored)
      .Property(
          "material", [](const ScreenMask& self) { return self.mat; }, [](ScreenMask&, Material*) {})
      .Method("Show", Pick<Vector3, float, bool, std::function<void()>, bool>(&ScreenMask::Show))
      .Method("Show", Pick<Vector3, float, bool, std::function<void()>>(&ScreenMask::Show))
      .Method("SetMaskPos", &ScreenMask::SetMaskPos)
      .Method("OnPointerDown", &ScreenMask::OnPointerDown)
      .Method("OnPointerClick", &ScreenMask::OnPointerClick);
}

void ScreenMask::Wake() {
  Image::Wake();
  // The smaller ratio wins, so a scaled width fits both axes: 1125 x 2436 gives min(1.5, 1.8125) =
  // 1.5, and an authored width of 100 becomes 150.
  asp = std::min(static_cast<float>(Screen::width()) / kDesignWidth,
                 static_cast<float>(Screen::height()) / kDesignHeight);
  perfectWidth *= asp;
  shaderAnimation = object().GetComponent<ShaderAnimation>();
  mat = Make<Material>(Shader::Find("Unlit/ScreenMask").get());
  mat->SetFloat("blur", 3);
  mat->SetFloat("width", perfectWidth);
  // Taken before any Show can change the colour, since Show goes back to it for a dark mask.
  normalColor = color();
  if (maskBtn) maskBtn->onClick.AddListener(this, [this] { BtnHandlerMaskBtn(); });
}

void ScreenMask::OnEnable() {
  Image::OnEnable();
  isClickClose = true;
}

void ScreenMask::Show(Vector3 worldPos, float width, bool clearColor, std::function<void()> finish,
                      bool clickClose) {
  isClickClose = clickClose;
  Show(worldPos, width, clearColor, std::move(finish));
}

void ScreenMask::Show(Vector3 worldPos, float width, bool clearColor, std::function<void()> finish) {
  // The kept width is already scaled, so it must not be multiplied by `asp` again.
  if (width > 0) perfectWidth = asp * width;
  SetRaycastTarget(true);
  object().SetActive(true);
  // The button is placed through the mask's placement, which a mask just shown has yet to receive.
  Canvas::ForceUpdateCanvases();
  SetColor(clearColor ? kClear : normalColor);
  // Replaces the callback of an earlier Show, which is dropped without being called.
  finishAction = std::move(finish);
  SetMaskPos(worldPos);
  StartRoutine(CloseIn(clearColor), "ScreenMask.CloseIn");
}

Routine ScreenMask::CloseIn(bool clear) {
  // A clear mask keeps its transparency: the darkness would undo what clearColor asked for.
  if (!clear) SetColor(Color(1, 1, 1, kShownAlpha));
  // The spot's own width first: a tween on another property, or none, leaves the spot this wide.
  mat->SetFloat("width", perfectWidth);
  if (!shaderAnimation) co_return;
  // A width of 150 closes in from 450.
  shaderAnimation->fromF = perfectWidth * 3;
  shaderAnimation->toF = perfectWidth;
  co_await shaderAnimation->YieldPlay();
}

void ScreenMask::SetMaskPos(Vector3 worldPos) {
  if (maskBtn) {
    Transform& button = maskBtn->transform();
    const Transform* parent = button.parent();
    // The button takes a local position, so the world point goes through its parent's space;
    // without a parent the two are the same.
    button.SetLocalPosition(parent ? parent->InverseTransformPoint(worldPos) : worldPos);
  }
  const Canvas* own = canvas();
  const Vector2 screen =
      RectTransformUtility::WorldToScreenPoint(own ? own->eventCamera() : nullptr, worldPos);
  mat->SetFloat("posX", screen.x);
  mat->SetFloat("posY", screen.y);
  if (shaderAnimation) shaderAnimation->mat = mat;
}

void ScreenMask::BtnHandlerMaskBtn() {
  // The callback runs while the mask is still active. It stays set, so a mask that remains open
  // calls it at each press.
  if (finishAction) finishAction();
  if (isClickClose) object().SetActive(false);
}

}  // namespace wolf
