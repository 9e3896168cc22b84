/*
 * Moves enabled animators through the states of their controllers and turns the result into bone
 * poses, clip events and behaviour calls. StepAll calls Advance on them, which runs the clocks,
 * collects events, ends or starts fades and writes the pose, and only then lets outside code hear
 * of it. Play, the cross-fades, the default state and automatic transitions go through Switch,
 * which queues notices that Flush delivers later. The lists bindings_ and behaviours_ are indexed
 * like the controller's states, so Bind has to run before they are used and again when the number
 * of states changes.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Animator> kTypes{TypeGroup::kEngine};

// The enabled animators, in the order they were enabled.
std::vector<Animator*>& Running() { return Immortal<std::vector<Animator*>>(); }

void Step() { Animator::StepAll(); }
const FrameSystem kSystem{Phase::kAnimation, &Step};

// A clip plays through at most this many loops in one step, so a long stall fires each event a few times.
constexpr int kMostLoopsPerStep = 4;
// Of state changes that behaviours hear of in one call.
constexpr int kMostNotices = 256;

using Channels = std::array<float, 9>;  // Position, Euler rotation and scale, each x, y, z.

// Negative numbers, NaN and both infinities all become 0: -2 gives 0, while 0.5 stays 0.5. The
// clocks rely on this to never run backwards.
float NonNegative(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

}  // namespace

// One transform that some clip of the controller moves, shared by all states that move it. The
// rest values are its local pose when Bind found it, and fill in for channels that a clip has no
// curve for. Sample uses from and to as scratch space for the poses of the current and the next
// state.
struct Animator::Bone {
  Ref<Transform> transform;
  Channels rest{};
  unsigned groups = 0;  // Bit 0: position is animated; bit 1: rotation; bit 2: scale.
  Channels from{}, to{};
};

// The layer given to Play and the cross-fades is accepted and dropped, without the check that the
// state queries make. A time left out means the start of the clip.
void Animator::Describe(TypeBuilder<Animator, Component>& type) {
  using Time = std::optional<float>;
  using Layer = std::optional<int>;
  type.Property("controller", &Animator::controller, &Animator::SetController, kAuthored | kScript)
      .Field("speed", &Animator::speed, kAuthored | kScript)
      .Field("onEvent", &Animator::onEvent, kScript)
      .Method("Play", [](Animator& self, std::string_view state, Layer,
                         Time time) { self.Play(state, time.value_or(0)); })
      .Method("Play", [](Animator& self, int hash, Layer, Time time) { self.Play(hash, time.value_or(0)); })
      .Method("CrossFade", [](Animator& self, std::string_view state, float duration, Layer,
                              Time time) { self.CrossFade(state, duration, time.value_or(0)); })
      .Method("CrossFadeInFixedTime",
              [](Animator& self, std::string_view state, float seconds, Layer, Time time) {
                self.CrossFadeInFixedTime(state, seconds, time.value_or(0));
              })
      .Method("HasState", [](const Animator& self, int, int hash) { return self.HasState(hash); })
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
      .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
      .Method("IsInTransition", &Animator::IsInTransition)
      .Method("Update", &Animator::Advance)
      .Method("Rebind", &Animator::Rebind)
      .Function("StringToHash", &AnimatorController::StringToHash);
}

Animator::Animator() = default;
// Lists hold no pointer to what is gone, however it went.
Animator::~Animator() { std::erase(Running(), this); }

// Drops both states without exit notices and marks the binding stale, so that the next Switch
// finds bones and copies behaviours for the new controller. The default state starts here only
// when the animator is enabled; otherwise that waits for OnEnable.
void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  bound_ = false;
  current_ = {};
  next_.reset();
  if (isActiveAndEnabled()) OnEnable();
}

void Animator::OnEnable() {
  // SetController calls this too on an animator that is already listed; a second entry would step
  // it twice a frame.
  if (std::ranges::find(Running(), this) == Running().end()) Running().push_back(this);
  // OnDisable leaves the current state alone, so an animator that is enabled again goes on where
  // it stopped.
  if (!controller_ || current_.state >= 0 || controller_->states.empty()) return;
  const int first = controller_->defaultState.empty() ? 0 : controller_->Find(controller_->defaultState);
  // Find gives -1 for a name it does not have, and max turns that into the first state as well.
  Switch(std::max(first, 0), 0, 0);
  // Shows the first pose at once, not only after the next step.
  Sample();
  Flush();
}

void Animator::OnDisable() { std::erase(Running(), this); }

bool Animator::CheckLayer(int layer) const {
  if (layer == 0 || layer == -1) return true;
  // The insertion succeeds only the first time, so a query for layer 2 made in each frame logs one
  // line.
  if (warned_.insert(fmt::format("layer {}", layer)).second)
    Log::Warning("{}: an animator has only layer 0, not {}", object().path(), layer);
  return false;
}

int Animator::Resolve(std::string_view name) const {
  const int state = controller_ ? controller_->Find(name) : -1;
  if (state < 0 && warned_.emplace(name).second)
    Log::Warning("{}: no animation state '{}'", object().path(), name);
  return state;
}

// Asks without a warning, so a script can test for a state before it plays it.
bool Animator::HasState(int hash) const { return controller_ && controller_->FindHash(hash) >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
  const int found = Resolve(state);
  if (found < 0) return;
  Switch(found, normalizedTime, 0);
  Flush();
}

void Animator::Play(int hash, float normalizedTime) {
  const int found = controller_ ? controller_->FindHash(hash) : -1;
  if (found < 0) {
    if (warned_.insert(std::to_string(hash)).second)
      Log::Warning("{}: no animation state of hash {}", object().path(), hash);
    return;
  }
  Switch(found, normalizedTime, 0);
  Flush();
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, float normalizedTime) {
  // The length already counts the state's speed: a 2 second clip at speed 2 has length 1, so a
  // fraction of 0.25 fades for 0.25 seconds.
  CrossFadeInFixedTime(state, NonNegative(normalizedDuration) * GetCurrentAnimatorStateInfo().length,
                       normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, float normalizedTime) {
  const int found = Resolve(state);
  if (found < 0) return;
  Switch(found, normalizedTime, NonNegative(seconds));
  Flush();
}

// Needs a valid index into the controller's states. Without a fade, or with nothing to fade from,
// the state replaces what plays; otherwise it becomes next_ and the current one plays on beneath
// it. Callbacks are only queued here, so each caller has to reach Flush once it is done with its
// own changes.
void Animator::Switch(int state, float normalizedTime, float fadeSeconds) {
  // After SetController the lists still belong to the former controller, and Sample and Flush
  // index them by the new state.
  if (!bound_) Bind();
  const AnimationClip* clip = controller_->states[state].clip;
  // A state without a clip, or with an empty one, counts as 1 second long, so that fractions and
  // exit times still mean something.
  const float clipLength = clip && clip->length() > 0 ? clip->length() : 1;
  // Starting at 0.5 of a 3 second clip sets the clock to 1.5. The fresh flag lets the first step
  // fire events at exactly that time.
  const Playing started{state, NonNegative(normalizedTime) * clipLength, true};
  if (fadeSeconds <= 0 || current_.state < 0) {
    // A fade that is cut short exits both of its states, as the target was already entered when
    // the fade began.
    if (next_) Exit(next_->state);
    if (current_.state >= 0) Exit(current_.state);
    next_.reset();
    current_ = started;
  } else {
    // A fade that is under way ends where it was going, and the new one starts from there.
    if (next_) {
      Exit(current_.state);
      current_ = *next_;
    }
    next_ = started;
    fade_ = {fadeSeconds, 0};
  }
  Enter(state);
}

// The info is taken when the notice is queued, since other states may play by the time it is
// delivered. Enter and exit notices report a normalizedTime of 0; update notices carry the real
// one.
void Animator::Enter(int state) { notices_.push_back({Notice::kEnter, state, InfoOf({state, 0, true})}); }

void Animator::Exit(int state) { notices_.push_back({Notice::kExit, state, InfoOf({state, 0, true})}); }

// Behaviours hear of changes only once the animator is settled, so that they may start other states.
void Animator::Flush() {
  // A behaviour that calls Play comes back here while the outer loop still runs. The inner call
  // returns at once, and the outer loop delivers the new notices after those already waiting.
  if (std::exchange(flushing_, true)) return;
  // A behaviour may destroy the animator, so this is tested again before each further call.
  const Ref<Animator> self = this;
  for (int handled = 0; self && !notices_.empty(); ++handled) {
    if (handled == kMostNotices) {
      // Behaviours that start states as they enter them would go round for ever: the rest waits.
      Log::Warning("{}: state behaviours keep changing states; the rest waits for the next step",
                   object().path());
      break;
    }
    // Copied and removed before the calls, because a behaviour that starts a state appends to
    // notices_ and may move its elements.
    const Notice notice = notices_.front();
    notices_.erase(notices_.begin());
    if (notice.state >= static_cast<int>(behaviours_.size())) continue;
    // Also a copy: a behaviour that calls Rebind makes Bind clear this very list during the loop.
    const auto behaviours = behaviours_[notice.state];
    for (const auto& behaviour : behaviours) {
      if (!self || !behaviour) break;
      Guarded([&] {
        switch (notice.kind) {
          case Notice::kEnter:
            return behaviour->OnStateEnter(*this, notice.info, 0);
          case Notice::kUpdate:
            return behaviour->OnStateUpdate(*this, notice.info, 0);
          case Notice::kExit:
            return behaviour->OnStateExit(*this, notice.info, 0);
        }
      });
    }
  }
  flushing_ = false;
}

AnimatorStateInfo Animator::InfoOf(const Playing& playing) const {
  AnimatorStateInfo info;
  if (!controller_ || playing.state < 0) return info;
  const AnimatorState& state = controller_->states[playing.state];
  const AnimationClip* clip = state.clip;
  const float clipLength = clip && clip->length() > 0 ? clip->length() : 1;
  info.name = state.name;
  info.shortNameHash = AnimatorController::StringToHash(state.name);
  info.fullPathHash =
      AnimatorController::StringToHash(std::string(AnimatorController::kLayerName) + "." + state.name);
  info.speed = state.speed;
  info.loop = clip && clip->loop;
  // A 2 second clip at speed 0.5 takes 4 seconds. Speed 0 gives the plain clip length, as there is
  // nothing to divide by.
  info.length = state.speed != 0 ? clipLength / std::abs(state.speed) : clipLength;
  // The clock counts seconds of the clip, already scaled by speed, so it is divided by the clip's
  // length and not by info.length: 3 seconds into a 2 second loop is 1.5.
  info.normalizedTime = playing.time / clipLength;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  return CheckLayer(layer) ? InfoOf(current_) : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  return CheckLayer(layer) && next_ ? InfoOf(*next_) : AnimatorStateInfo();
}

// Folds the running clock into the clip. At 5 seconds, a 2 second loop is sampled at 1, and a 2
// second clip that does not loop is held at 2.
float Animator::ClipTime(const Playing& playing) const {
  const AnimationClip* clip = controller_->states[playing.state].clip;
  const float length = clip ? clip->length() : 0;
  if (length <= 0) return 0;
  return clip->loop ? std::fmod(playing.time, length) : std::min(playing.time, length);
}

// Rebuilds all that is indexed by state. Each state gets its entry in both lists before one
// without a clip is passed over, so that one index fits both. Behaviours are instantiated anew, so
// whatever their former copies held in fields is gone.
void Animator::Bind() {
  bound_ = true;
  bones_.clear();
  bindings_.clear();
  behaviours_.clear();
  if (!controller_) return;
  for (const AnimatorState& state : controller_->states) {
    auto& bindings = bindings_.emplace_back();
    auto& behaviours = behaviours_.emplace_back();
    for (const auto& behaviour : state.behaviours) {
      if (behaviour) behaviours.emplace_back(Cast<StateMachineBehaviour>(Instantiate(behaviour.get())));
    }
    if (!state.clip) continue;
    const auto& curves = state.clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const Ref<Transform> bone =
          curves[i].path.empty() ? Ref<Transform>(&transform()) : transform().Find(curves[i].path);
      if (!bone) {
        if (warned_.insert("bone " + curves[i].path).second)
          Log::Warning("{}: the clip '{}' moves '{}', which is not below it", object().path(),
                       state.clip->name(), curves[i].path);
        continue;
      }
      // Matched by transform, so that curves of several channels or clips share one bone, and its
      // rest pose is read only once.
      auto found =
          std::ranges::find(bones_, bone.get(), [](const Bone& each) { return each.transform.get(); });
      if (found == bones_.end()) {
        Bone& added = bones_.emplace_back();
        added.transform = bone;
        const Vector3 euler = bone->localEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
          added.rest[axis] = bone->localPosition()[axis];
          added.rest[3 + axis] = euler[axis];
          added.rest[6 + axis] = bone->localScale()[axis];
        }
        found = bones_.end() - 1;
      }
      const int channel = curves[i].channel();
      // Channels 0 to 2 give bit 0, 3 to 5 bit 1 and 6 to 8 bit 2, so channel 4, rotation y, sets
      // bit 1. The bits are gathered over all states: a bone that only one state moves returns to
      // its rest pose in the others.
      found->groups |= 1u << (channel / 3);
      // The bone is kept as an index because bones_ may still grow and move its elements.
      bindings.push_back({static_cast<int>(found - bones_.begin()), channel, static_cast<int>(i)});
    }
  }
}

// Keeps the playing states and their clocks, but reads the rest pose again from where the bones
// stand now.
void Animator::Rebind() {
  bound_ = false;
  Bind();
}

// Works out one pose, or two during a fade, and writes the blend to the transforms. It changes
// neither states nor clocks, but needs the lists that Bind made.
void Animator::Sample() {
  if (current_.state < 0 || bones_.empty()) return;
  const auto pose = [&](const Playing& playing, Channels Bone::*into) {
    // Each pose starts from rest, so a clip that moves only position x leaves y and z there, and a
    // state without a clip is the rest pose itself.
    for (Bone& bone : bones_) bone.*into = bone.rest;
    const AnimationClip* clip = controller_->states[playing.state].clip;
    if (!clip) return;
    const float time = ClipTime(playing);
    const auto& curves = clip->curves();
    for (const auto& [bone, channel, curve] : bindings_[playing.state]) {
      // An index past the curves that the clip has now is skipped, and the channel keeps its rest
      // value.
      if (curve < static_cast<int>(curves.size()))
        (bones_[bone].*into)[channel] = curves[curve].curve.Evaluate(time);
    }
  };
  pose(current_, &Bone::from);
  // At 0.1 seconds of a 0.25 second fade the next state weighs 0.4.
  const float weight = next_ ? Clamp01(SafeDivide(fade_.elapsed, fade_.duration)) : 0;
  if (next_) pose(*next_, &Bone::to);
  for (const Bone& bone : bones_) {
    // A transform that is gone is passed over, but its bone keeps its place, since bindings_
    // refers to bones by position.
    if (!bone.transform) continue;
    const Channels& a = bone.from;
    const Channels& b = next_ ? bone.to : bone.from;
    const auto part = [&](const Channels& channels, int group) {
      return Vector3(channels[group * 3], channels[group * 3 + 1], channels[group * 3 + 2]);
    };
    // Groups that no clip animates are not written, so scripts can move them freely.
    if (bone.groups & 1) bone.transform->SetLocalPosition(Lerp(part(a, 0), part(b, 0), weight));
    // Blended as rotations and not angle by angle: halfway between 350 and 10 as plain numbers
    // lies 180.
    if (bone.groups & 2)
      bone.transform->SetLocalRotation(Slerp(FromEuler(part(a, 1)), FromEuler(part(b, 1)), weight));
    if (bone.groups & 4) bone.transform->SetLocalScale(Lerp(part(a, 2), part(b, 2), weight));
  }
}

// The events of the clip from `from` up to `to`, in seconds of the state; a fresh start includes its
// first instant.
void Animator::CollectEvents(const Playing& playing, float from, float to) {
  const AnimationClip* clip = controller_->states[playing.state].clip;
  if (!clip || clip->events().empty()) return;
  const float length = clip->length();
  if (length <= 0) return;
  // The start is left out and the end included, so an event on the border of two steps fires once:
  // with steps from 0 to 0.5 and on to 1, one at 0.5 belongs to the first.
  const auto passed = [&](float at) { return (playing.fresh ? at >= from : at > from) && at <= to; };
  if (!clip->loop) {
    for (const AnimationEvent& event : clip->events()) {
      // An event placed at 2.5 in a 2 second clip fires at 2. The clock runs on past the end, so
      // it does not fire again.
      if (passed(std::min(event.time, length))) firing_.emplace_back(event.function, event.parameter);
    }
    return;
  }
  const auto firstLoop = static_cast<long>(std::floor(from / length));
  // A step from 0.5 to 10.5 over a 1 second loop looks at loops 0 to 4, not 0 to 10. Events beyond
  // are dropped and not put off, as the clock still moves the whole way.
  const long lastLoop = std::min(static_cast<long>(std::floor(to / length)), firstLoop + kMostLoopsPerStep);
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent& event : clip->events()) {
      // Puts the event on the running clock: at 0.5 in loop 2 of a 3 second clip it lies at 6.5.
      if (passed(static_cast<float>(loop) * length + event.time))
        firing_.emplace_back(event.function, event.parameter);
    }
  }
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_.state < 0) return;
  const int states = static_cast<int>(controller_->states.size());
  if (current_.state >= states || (next_ && next_->state >= states)) {
    // Scripts replaced the states: start again.
    SetController(controller_);
    return;
  }
  // When the number of states changed but the playing ones are still in range, only the lists are
  // made anew and playback goes on.
  if (!bound_ || static_cast<int>(bindings_.size()) != states) Bind();
  // At speed 0 the clocks stand still, yet the pose is still written and update notices still go
  // out.
  const float step = NonNegative(seconds) * NonNegative(speed);
  const auto advance = [&](Playing& playing) {
    const float from = playing.time;
    playing.time += step * NonNegative(controller_->states[playing.state].speed);
    // Has to come before fresh is cleared, which decides whether the starting instant counts.
    CollectEvents(playing, from, playing.time);
    playing.fresh = false;
    notices_.push_back({Notice::kUpdate, playing.state, InfoOf(playing)});
  };
  advance(current_);
  if (next_) {
    advance(*next_);
    // Both clocks run during a fade. The fade itself follows the animator's speed, not that of
    // either state.
    fade_.elapsed += step;
    if (fade_.elapsed >= fade_.duration) {
      // The target was entered when the fade began, so only the exit is left to tell.
      Exit(current_.state);
      current_ = *next_;
      next_.reset();
    }
  } else if (const AnimatorState& state = controller_->states[current_.state];
             !state.next.empty() && InfoOf(current_).normalizedTime >= state.exitTime) {
    // The exit time counts runs of the clip: 1.5 on a 2 second loop is reached at 3 seconds of its
    // clock. If no state has the name, the current one plays on.
    if (const int next = controller_->Find(state.next); next >= 0) Switch(next, 0, state.fade);
  }
  Sample();

  // Everything below may change or destroy this animator.
  const Ref<Animator> self = this;
  // Emptied before the first handler runs, so a handler that calls Advance collects into a new
  // list and not into the one being walked.
  for (const auto& [function, parameter] : std::exchange(firing_, {})) {
    // A handler that deactivates the object or destroys the animator ends the loop, and the events
    // left over are dropped.
    if (!self || !object().activeInHierarchy()) break;
    object().SendMessage(function, parameter);
    if (self) onEvent(function, parameter);
  }
  if (self) Flush();
}

void Animator::StepAll() {
  // Handlers may enable, disable or destroy animators, which changes the list, so a copy is
  // walked. An animator enabled meanwhile waits for the next step; one disabled or gone fails the
  // test below.
  std::vector<Ref<Animator>> running(Running().begin(), Running().end());
  for (const auto& animator : running) {
    if (animator && animator->isActiveAndEnabled()) Guarded([&] { animator->Advance(Time::deltaTime()); });
  }
}

}  // namespace wolf
