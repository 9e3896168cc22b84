#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace wolf {

class Graphic;
class Selectable;

// Turns a whole panel gray (level 1) or into an outline tint (level 2), and its buttons
// non-interactable, and back (level 0). Inert until it starts; `colors` holds each listed graphic's own
// colour, index-parallel to `images`. Buttons with the animation transition keep their own look.
class UPanelGray : public Component {
 public:
  static void Describe(TypeBuilder<UPanelGray, Component>& type);

  static inline Ref<Material> imageMat;  // "UI/TGUIGraphic", for scripts.

  void SetGray(bool gray);
  void SetOutline(bool on);
  void SetGrayParma(int gray);
  void AddGraphic(Graphic* graphic);
  void AddGraphic(Graphic* graphic, const Color& colour);  // Lists it, or replaces its colour.
  int RemoveGraphic(Graphic* graphic);                     // Its former index, or -1.
  void RemoveMissImg();
  void DynamicBind();
  // Lists the graphics of the panel and its active children, each with white as its own colour.
  void UpdateGraphics();

  std::vector<Ref<Graphic>> images;
  std::vector<Color> colors;
  std::vector<Ref<Selectable>> selectables;
  bool isGray = false;
  bool isOutline = false;
  Color OutlineColor{0.5f, 0.5f, 0.5f, 1};
  bool isStart = false;

 protected:
  void Wake() override;
  void Start() override;
};

}  // namespace wolf
