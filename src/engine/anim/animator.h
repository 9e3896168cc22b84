#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/types/event.h"

namespace wolf {

// Plays the states of a controller on the bones below its object, in the frame's animation step, by
// scaled time. States are named, or given by either hash; one layer, 0, is all there is. A state it
// does not have is a warning, once per name, and nothing else.
class Animator : public Component {
 public:
  static void Describe(TypeBuilder<Animator, Component>& type);
  Animator();
  ~Animator() override;

  Ref<AnimatorController> controller() const { return controller_; }
  void SetController(AnimatorController* controller);  // Starts again in its default state.
  float speed = 1;                                     // Of every state; 0 holds the pose.

  // Starts the state at once, at a fraction of its clip; a state that plays already starts again.
  void Play(std::string_view state, float normalizedTime = 0);
  void Play(int hash, float normalizedTime = 0);
  // Blends from what plays to the state over a fraction of the current state's length, or seconds.
  void CrossFade(std::string_view state, float normalizedDuration, float normalizedTime = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, float normalizedTime = 0);
  bool HasState(int hash) const;

  // During a cross-fade the current state is the one it leaves, the next one where it goes.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { return CheckLayer(layer) && next_.has_value(); }
  // The copy of T among the behaviours of its states, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& list : behaviours_) {
      for (const auto& behaviour : list) {
        if (T* found = Cast<T>(behaviour.get())) return found;
      }
    }
    return nullptr;
  }

  // Moves on by `seconds` now, as the frame does.
  void Advance(float seconds);
  // Finds the bones again, after the tree below changed.
  void Rebind();

  Event<std::string, Data> onEvent;  // A clip's event: its function and its parameter.

  static void StepAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;      // Seconds into the clip.
    bool fresh = false;  // Not yet stepped: events at its very start are still to come.
  };
  struct Notice {
    enum Kind { kEnter, kUpdate, kExit } kind;
    int state;
    AnimatorStateInfo info;
  };
  struct Bone;
  struct Fade {
    float duration = 0;
    float elapsed = 0;
  };

  bool CheckLayer(int layer) const;
  int Resolve(std::string_view name) const;  // Warns once for a name it has not.
  void Switch(int state, float normalizedTime, float fadeSeconds);
  AnimatorStateInfo InfoOf(const Playing& playing) const;
  float ClipTime(const Playing& playing) const;
  void Sample();
  void CollectEvents(const Playing& playing, float from, float to);
  void Bind();
  void Enter(int state);
  void Exit(int state);
  void Flush();

  Ref<AnimatorController> controller_;
  Playing current_;
  std::optional<Playing> next_;
  Fade fade_;
  std::vector<Bone> bones_;
  // For each state, its curves: the bone, the channel and the curve's index in the clip.
  std::vector<std::vector<std::array<int, 3>>> bindings_;
  std::vector<std::vector<Ref<StateMachineBehaviour>>> behaviours_;
  std::vector<std::pair<std::string, Data>> firing_;
  std::vector<Notice> notices_;
  bool flushing_ = false;
  mutable std::set<std::string, std::less<>> warned_;
  bool bound_ = false;
};

}  // namespace wolf
