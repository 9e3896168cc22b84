#pragma once

#include "gameplay/panels/ui_mgr.h"

namespace wolf {

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Text;
class Tween;

// The pause menu of every level. Pausing stops the game clock for the whole game.
class MenuPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<MenuPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void Pause();
  void Continue();
  void Return();

  Ref<Button> PauseBtn, ContinueBtn, ReturnBtn;
  Ref<Transform> MenuTrans;
};

// Shown once a level's kill target is reached; its button goes back to the start scene.
class TaskCompletePanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<TaskCompletePanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override {}
  void HidePanel() override {}

  Ref<Button> ReturnBtn;
};

// The bear's health in segments whose two colours take turns.
class BearHPPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<BearHPPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void InitHP(float maxHP, float currentHP, int hpCount);
  void UpdateHP(float current);

  Ref<Transform> HPTrans, HPBGTrans;
  Ref<Image> RedImg, PurpleImg;
  Ref<Text> CountTxt;
  int count = 0;
  float maxHP = 0;
  float every = 0;
};

// Floating damage numbers, taken from the pool and back in it a second later.
class DamageTextPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<DamageTextPanel, BasePanel>& type);
  static constexpr std::string_view kTemplate = "Prefabs/DamageTxt";
  void Init() override;
  void ShowPanel() override {}
  void HidePanel() override;

  void ShowDamage(const Vector3& pos, const std::string& t, const Color& color, int size);

  Ref<Transform> ContentTrans;
  Ref<Camera> ui;
  Ref<Canvas> uiCan;
};

// One damage number; it goes back to the pool one second after it shows.
class DamageTxt : public Component {
 public:
  static void Describe(TypeBuilder<DamageTxt, Component>& type);
  void Recycle();

 protected:
  void OnEnable() override;
};

// The tint over the screen while the stealth wolf hides in a bush.
class ScreenEffectPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<ScreenEffectPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  Ref<Image> bgImg;
  Ref<CanvasGroup> cg;

 private:
  void FadeTo(float alpha, bool hideAtEnd);
  Ref<Tween> fade_;
};

// The UI camera and the panels' canvas, which panels look up by name, and a world position on that
// canvas as seen from the main camera; none when it cannot be placed.
struct PanelSpace {
  static Ref<Camera> UiCamera();
  static Ref<Canvas> UiCanvas();
  static std::optional<Vector3> OnCanvas(const Vector3& world, const Camera* ui, const Canvas* canvas,
                                         Vector2 screenOffset = {});
};

}  // namespace wolf
