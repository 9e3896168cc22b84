#pragma once

#include "gameplay/panels/ui_mgr.h"

namespace wolf {

class Button;
class CWolf;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class JoyStick;
class Text;
class Tween;

// The stick that steers the level's wolf and the kill counter over it. The counter reads "kills/target"
// until the target is reached, then "Complete"; the level-complete panel follows two seconds later. In a
// scene without a target it shows the kills alone.
class JoystickPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<JoystickPanel, BasePanel>& type);
  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  // One kill, deer or bear. Every kill from the target on completes the level again.
  void AddScore();
  void DealyComplete();

  Ref<Text> totalTxt;
  Ref<Transform> JoystickTrans;
  Ref<JoyStick> joy;
  int score = 0;  // Kills in this visit of the level.

 private:
  void ShowScore();
};

// A health bar over each wounded wolf of the pack: the leader's from `header`, a follower's from `wolf`.
// A bar shows only between empty and full health; its first child's filled image is the health.
class HPPanel : public BasePanel {
 public:
  static void Describe(TypeBuilder<HPPanel, BasePanel>& type);
  static constexpr float kLift = 80;  // Screen pixels between a wolf and its bar.

  void Init() override;
  void ShowPanel() override;
  void HidePanel() override;

  void AddWolfBar(CWolf& wolf);
  void RefreshHPBar(CWolf& wolf, SceneObject& bar);
  void RemoveWolfBar(CWolf& wolf);
  // The bar of a wolf, while it is registered.
  Ref<SceneObject> BarOf(const CWolf& wolf) const;

  Ref<Transform> HPTrans;
  Ref<SceneObject> wolf, header;  // Bar templates, authored on the panel.
  // Each wolf's bar, in the order the wolves were first hurt. A list, as a map's keys could die.
  std::vector<std::pair<Ref<CWolf>, Ref<SceneObject>>> dic;
  Ref<Camera> ui;
  Ref<Canvas> uiCan;

 protected:
  void LateUpdate() override;
};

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
