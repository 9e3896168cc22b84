/*
 * Runs an animal as a state machine. Each frame CAnimal::Update calls the current state's loop
 * action and then Tick, and either may switch state through ChangeState. A switch replaces the
 * animation routine first and runs the enter action last. Init has to come before the first
 * switch, since the routine is given the animator found there. Two further classes repeat or vary
 * an animator's playback on their own.
 */
#include "gameplay/animals/animal.h"

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<CAnimal, CSMRandomState, RandomEnableAni> kTypes{TypeGroup::kHidden};

float Now() { return static_cast<float>(Time::time()); }

}  // namespace

CAnimalState::CAnimalState(std::vector<std::string> names, EnterAction enter, LoopAction loop)
    : loopHandler(std::move(loop)), animName(std::move(names)), enterHandler(std::move(enter)) {}

CAnimalState::CAnimalState(std::string name, EnterAction enter, LoopAction loop)
    : CAnimalState(std::vector<std::string>{std::move(name)}, std::move(enter), std::move(loop)) {}

void CAnimalState::Enter() {
  if (enterHandler) enterHandler();
  startTime = Now();
}

bool CAnimalState::isTimeEnough() const { return minTime <= elapsed(); }

float CAnimalState::elapsed() const { return Now() - startTime; }

// The integer range leaves out its upper end, so two names give index 0 or 1.
const std::string& CAnimalState::GetRandomAnimName() const {
  if (animName.empty()) throw Error("the state has no animation names");
  return animName[Random::Range(0, static_cast<int>(animName.size()))];
}

Routine CAnimalState::PlayAnim(Ref<Animator> animator) {
  // Without a name or an animator the routine waits one frame and ends, which leaves the animator
  // as it was.
  if (animName.empty() || !animator) {
    co_await NextFrame{};
    co_return;
  }
  while (true) {
    animator->CrossFade(GetRandomAnimName(), 0.1f);
    // The length of the state being faded to: the one that was left may be far shorter or longer.
    const float length = animator->IsInTransition() ? animator->GetNextAnimatorStateInfo().length
                                                    : animator->GetCurrentAnimatorStateInfo().length;
    // A zero length would spin within one frame.
    if (length > 0) {
      co_await Seconds{length};
    } else {
      co_await NextFrame{};
    }
  }
}

void CAnimal::Describe(TypeBuilder<CAnimal, Component>& type) {
  type.Field("animator", &CAnimal::animator, kScript | kReadOnly)
      .Field("agent", &CAnimal::agent, kScript | kReadOnly)
      .Method("Init", [](CAnimal& self) { self.Init(); })
      .Method("Wrap", [](CAnimal& self, const Vector3& pos) { self.Wrap(pos); });
}

void CAnimal::Init() {
  animator = object().GetComponentInChildren<Animator>(Search::kIncludeInactive);
  agent = object().GetComponent<NavMeshAgent>();
}

// The state is held by address, so it has to stay alive while it is current. currentState is set
// before Enter, so an enter action that calls IsIn already sees the new state.
void CAnimal::ChangeState(CAnimalState& state) {
  if (currentState == &state) return;
  if (animCoroutine) StopRoutine(animCoroutine);
  currentState = &state;
  // An inactive animal gets an empty handle and no animation, yet its state is entered all the
  // same.
  animCoroutine = isActiveAndEnabled() ? StartRoutine(state.PlayAnim(animator)) : RoutineHandle{};
  state.Enter();
}

void CAnimal::Wrap(const Vector3& pos) {
  if (agent) agent->Warp(pos);
}

// One such routine runs at a time: a new one stops the one before. ChangeState leaves it running.
RoutineHandle CAnimal::StartEnterCoroutine(Routine routine) {
  if (enterCoroutine) StopRoutine(enterCoroutine);
  enterCoroutine = StartRoutine(std::move(routine));
  return enterCoroutine;
}

void CAnimal::Update() {
  // The action gets a constant step, not the time since the last frame. Tick then sees whatever
  // state the action left.
  if (currentState && currentState->loopHandler) currentState->loopHandler(Time::kFixedStep);
  Tick();
}

void CAnimal::EnableAgent(bool enabled) {
  if (agent) agent->SetEnabled(enabled);
}

void CSMRandomState::Describe(TypeBuilder<CSMRandomState, StateMachineBehaviour>&) {}

void CSMRandomState::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
  StateMachineBehaviour::OnStateExit(animator, state, layer);
  animator.Play(state.fullPathHash);
}

void RandomEnableAni::Describe(TypeBuilder<RandomEnableAni, Component>& type) {
  // The name has to match the string that OnEnable hands to Invoke.
  type.Message("AdjustAnimator", &RandomEnableAni::AdjustAnimator);
}

void RandomEnableAni::OnEnable() { Invoke("AdjustAnimator", Random::Range(0.0f, 0.5f)); }

void RandomEnableAni::AdjustAnimator() {
  const auto found = object().GetComponentInChildren<Animator>(Search::kIncludeInactive);
  if (!found) return;
  found->SetEnabled(true);
  found->speed = Random::Range(0.8f, 1.2f);
}

}  // namespace wolf
