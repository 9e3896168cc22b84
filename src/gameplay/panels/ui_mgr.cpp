/*
 * Creates, shows and hides panels, one live instance per type, keyed by the type's name. Live
 * instances, loaded templates and shows still waiting for a template are kept in three separate
 * maps, and a template outlives the panels made from it. GetUI loads at once and returns the
 * panel, while ShowUI loads in the background and returns nothing; both end in InitShowUI, which
 * puts the panel on its layer and calls ShowPanel. A waiting show is dropped when the panel is
 * shown another way, hidden by name or cleared.
 */
#include "gameplay/panels/ui_mgr.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas.h"
#include "gameplay/framework/res_mgr.h"

namespace wolf {
namespace {

const RegisterTypes<UILayer, BasePanel, UIMgr> kTypes{TypeGroup::kHidden};

}  // namespace

void Describe(EnumBuilder<UILayer>& type) {
  type.Value("Bottom", UILayer::Bottom)
      .Value("Middle", UILayer::Middle)
      .Value("Top", UILayer::Top)
      .Value("System", UILayer::System);
}

void BasePanel::Describe(TypeBuilder<BasePanel, Component>&) {}
void UIMgr::Describe(TypeBuilder<UIMgr, Component>&) {}

// Does its work once, as the canvas is kept across scene loads. A missing template throws, but a
// missing layer is only logged and stays null; InitShowUI then leaves the panel's parent
// unchanged.
void UIMgr::MakeCanvas() {
  if (UICanvas) return;
  const auto original = ResMgr::Instance().Load<SceneObject>(std::string(uiPath) + "UICanvas");
  if (!original) throw Error("there is no canvas template {}UICanvas", uiPath);
  UICanvas = Instantiate(original);
  DontDestroyOnLoad(*UICanvas);
  const auto layer = [&](std::string_view name) -> Ref<Transform> {
    Ref<Transform> found = UICanvas->transform().Find(name);
    if (!found) Log::Error("the canvas has no layer {}", name);
    return found;
  };
  bot = layer("BottomLayer");
  mid = layer("MiddleLayer");
  top = layer("TopLayer");
  system = layer("SystemLayer");
}

// Needs the canvas, so MakeCanvas must run first. The camera is looked up again on later calls
// because the canvas can outlive the scene it was first set up in.
void UIMgr::SetCanvasCamera() {
  const auto canvas = UICanvas->GetComponent<Canvas>();
  const auto holder = SceneObject::Find("UICamera");
  if (canvas && holder) canvas->worldCamera = holder->GetComponent<Camera>();
}

Ref<BasePanel> UIMgr::PanelOf(const Ref<SceneObject>& object, const TypeInfo& type) const {
  return object ? Cast<BasePanel>(object->GetComponent(type).get()) : nullptr;
}

Ref<BasePanel> UIMgr::MakePanel(const TypeInfo& type, SceneObject& original) {
  const Ref<SceneObject> panel = Instantiate(Ref<SceneObject>(&original));
  Ref<BasePanel> component = PanelOf(panel, type);
  // Init runs before the panel can be shown, since ShowPanel relies on the children it finds.
  if (component) component->Init();
  // Stored even if the component is missing, and it replaces the entry of a destroyed panel.
  // Callers can therefore dereference the entry straight after this call.
  panelDic[type.name] = panel;
  return component;
}

Ref<BasePanel> UIMgr::GetUI(const TypeInfo& type, bool isShow, UILayer layer) {
  const std::string& name = type.name;
  Ref<BasePanel> panel;
  // An entry can outlast its object, so a destroyed panel counts as absent and is made anew.
  if (const auto live = panelDic.find(name); live != panelDic.end() && live->second) {
    panel = PanelOf(live->second, type);
  } else {
    MakeCanvas();
    SetCanvasCamera();
    Ref<SceneObject>& original = panelCacheDic[name];
    if (!original) original = ResMgr::Instance().Load<SceneObject>(std::string(uiPath) + name);
    if (!original) {
      // The lookup above created an empty entry, which is removed again. The reference to it is
      // invalid from here on.
      panelCacheDic.erase(name);
      Log::Error("获取组件失败！");
      return nullptr;
    }
    panel = MakePanel(type, *original);
  }
  if (isShow) {
    // This show also settles a ShowUI still loading, whose callback would otherwise show the panel
    // again, perhaps on another layer.
    waiting_.erase(name);
    InitShowUI(*panelDic[name], layer);
  }
  if (!panel) Log::Error("获取组件失败！");
  return panel;
}

// A live panel is shown at once, and one whose template is cached is made and shown at once; only
// the first use of a template waits for a load.
void UIMgr::ShowUI(const TypeInfo& type, UILayer layer) {
  MakeCanvas();
  SetCanvasCamera();
  const std::string& name = type.name;
  if (const auto live = panelDic.find(name); live != panelDic.end() && live->second) {
    waiting_.erase(name);
    return InitShowUI(*live->second, layer);
  }
  if (const auto cached = panelCacheDic.find(name); cached != panelCacheDic.end() && cached->second) {
    waiting_.erase(name);
    MakePanel(type, *cached->second);
    return InitShowUI(*panelDic[name], layer);
  }
  // Repeated requests share one entry, and the last layer wins: Middle and then Top before the
  // load ends shows the panel once, on Top. The first callback to arrive uses up the entry and
  // later ones stop there.
  waiting_.insert_or_assign(name, layer);
  // The manager may be gone when the load ends, so the callback holds a checked reference. The
  // type is captured by reference and must outlive the load.
  const Ref<UIMgr> self = this;
  ResMgr::Instance().LoadAsync<SceneObject>(std::string(uiPath) + name,
                                            [self, &type](Ref<SceneObject> original) {
                                              if (!self || !original) return;
                                              Ref<SceneObject>& cached = self->panelCacheDic[type.name];
                                              // GetUI may have cached the template during the
                                              // wait; that one is kept.
                                              if (!cached) cached = original;
                                              // Cancelled, or shown already by an earlier request of the same
                                              // wait.
                                              const auto wait = self->waiting_.find(type.name);
                                              if (wait == self->waiting_.end()) return;
                                              const UILayer shownOn = wait->second;
                                              self->waiting_.erase(wait);
                                              // A panel that GetUI made in the meantime is the one to show.
                                              const auto live = self->panelDic.find(type.name);
                                              if (live == self->panelDic.end() || !live->second)
                                                self->MakePanel(type, *cached);
                                              self->InitShowUI(*self->panelDic[type.name], shownOn);
                                            });
}

void UIMgr::InitShowUI(SceneObject& panel, UILayer layer) {
  // The order must follow the numeric values of UILayer, which serve as the index.
  const Ref<Transform> holders[] = {bot, mid, top, system};
  const int index = static_cast<int>(layer);
  if (index >= 0 && index < 4 && holders[index]) panel.transform().SetParent(holders[index], false);
  // Position, scale and offsets are reset after the parent is set, because they are relative to
  // it.
  panel.transform().SetLocalPosition(Vector3(0));
  panel.transform().SetLocalScale(Vector3(1));
  if (const auto rect = panel.rectTransform()) rect->SetOffsets(Vector2(0), Vector2(0));
  // Comes before ShowPanel so that a panel can still choose another place, as BearHPPanel and
  // ScreenEffectPanel do by moving to the front of the list.
  panel.transform().SetAsLastSibling();
  panel.SetActive(true);
  for (const auto& component : panel.GetComponents<BasePanel>()) component->ShowPanel();
}

void UIMgr::HideUI(std::string_view name) {
  // Cancels a show that is still loading; the template is cached all the same when it arrives.
  if (const auto wait = waiting_.find(name); wait != waiting_.end()) waiting_.erase(wait);
  const auto live = panelDic.find(name);
  if (live == panelDic.end() || !live->second) return;
  // The instance stays registered for reuse. Whether it disappears, and how quickly, is up to its
  // HidePanel.
  for (const auto& panel : live->second->GetComponents<BasePanel>()) panel->HidePanel();
}

// The template stays cached, so the next show makes a new instance and runs Init again.
void UIMgr::RemoveSpecifiedUI(std::string_view name) {
  const auto live = panelDic.find(name);
  if (live == panelDic.end()) return Log::Error("panelDic不存在此UI!");
  Destroy(live->second);
  panelDic.erase(live);
}

void UIMgr::HideAllUI() {
  // Iterates over a copy, so a HidePanel that adds or removes panels cannot invalidate the loop.
  for (const auto& [name, panel] : std::map(panelDic)) {
    try {
      for (const auto& component : panel->GetComponents<BasePanel>()) component->HidePanel();
      // Also hides panels whose HidePanel does nothing, such as TaskCompletePanel, and cuts short
      // a fade like that of ScreenEffectPanel.
      panel->SetActive(false);
    } catch (const std::exception&) {
      Log::Error("HideAllUI Throw Exception!");
    }
  }
}

void UIMgr::ClearPanelDic() {
  // Without this, a load finishing after the clear would bring back a panel requested before it.
  waiting_.clear();
  // The map is emptied before the first panel is destroyed, so code run by a destruction finds no
  // dying panel in it.
  for (const auto& [name, panel] : std::exchange(panelDic, {})) Destroy(panel);
}

// The templates themselves belong to the resources, which keep what they have loaded.
void UIMgr::ClearAllCache() { panelCacheDic.clear(); }

}  // namespace wolf
