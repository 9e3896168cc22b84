#pragma once

#include <vector>

#include "engine/ui/selectable.h"

namespace wolf {

class ToggleGroup;

// On or off; a click flips it. In a group, switching one on switches the others off.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  static void Describe(TypeBuilder<Toggle, Selectable>& type);
  Toggle() = default;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  Ref<Graphic> graphic;  // Shown while on, such as a check mark.
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic(bool instant);

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on; with `allowSwitchOff` false, also at least one.
class ToggleGroup : public Component {
 public:
  static void Describe(TypeBuilder<ToggleGroup, Component>& type);

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Ref<Toggle>> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Switches the others off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace wolf
