/*
 * Greys out or outlines a group of graphics and switches its controls off with them. SetGray and
 * SetOutline both end in SetGrayParma, which sends one mode (0 normal, 1 grey, 2 outline) to the
 * graphics that accept it and leaves the selectables interactable only at 0. Before Start that
 * step does nothing; the flags keep the request, and Start applies it. The colors list runs
 * parallel to images and holds what the end of an outline restores, so a change to one list must
 * be matched in the other.
 */
#include "ui_behaviours/looks/panel_gray.h"

#include <algorithm>

#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/ui/graphic.h"
#include "ui_kit/controls/t_button.h"
#include "ui_kit/graphics/gui_controller.h"

namespace wolf {
namespace {
const RegisterTypes<UPanelGray> kTypes;
}

void UPanelGray::Describe(TypeBuilder<UPanelGray, Component>& type) {
  type.Field("images", &UPanelGray::images, kAuthored)
      .Field("selectables", &UPanelGray::selectables, kAuthored)
      .Field("isGray", &UPanelGray::isGray, kAuthored | kScript)
      .Field("isOutline", &UPanelGray::isOutline, kAuthored | kScript)
      .Field("OutlineColor", &UPanelGray::OutlineColor, kAuthored | kScript)
      .Field("imageMat", &UPanelGray::imageMat, kScript)
      .Method("SetGray", &UPanelGray::SetGray)
      .Method("SetOutline", &UPanelGray::SetOutline)
      .Method("SetGrayParma", &UPanelGray::SetGrayParma)
      .Method("AddGraphic", Pick<Graphic*, const Color&>(&UPanelGray::AddGraphic))
      .Method("AddGraphic", Pick<Graphic*>(&UPanelGray::AddGraphic))
      .Method("RemoveGraphic", &UPanelGray::RemoveGraphic)
      .Method("RemoveMissImg", &UPanelGray::RemoveMissImg)
      .Method("DynamicBind", &UPanelGray::DynamicBind)
      .Method("UpdateGraphics", &UPanelGray::UpdateGraphics);
}

void UPanelGray::Wake() {
  // Wake can run more than once, as AddGraphic calls it before Start; the test keeps the material
  // already made or assigned.
  if (!imageMat) {
    imageMat = Make<Material>(Shader::Find("UI/TGUIGraphic").get());
    imageMat->SetName("TGUIGraphic");
  }
  // Missing images go first, so that each colour read below lands at its own image's index.
  std::erase_if(images, [](const Ref<Graphic>& graphic) { return !graphic; });
  colors.clear();
  for (const Ref<Graphic>& graphic : images) colors.push_back(graphic->color());
}

void UPanelGray::Start() {
  isStart = true;
  if (isGray) SetGray(true);
  // Comes second, so with both flags set the outline mode is the last one sent.
  if (isOutline) SetOutline(true);
}

void UPanelGray::SetGray(bool gray) {
  isGray = gray;
  SetGrayParma(gray ? 1 : 0);
}

void UPanelGray::SetOutline(bool on) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    // An image beyond the end of the recorded colours goes back to white.
    if (images[i]) images[i]->SetColor(on ? OutlineColor : i < colors.size() ? colors[i] : kWhite);
  }
  isOutline = on;
  SetGrayParma(on ? 2 : 0);
}

void UPanelGray::SetGrayParma(int gray) {
  if (!isStart) return;
  // Taken first: a look that follows a button may change the lists.
  const std::vector<Ref<Graphic>> graphics = images;
  for (const Ref<Graphic>& graphic : graphics) {
    if (!graphic) continue;
    const Ref<TButton> button = graphic->object().GetComponent<TButton>();
    // A button with animated transitions is not sent the mode here, but it is still switched below
    // if it is among the selectables.
    if (button && button->transition() == Transition::kAnimation) continue;
    if (auto* grayable = dynamic_cast<IGrayable*>(graphic.get())) grayable->ChangeGray(gray);
  }
  const std::vector<Ref<Selectable>> controls = selectables;
  for (const Ref<Selectable>& selectable : controls) {
    if (!selectable) continue;
    if (auto* button = Cast<TButton>(selectable.get())) {
      button->SetInteractable(gray == 0);
    } else {
      selectable->SetInteractable(gray == 0);
    }
  }
}

void UPanelGray::AddGraphic(Graphic* graphic) {
  // The colour shown at this moment becomes the one to restore; the other overload lets the caller
  // name it.
  if (graphic) AddGraphic(graphic, graphic->color());
}

void UPanelGray::AddGraphic(Graphic* graphic, const Color& colour) {
  if (!graphic) return;
  if (!isStart) Wake();
  // Brings both lists to one length before they are indexed together. With three images and one
  // colour, the loop reads the colours of images 1 and 2.
  if (colors.size() > images.size()) colors.resize(images.size());
  while (colors.size() < images.size()) {
    const Ref<Graphic>& lacking = images[colors.size()];
    colors.push_back(lacking ? lacking->color() : kWhite);
  }
  const auto found = std::ranges::find(images, Ref<Graphic>(graphic));
  if (found == images.end()) {
    images.emplace_back(graphic);
    colors.push_back(colour);
  } else {
    // A graphic already listed is not added twice; just its recorded colour changes.
    colors[found - images.begin()] = colour;
  }
  // Sends the grey state again so that the new graphic takes it too.
  SetGray(isGray);
}

int UPanelGray::RemoveGraphic(Graphic* graphic) {
  const auto found = std::ranges::find(images, Ref<Graphic>(graphic));
  // The null test is needed besides the search, because a null argument would match an entry whose
  // graphic is gone. A graphic that is removed keeps the look it has.
  if (!graphic || found == images.end()) return -1;
  const auto index = found - images.begin();
  images.erase(found);
  if (static_cast<std::size_t>(index) < colors.size()) colors.erase(colors.begin() + index);
  return static_cast<int>(index);
}

void UPanelGray::RemoveMissImg() {
  if (!isStart) return;
  // Runs backwards so that an erase does not shift entries still to be visited; the signed index
  // lets the loop end below 0, also for an empty list.
  for (auto i = static_cast<std::ptrdiff_t>(images.size()) - 1; i >= 0; --i) {
    if (images[i]) continue;
    images.erase(images.begin() + i);
    if (static_cast<std::size_t>(i) < colors.size()) colors.erase(colors.begin() + i);
  }
}

// Replaces the list with the graphics found among active children. No mode is sent here, so the
// new entries change at the next call that sends one.
void UPanelGray::UpdateGraphics() {
  images.clear();
  for (const Ref<Graphic>& graphic : object().GetComponentsInChildren<Graphic>(Search::kActiveOnly))
    images.push_back(graphic);
  colors.assign(images.size(), kWhite);  // As recorded: every graphic's own colour counts as white.
}

void UPanelGray::DynamicBind() { UpdateGraphics(); }

}  // namespace wolf
