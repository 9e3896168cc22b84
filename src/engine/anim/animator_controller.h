#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace wolf {

class Animator;

// What a state reports of itself, as Animator::GetCurrentAnimatorStateInfo gives it.
struct AnimatorStateInfo {
  static void Describe(TypeBuilder<AnimatorStateInfo>& type);
  bool IsName(std::string_view name) const;  // Its own name, or "Base Layer." and its name.

  std::string name;
  int fullPathHash = 0;
  int shortNameHash = 0;
  float length = 1;          // Seconds of one run through the clip at the state's speed; 1 without a clip.
  float normalizedTime = 0;  // Runs through the clip so far; a loop counts on past 1.
  float speed = 1;
  bool loop = false;
};

// Code that a state runs for each animator that plays it. Each animator gets copies of its own,
// so fields may hold per-animator state. Written in place in a controller: behaviours = { Flicker {} }.
class StateMachineBehaviour : public Asset {
 public:
  static void Describe(TypeBuilder<StateMachineBehaviour, Asset>& type);
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// A named state: a clip at a speed, and, when `next` names a state, a cross-fade to it of `fade` seconds
// once `exitTime` runs of the clip are over.
struct AnimatorState {
  static void Describe(TypeBuilder<AnimatorState>& type);
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1;
  std::string next;
  float exitTime = 1;
  float fade = 0.25f;
  std::vector<Ref<StateMachineBehaviour>> behaviours;
};

// The states of an animator, on one layer:
//   AnimatorController { defaultState = "Idle", states = { { name = "Idle", clip = "wolf_idle" },
//                        { name = "Attack", clip = "wolf_bite", next = "Idle", fade = 0.1 } } }
class AnimatorController : public Asset {
 public:
  static void Describe(TypeBuilder<AnimatorController, Asset>& type);
  static constexpr std::string_view kLayerName = "Base Layer";
  void OnLoaded() override;  // Throws for a state named twice, or a `next` that names none.

  // A stable hash of a name, as states are found by: of "Idle" or of "Base Layer.Idle".
  static int StringToHash(std::string_view name);
  int Find(std::string_view name) const;  // Its index, or -1.
  int FindHash(int hash) const;           // By either hash.

  std::vector<AnimatorState> states;
  std::string defaultState;  // The first state when empty.
};

}  // namespace wolf
