#pragma once

#include <vector>

#include "gameplay/panels/ui_mgr.h"

namespace wolf {

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Text;

// The food and pack counters, with the meat icons that fly to the food counter when prey dies.
class ResInfoPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<ResInfoPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override {}

  void RefreshRes();
  void RefreshWolf();
  void ShowWolfCount();
  // `count` icons from the world position to the food counter; the food itself is the caller's.
  void ShowMeatAni(int count, const Vector3& worldPos);

  Ref<Text> ResTxt, WolfTxt;
  Ref<Transform> MeatAniTrans;
  Ref<SceneObject> meat;  // Authored: one icon.
  Ref<Camera> ui;
  Ref<Canvas> uiCan;
};

// Breeding and the way to the level select, in the start scene.
class MatingFightPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<MatingFightPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void RefreshMeatCount();
  void Mating();
  void Fight();

  Ref<Button> matingBtn, fightBtn;
  Ref<Text> meatTxt;
  Ref<Transform> GuideTrans;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The three levels, open as far as the player has come.
class LevelChoosePanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<LevelChoosePanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void RefreshUI();
  void EnterLevel(int level);

  Ref<Button> closeBtn, startBtn1, startBtn2, startBtn3;
  Ref<Transform> lockTran1, lockTran2, lockTran3, GuideTrans;
  std::vector<Ref<SceneObject>> locks, btns;
};

// A message that shows for one second.
class TipInfoPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<TipInfoPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void InitContent(const std::string& t);

  Ref<Transform> BGTrans;
  Ref<CanvasGroup> cg;
  Ref<Image> BGImg;
  Ref<Text> Txt;
};

// Covers the screen while the loading scene loads the next one.
class LoadingScenePanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<LoadingScenePanel, BasePanel>& type);
  void ShowPanel() override;
  void HidePanel() override;
};

}  // namespace wolf
