#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace wolf {

class RectTransform;
class UIAutoPath;

// One layer of the UI root: its transform, and on a tall screen the generated child "Adjust" that
// leaves a band free at the top. Either is null when it was not found or not made.
struct UIAdjust {
  Ref<Transform> Path;
  Ref<Transform> Adjust;
};

// The UI root on the canvas object. It finds its eight named layers when it wakes; panels that carry
// a UIAutoPath attach themselves to one of them. The newest root is `instance`. The "Adjust" children
// follow the screen: one is made when a tall screen first needs it, and each is fitted again whenever
// the screen's size changes (a resized window, a phone folded or unfolded); on a screen that is not
// tall they fill their layers.
class UIAutoRoot : public Component {
 public:
  static void Describe(TypeBuilder<UIAutoRoot, Component>& type);

  static inline std::vector<std::string> UIR_DEFINE{"BgUI",      "BasicUI", "MainUI",    "PopupUI",
                                                    "UpPopupUI", "TipsUI",  "LoadingUI", "VeryTopUI"};
  // Index-parallel to UIR_DEFINE: each layer's path below the root object.
  static inline std::vector<std::string> UIR_PATH_DEFINE{
      "LayerBottom/BgUI",   "LayerBottom/BasicUI", "LayerBottom/MainUI", "LayerTop/PopupUI",
      "LayerTop/UpPopupUI", "LayerTop/TipsUI",     "LayerTop/LoadingUI", "LayerTop/VeryTopUI"};
  static inline Ref<UIAutoRoot> instance;

  // Makes the root component of `root` the instance; none when it has none.
  static void GetInstance(SceneObject* root);

  // The layer that the panel names: its "Adjust" child on a tall screen, else the layer itself; null
  // for an unknown name or a layer that was not found.
  Ref<Transform> GetLayerById(const UIAutoPath& ui);
  // Height / width is above adjustRatio.
  bool IsWideScreen() const;

  void Wake() override;
  void OnRectResized() override { FitAdjusts(); }  // The canvas has fitted a new screen.

  float adjustRatio = 2;
  float canvasHeight = 1500;  // Of the reference canvas, whose width is 750.
  Ref<Component> blurEffect;  // Kept for scripts.
  std::map<std::string, UIAdjust> childrenMap;

 private:
  // Makes the "Adjust" children that a tall screen lacks, and gives each the band of this screen.
  void FitAdjusts();
  static Ref<Transform> MakeAdjust(Transform& layer);
  float Band() const;
};

// On a panel template: each time the panel is enabled it moves under the layer `uiRoot`, after every
// panel there of a lower or equal `uiLayer` and before the first of a higher one.
class UIAutoPath : public Component {
 public:
  static void Describe(TypeBuilder<UIAutoPath, Component>& type);

  // Attaches the panel; without a root it tries again every 0.1 s while enabled.
  void SetParent();

  void OnEnable() override { SetParent(); }
  void OnDisable() override { CancelInvoke("SetParent"); }

  std::string uiRoot = "BasicUI";
  float uiLayer = 100;
  bool bSet = false;
};

}  // namespace wolf
