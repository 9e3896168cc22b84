/*
 * Describes animation states as data and finds them by name or hash. OnLoaded checks how the names
 * fit together, while Find and FindHash search the list anew at each call, so no lookup table has
 * to be kept in step when scripts change the states. What they return is a position in that list
 * and holds only until the list changes.
 */
#include "engine/anim/animator_controller.h"

#include <set>

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AnimatorController, StateMachineBehaviour> kTypes{TypeGroup::kEngine};
const RegisterTypes<AnimatorState, AnimatorStateInfo> kValueTypes{TypeGroup::kValue};

constexpr unsigned kBoth = kAuthored | kScript;

}  // namespace

void AnimatorStateInfo::Describe(TypeBuilder<AnimatorStateInfo>& type) {
  constexpr unsigned kRead = kScript | kReadOnly;
  type.Field("name", &AnimatorStateInfo::name, kRead)
      .Field("fullPathHash", &AnimatorStateInfo::fullPathHash, kRead)
      .Field("shortNameHash", &AnimatorStateInfo::shortNameHash, kRead)
      .Field("length", &AnimatorStateInfo::length, kRead)
      .Field("normalizedTime", &AnimatorStateInfo::normalizedTime, kRead)
      .Field("speed", &AnimatorStateInfo::speed, kRead)
      .Field("loop", &AnimatorStateInfo::loop, kRead)
      .Method("IsName", &AnimatorStateInfo::IsName);
}

bool AnimatorStateInfo::IsName(std::string_view other) const {
  const int hash = AnimatorController::StringToHash(other);
  // A state called Idle answers to both Idle and Base Layer.Idle. An empty name marks the info of
  // no state at all, which matches nothing.
  return !name.empty() && (hash == shortNameHash || hash == fullPathHash);
}

void StateMachineBehaviour::Describe(TypeBuilder<StateMachineBehaviour, Asset>& type) { type.Script(); }

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name, kBoth)
      .Field("clip", &AnimatorState::clip, kBoth)
      .Field("speed", &AnimatorState::speed, kBoth)
      .Field("next", &AnimatorState::next, kBoth)
      .Field("exitTime", &AnimatorState::exitTime, kBoth)
      .Field("fade", &AnimatorState::fade, kBoth)
      .Field("behaviours", &AnimatorState::behaviours, kAuthored);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController, Asset>& type) {
  type.Field("states", &AnimatorController::states, kBoth)
      .Field("defaultState", &AnimatorController::defaultState, kBoth)
      .Function("StringToHash", &StringToHash);
}

void AnimatorController::OnLoaded() {
  // Views into the states' own strings, which stay unchanged while the set is in use.
  std::set<std::string_view> names;
  for (const AnimatorState& state : states) {
    if (state.name.empty()) throw Error("a state needs a name");
    if (!names.insert(state.name).second) throw Error("the state '{}' is named twice", state.name);
  }
  // A second pass, because a state may lead to one that is listed after it.
  for (const AnimatorState& state : states) {
    if (!state.next.empty() && !names.contains(state.next))
      throw Error("the state '{}' leads to '{}', which is no state", state.name, state.next);
  }
  if (!defaultState.empty() && !names.contains(defaultState))
    throw Error("the default state '{}' is no state", defaultState);
}

int AnimatorController::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: the same number for the same name, in every run and on every machine.
  std::uint32_t hash = 2166136261u;
  // Without the cast, a byte above 127 would be sign-extended where char is signed and give
  // another hash there. The product wraps at 32 bits by design of the hash, and as an int the
  // result may be negative.
  for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return static_cast<int>(hash);
}

int AnimatorController::Find(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Hashes up to two strings for each state until one fits. Were two names to share a hash, the
// first state listed would win and the other could be found only by name.
int AnimatorController::FindHash(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string& name = states[i].name;
    if (StringToHash(name) == hash || StringToHash(std::string(kLayerName) + "." + name) == hash)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace wolf
