/*
 * Holds what one drawable needs from its material and swaps its registration in the shared cache
 * when a need changes. Waking registers for the first time, and enabling or a new parent searches
 * for the clip mask again. The mask is told of each registration and release, so both go through
 * AddMaterial and RemoveMaterail.
 */
#include "ui_kit/graphics/gui_controller.h"

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "ui_kit/graphics/pixel_mask.h"

namespace wolf {

TGUIController::TGUIController(Component& owner) : obj(owner) {}

void TGUIController::AddMaterial() {
  auto answer = TEffectUtils::GetGraphicMaterial(obj.object(), alphaTex.get(), mask.get(), gray,
                                                 _mainTex.get(), isSDF, selfMaskTex.get());
  // The owner hears of every change, a return to the default material included.
  const bool changed = answer != specialMaterial || (released_ && !answer);
  released_ = false;
  specialMaterial = std::move(answer);
  if (changed && UpdateMatEvent) UpdateMatEvent();
  if (mask) mask->HandleMat(specialMaterial.get());
}

void TGUIController::RemoveMaterail() {
  if (!specialMaterial) return;
  // The registration is cleared last because the cache and the mask both need it to know what is
  // released.
  TEffectUtils::ClearMaterial(obj.object(), specialMaterial);
  if (mask) mask->RemoveMat(specialMaterial.get());
  specialMaterial = nullptr;
  released_ = true;
}

void TGUIController::ChangeGray(int g) {
  if (g != gray) Rebuild([&] { gray = g; });
}

void TGUIController::SetSDF(bool value) {
  if (value != isSDF) Rebuild([&] { isSDF = value; });
}

void TGUIController::ChangeSelfMask(Texture* texture) { selfMaskTex = texture; }
void TGUIController::SetMainTex(Texture* texture) { _mainTex = texture; }

void TGUIController::ChangeAlphaTex(Texture* value, Texture* oldValue) {
  // A null old value forces a rebuild even if nothing differs; OnWake relies on this to make the
  // first registration.
  if (value != oldValue || !oldValue) Rebuild([&] { alphaTex = value; });
}

void TGUIController::UpdateParent() {
  const auto parent = obj.transform().parent();
  searchedFrom_ = parent;
  if (!parent) return;
  Ref<TPixelMask> found = parent->object().GetComponentInParent<TPixelMask>();
  // Rebuild releases before it stores the new mask, so the old mask hears of the removal and the
  // new one of the registration.
  if (found.get() != mask.get()) Rebuild([&] { mask = found; });
}

void TGUIController::OnWake(Texture* alphaTexture) {
  ChangeAlphaTex(alphaTexture, nullptr);
  isNeedCheckOnEnable = true;
}

void TGUIController::OnEnable() {
  // Inactive objects hear of no parent change, so a parent other than the one last searched from
  // counts as one.
  if (isNeedCheckOnEnable || obj.transform().parent().get() != searchedFrom_.get()) UpdateParent();
  isNeedCheckOnEnable = false;
}

void TGUIController::OnParentChanged() {
  if (obj.isActiveAndEnabled()) {
    UpdateParent();
  } else {
    isNeedCheckOnEnable = true;
  }
}

}  // namespace wolf
