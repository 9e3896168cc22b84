#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "gameplay/framework/singletons.h"

namespace wolf {

enum class UILayer { Bottom = 0, Middle = 1, Top = 2, System = 3 };
void Describe(EnumBuilder<UILayer>& type);

// The base of every gameplay panel: the root component of the template "UI/<class name>".
class BasePanel : public Component {
 public:
  static void Describe(TypeBuilder<BasePanel, Component>& type);

  // Once, right after the panel is made: find the children, hook the buttons.
  virtual void Init() {}
  // Each time the manager shows it, once it is attached and active.
  virtual void ShowPanel() = 0;
  virtual void HidePanel() = 0;
};

struct UIInfo {
  UIInfo(std::string name, UILayer layer) : Name(std::move(name)), Layer(layer) {}
  std::string Name;
  UILayer Layer;
};

// Makes, shows, hides and destroys the gameplay's panels: one live panel per class, keyed by its class
// name, on one of four layers of a canvas that survives scene loads.
class UIMgr : public SingletonMono<UIMgr> {
 public:
  static void Describe(TypeBuilder<UIMgr, Component>& type);
  static constexpr std::string_view uiPath = "UI/";

  // The live T, made now when there is none; shown on `layer` when `isShow`.
  template <class T>
  Ref<T> GetUI(bool isShow, UILayer layer) {
    return Cast<T>(GetUI(TypeOf<T>(), isShow, layer).get());
  }
  // Shows T on `layer`; a panel whose template was never loaded comes in a later frame, unless HideUI or
  // ClearPanelDic cancels the waiting show first.
  template <class T>
  void ShowUI(UILayer layer) {
    ShowUI(TypeOf<T>(), layer);
  }
  template <class T>
  void HideUI() {
    HideUI(TypeOf<T>().name);
  }
  template <class T>
  void RemoveSpecifiedUI() {
    RemoveSpecifiedUI(TypeOf<T>().name);
  }

  Ref<BasePanel> GetUI(const TypeInfo& type, bool isShow, UILayer layer);
  void ShowUI(const TypeInfo& type, UILayer layer);
  void HideUI(std::string_view name);
  void RemoveSpecifiedUI(std::string_view name);
  void HideAllUI();
  void ClearPanelDic();
  void ClearAllCache();

  std::map<std::string, Ref<SceneObject>, std::less<>> panelDic;
  std::map<std::string, Ref<SceneObject>, std::less<>> panelCacheDic;
  Ref<SceneObject> UICanvas;
  Ref<Transform> bot, mid, top, system;

 private:
  // The shows that wait for their template, by class name, with the layer of the latest. Showing the
  // panel in any other way, hiding it or clearing the panels ends the wait.
  std::map<std::string, UILayer, std::less<>> waiting_;

  void MakeCanvas();
  void SetCanvasCamera();
  Ref<BasePanel> MakePanel(const TypeInfo& type, SceneObject& original);
  void InitShowUI(SceneObject& panel, UILayer layer);
  Ref<BasePanel> PanelOf(const Ref<SceneObject>& object, const TypeInfo& type) const;
};

}  // namespace wolf
