/*
 * Shows or hides targets by one global quality level. SetLODLevel stores the level and raises the
 * shared event; the listener that a rule added in Wake then checks it again, and SetShow switches
 * either an object or a list of components. The listener captures the rule's address, so OnDestroy
 * has to remove it.
 */
#include "ui_behaviours/scene/quality_levels.h"

#include "engine/base/immortal.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<LODLevel, LODCtrlType, LODCtrl, LODCtrlMono> kTypes;

constexpr int kLodBase = 200;
constexpr int kLodStep = 100;

// Compares by the order in which LODLevel declares its values, so that order matters. With
// showLevel kMedium, kLessEqualThan holds at kLow and kMedium.
bool Shows(LODCtrlType type, LODLevel showLevel) {
  const LODLevel level = QualityLevel::level;
  switch (type) {
    case LODCtrlType::kOnly:
      return level == showLevel;
    case LODCtrlType::kGreaterEqualThan:
      return level >= showLevel;
    case LODCtrlType::kLessEqualThan:
      return level <= showLevel;
  }
  return false;
}

}  // namespace

Event<>& QualityLevel::changed() { return Immortal<Event<>>(); }

template <class Base>
void QualityRule<Base>::Wake() {
  Base::Wake();
  // The qualified name bypasses virtual dispatch: a level change runs this check, not a subclass's
  // override of OnEnable.
  listener_ = QualityLevel::changed().AddListener(this, [this] { QualityRule::OnEnable(); });
}

template <class Base>
void QualityRule<Base>::OnDestroy() {
  QualityLevel::changed().RemoveListener(listener_);
  Base::OnDestroy();
}

template <class Base>
void QualityRule<Base>::OnEnable() {
  if (!Shows(type, showLevel)) {
    SetShow(false);
    markAutoHide = true;
  } else if (markAutoHide) {
    // Cleared first, so that if showing leads back into OnEnable, SetShow is not called again.
    markAutoHide = false;
    SetShow(true);
  }
}

// The template's bodies are in this source file, so a further base class needs its own line here
// to link.
template class QualityRule<Component>;
template class QualityRule<ReferGameObjects>;

void Describe(EnumBuilder<LODLevel>& type) {
  type.Script()
      .Value("Low", LODLevel::kLow)
      .Value("Medium", LODLevel::kMedium)
      .Value("High", LODLevel::kHigh);
}

void Describe(EnumBuilder<LODCtrlType>& type) {
  type.Script()
      .Value("Only", LODCtrlType::kOnly)
      .Value("GreaterEqualThan", LODCtrlType::kGreaterEqualThan)
      .Value("LessEqualThan", LODCtrlType::kLessEqualThan);
}

void LODCtrl::Describe(TypeBuilder<LODCtrl, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Field("level", &QualityLevel::level, kScript)
      .StaticProperty("LevelChangedEvent", &LODCtrl::LevelChangedEvent)
      .Function("SetLODLevel", &LODCtrl::SetLODLevel)
      .Field("type", &LODCtrl::type, kBoth)
      .Field("showLevel", &LODCtrl::showLevel, kBoth)
      .Field("markAutoHide", &LODCtrl::markAutoHide, kAuthored);
}

void LODCtrl::SetLODLevel(LODLevel newLevel) {
  Shader::globalMaximumLOD = static_cast<int>(newLevel) * kLodStep + kLodBase;
  // Stored before the event is raised, because the listeners read it through Shows.
  QualityLevel::level = newLevel;
  LevelChangedEvent()();
}

void LODCtrl::SetShow(bool show) { object().SetActive(show); }

void LODCtrlMono::Describe(TypeBuilder<LODCtrlMono, ReferGameObjects>& type) {
  type.Field("type", &LODCtrlMono::type, kAuthored)
      .Field("showLevel", &LODCtrlMono::showLevel, kAuthored)
      .Field("markAutoHide", &LODCtrlMono::markAutoHide, kAuthored);
}

void LODCtrlMono::SetShow(bool show) {
  if (!monos) return;
  // Walks a copy, so the list may change while components are being switched. A wrong entry throws
  // after those before it were switched.
  for (const Ref<Object>& entry : std::vector<Ref<Object>>(*monos)) {
    if (!entry) continue;
    auto* component = Cast<Component>(entry.get());
    if (!component) throw Error("{}: a quality control can switch only components", object().path());
    component->SetEnabled(show);
  }
}

}  // namespace wolf
