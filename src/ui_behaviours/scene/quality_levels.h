#pragma once

#include "engine/types/event.h"
#include "ui_kit/references/refer_game_objects.h"

namespace wolf {

enum class LODLevel { kLow, kMedium, kHigh };
void Describe(EnumBuilder<LODLevel>& type);
enum class LODCtrlType { kOnly, kGreaterEqualThan, kLessEqualThan };
void Describe(EnumBuilder<LODCtrlType>& type);

// The global quality level, as every control sees it.
struct QualityLevel {
  static inline LODLevel level = LODLevel::kLow;  // Writing it directly tells no one.
  static Event<>& changed();
};

// A show rule by quality level: shown at `Only` showLevel, or at levels `GreaterEqualThan` or
// `LessEqualThan` it. It shows again only what it hid itself. The rule is checked when the control is
// enabled and at every level change, while its object is inactive too.
template <class Base>
class QualityRule : public Base {
 public:
  void Wake() override;
  void OnDestroy() override;
  void OnEnable() override;  // Checks the rule.
  virtual void SetShow(bool show) = 0;

  LODCtrlType type = LODCtrlType::kGreaterEqualThan;
  LODLevel showLevel = LODLevel::kHigh;
  bool markAutoHide = false;  // It hid its target itself.

 private:
  int listener_ = 0;
};

// Shows its own object by the rule.
class LODCtrl : public QualityRule<Component> {
 public:
  static void Describe(TypeBuilder<LODCtrl, Component>& type);

  static inline LODLevel& level = QualityLevel::level;
  // Sets the shaders' level of detail (200, 300, 400), stores the level and raises LevelChangedEvent.
  static void SetLODLevel(LODLevel newLevel);
  static Event<>& LevelChangedEvent() { return QualityLevel::changed(); }

  void SetShow(bool show) override;
};

// Enables the components that it references by the rule: each present one must be a component.
class LODCtrlMono : public QualityRule<ReferGameObjects> {
 public:
  static void Describe(TypeBuilder<LODCtrlMono, ReferGameObjects>& type);
  void SetShow(bool show) override;
};

}  // namespace wolf
