/*
 * Keeps a toggle's on/off state, its graphic and its group in step. Clicks, scripts and the group
 * itself change the state through Toggle::Set, which calls ToggleGroup::NotifyToggleOn when a
 * toggle comes on; that in turn calls Set(false) on the others. A group lists its toggles while
 * they are enabled, so SetGroup, OnEnable and OnDisable maintain that list between them.
 */
#include "engine/ui/toggle.h"

#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Toggle, ToggleGroup> kTypes{TypeGroup::kEngineUi};
constexpr unsigned kBoth = kAuthored | kScript;
constexpr float kFadeSeconds = 0.1f;

}  // namespace

void Toggle::Describe(TypeBuilder<Toggle, Selectable>& type) {
  type.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn, kBoth)
      .Property(
          "group", [](const Toggle& self) { return Ref<ToggleGroup>(self.group()); },
          [](Toggle& self, Ref<ToggleGroup> group) { self.SetGroup(group); }, kBoth)
      .Field("graphic", &Toggle::graphic, kBoth)
      .Field("onValueChanged", &Toggle::onValueChanged, kScript)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (group_)
    std::erase_if(group_->toggles_, [this](const Ref<Toggle>& toggle) { return toggle.get() == this; });
  group_ = group;
  // A disabled toggle just remembers the group; OnEnable adds it to the list later.
  if (!group || !isActiveAndEnabled()) return;
  group->toggles_.emplace_back(this);
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool notify) {
  // An unchanged value raises no event, so switching a group off notifies just the toggles that
  // were on.
  if (on == isOn_) return;
  // The last toggle that is on stays on when the group does not allow none.
  if (!on && group_ && group_->isActiveAndEnabled() && !group_->allowSwitchOff && isActiveAndEnabled())
    return;
  // Stored before the group is told, so listeners of the others already see this one on. With A on
  // and B clicked, A's event with false comes first, then B's with true.
  isOn_ = on;
  if (on && group_ && group_->isActiveAndEnabled()) group_->NotifyToggleOn(*this, notify);
  ShowGraphic(false);
  if (notify) onValueChanged(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
  // Enabling shows the state; until then, setting it only stores it.
  if (graphic && isActiveAndEnabled())
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : kFadeSeconds);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group_) {
    group_->toggles_.emplace_back(this);
    // A toggle enabled while on takes over from the one that was on; the other's listeners hear of
    // it, its own do not.
    if (isOn_ && group_->isActiveAndEnabled()) group_->NotifyToggleOn(*this);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group_)
    std::erase_if(group_->toggles_, [this](const Ref<Toggle>& toggle) { return toggle.get() == this; });
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup, Component>& type) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, kBoth)
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
      .Method(
          "SetAllTogglesOff",
          [](ToggleGroup& self, std::optional<bool> notify) { self.SetAllTogglesOff(notify.value_or(true)); })
      .Method("NotifyToggleOn", [](ToggleGroup& self, Toggle& toggle, std::optional<bool> notify) {
        self.NotifyToggleOn(toggle, notify.value_or(true));
      });
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Ref<Toggle>> on;
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->isOn()) on.push_back(toggle);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Set refuses to switch a toggle off while allowSwitchOff is false, so it is true for the loop
  // and then put back.
  const bool allowed = std::exchange(allowSwitchOff, true);
  for (const auto& toggle : std::vector(toggles_)) {
    if (toggle) toggle->Set(false, notify);
  }
  allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  const bool allowed = std::exchange(allowSwitchOff, true);
  // Runs over a copy, since a listener called from Set may enable, disable or regroup toggles and
  // so change toggles_.
  for (const auto& toggle : std::vector(toggles_)) {
    if (toggle && toggle.get() != &on) toggle->Set(false, notify);
  }
  allowSwitchOff = allowed;
}

}  // namespace wolf
