#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"

namespace wolf {

// One state of an animal: the animation names it plays, an action run on entry and one run every frame
// while it is current. Timers read the game clock (seconds since start, stopped while paused).
class CAnimalState {
 public:
  using EnterAction = std::function<void()>;
  using LoopAction = std::function<void(float)>;

  CAnimalState(std::vector<std::string> names, EnterAction enter, LoopAction loop);
  CAnimalState(std::string name, EnterAction enter, LoopAction loop);

  LoopAction loopHandler;
  std::vector<std::string> animName;  // May be empty: the state then asks for no animation.
  EnterAction enterHandler;
  float startTime = 0;  // The game clock at the last entry.
  float minTime = 1;    // Seconds before isTimeEnough holds; owners set it on entry.

  // The enter action, then the entry stamp: the action still sees the previous entry time.
  void Enter();
  bool isTimeEnough() const;
  float elapsed() const;                         // Seconds of game clock since the last entry.
  const std::string& GetRandomAnimName() const;  // Throws for an empty list.
  // Cross-fades to a random name, waits that state's length, and again, until stopped.
  Routine PlayAnim(Ref<Animator> animator);
};

// The base of every animal: a state machine on an object with a navigation agent and, at or below it,
// an animator. Concrete animals build their states in Init and add their own checks after the base
// per-frame step.
class CAnimal : public Component {
 public:
  static void Describe(TypeBuilder<CAnimal, Component>& type);

  CAnimalState* currentState = nullptr;  // Absent until the first ChangeState.
  Ref<Animator> animator;
  Ref<NavMeshAgent> agent;
  RoutineHandle enterCoroutine;
  RoutineHandle animCoroutine;

  virtual void Init();  // Takes the animator and the agent.
  // Does nothing for the current state; else stops its animation, starts the new one, then enters.
  virtual void ChangeState(CAnimalState& state);
  virtual void Wrap(const Vector3& pos);  // Warps the agent there.
  CAnimalState* GetCurrentState() const { return currentState; }
  bool IsIn(const CAnimalState& state) const { return currentState == &state; }
  RoutineHandle StartEnterCoroutine(Routine routine);

  void Update() override;  // Runs the current state's loop action, then the animal's own checks.

 protected:
  virtual void Tick() {}  // The concrete animal's checks, after the loop action.
  void EnableAgent(bool enabled);
};

// Plays again the state that its animator just left, so that it repeats until something fades away.
class CSMRandomState : public StateMachineBehaviour {
 public:
  static void Describe(TypeBuilder<CSMRandomState, StateMachineBehaviour>& type);
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

// Keeps decorative animals from moving in step: a random delay, then a random playback speed.
class RandomEnableAni : public Component {
 public:
  static void Describe(TypeBuilder<RandomEnableAni, Component>& type);
  void OnEnable() override;
  void AdjustAnimator();
};

}  // namespace wolf
