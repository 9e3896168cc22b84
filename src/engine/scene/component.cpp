/*
 * Drives a component's life: waking, enabling, starting, frame callbacks, delayed calls, routines
 * and destruction. Refresh compares the flags with the object's state and fires Wake, OnEnable and
 * OnDisable; SetEnabled and NotifyDestroy set a flag and then call it. Enabling enters the
 * component into a shared list for each callback its type overrides, and the Run functions walk
 * those lists. Callbacks may change the lists and the delayed-call queue during a walk, so entries
 * are set to null first and erased later.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Component> kTypes{TypeGroup::kEngine};

struct DelayedCall {
  Ref<Component> target;  // Null once done or cancelled.
  // Views the name in the type's message table, not the caller's string, which may be gone when
  // the call falls due.
  std::string_view message;
  double due;
  std::optional<float> period;
};
using DelayedCalls = std::vector<DelayedCall>;

const Message& MessageOf(const Component& component, std::string_view name) {
  const Message* message = component.type().FindMessage(name);
  if (!message) throw Error("{} has no method '{}' to call by name", component.type().name, name);
  return *message;
}

}  // namespace

// The running components that override one callback, in the order they were enabled. A removal leaves
// a gap, so a callback may add and remove freely.
class Component::CallbackList {
 public:
  enum Index { kStart, kUpdate, kLateUpdate, kFixedUpdate };  // The bits of TypeInfo::Callbacks.

  static void AddToAll(Component& component) {
    for (int index = 0; index < 4; ++index) {
      // Bit `index` tells whether the type has the callback. Start is left out once it has run, so
      // enabling again does not repeat it.
      const bool wanted =
          (component.type().callbacks >> index & 1) && !(index == kStart && component.isStarted_);
      component.listSlots_[index] = wanted ? static_cast<int>(Get(index).components_.size()) : -1;
      if (wanted) Get(index).components_.push_back(&component);
    }
  }

  static void Remove(Component& component, int index) {
    const int slot = std::exchange(component.listSlots_[index], -1);
    if (slot < 0) return;
    Get(index).components_[slot] = nullptr;
    Get(index).hasGaps_ = true;
  }

  // Starts also reach those added meanwhile; the other callbacks leave them for the next round.
  template <void (Component::*callback)()>
  static void Run(Index index) {
    // Pending starts run before each round, so Start precedes the first update of whichever kind.
    if (index != kStart) Run<&Component::EnsureStarted>(kStart);
    CallbackList& list = Get(index);
    if (list.hasGaps_) list.Compact(index);
    const std::size_t count = list.components_.size();
    for (std::size_t i = 0; i < (index == kStart ? list.components_.size() : count); ++i) {
      if (Component* component = list.components_[i]) Guarded([component] { (component->*callback)(); });
    }
  }

 private:
  static CallbackList& Get(int index) { return Immortal<std::array<CallbackList, 4>>()[index]; }

  void Compact(Index index) {
    std::erase(components_, nullptr);
    // Each component learns its new slot: in {A, null, C}, C moves from 2 to 1. With a stale slot,
    // Remove would blank the wrong entry.
    for (int slot = 0; Component * component : components_) component->listSlots_[index] = slot++;
    hasGaps_ = false;
  }

  std::vector<Component*> components_;
  bool hasGaps_ = false;
};

void Component::Describe(TypeBuilder<Component, Object>& type) {
  type.Property("enabled", &Component::enabled, &Component::SetEnabled, kAuthored | kScript)
      .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
      .Property("sceneObject", &Component::object)
      .Property("transform", &Component::transform)
      .Method("GetComponent",
              [](Component& self, const TypeInfo& wanted) { return self.object().GetComponent(wanted); });
}

const std::string& Component::name() const { return object_->name(); }

void Component::SetName(std::string name) { object_->SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (isAwake_) Refresh();
}

void Component::Refresh() {
  if (!isAwake_ && !isDying_ && object_->activeInHierarchy()) {
    isAwake_ = true;
    Guarded([this] { Wake(); });
  }
  // Read after Wake, which may itself have deactivated the object.
  const bool isActive = !isDying_ && object_->activeInHierarchy();
  if (isRunning_ != (isActive && enabled_)) {
    // The flag flips before the callback, so a SetEnabled(false) inside OnEnable finds the
    // component running and disables it.
    isRunning_ = !isRunning_;
    if (isRunning_) {
      CallbackList::AddToAll(*this);
      Guarded([this] { OnEnable(); });
    } else {
      for (int index = 0; index < 4; ++index) CallbackList::Remove(*this, index);
      Guarded([this] { OnDisable(); });
    }
  }
  // Disabling the component alone leaves its routines running; an inactive object stops them.
  if (!routines_.empty() && !object_->activeInHierarchy()) StopAllRoutines();
}

// Leaves the list and sets the flag before calling Start, so neither an exception nor a re-enable
// inside Start makes it run again.
void Component::EnsureStarted() {
  CallbackList::Remove(*this, CallbackList::kStart);
  isStarted_ = true;
  Start();
}

// With isDying_ set, Refresh can disable but not wake or enable, so OnDisable comes before
// OnDestroy. A component that never woke gets neither.
void Component::NotifyDestroy() {
  isDying_ = true;
  Refresh();
  if (std::exchange(isAwake_, false)) Guarded([this] { OnDestroy(); });
}

void Component::Detach() {
  StopAllRoutines();
  Retire();
}

void Component::Dispose() {
  if (this == transform_) throw Error("a Transform can only be destroyed with its object");
  // Stops a nested call from OnDisable or OnDestroy. The component leaves its object's list only
  // after those callbacks.
  if (isDying_) return;
  NotifyDestroy();
  std::erase(object_->components_, this);
  Detach();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  if (!isAlive() || !object_->activeInHierarchy()) {
    Log::Error("a routine cannot start on '{}', which is inactive", this->name());
    return nullptr;
  }
  std::erase_if(routines_, [](const RoutineHandle& running) { return !running || !running->keepWaiting(); });
  auto running = Make<RunningRoutine>(std::move(routine), name);
  // Stored before its first step, so that a StopAllRoutines within that step reaches it.
  routines_.push_back(running);
  running->Begin();
  return running;
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (routine) routine->Stop();
}

void Component::StopRoutine(std::string_view name) {
  for (const RoutineHandle& routine : std::vector(routines_)) {
    if (routine && routine->name() == name) routine->Stop();
  }
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& routine : std::exchange(routines_, {})) StopRoutine(routine);
}

void Component::Call(std::string_view message, const Data& argument) {
  const Message& found = MessageOf(*this, message);
  found.deliver(found, *this, argument);
}

void Component::Invoke(std::string_view message, float delay) {
  // An unknown name throws here, not when the call falls due.
  Immortal<DelayedCalls>().push_back({this, MessageOf(*this, message).name, Time::time() + delay});
}

void Component::InvokeRepeating(std::string_view message, float delay, float period) {
  Invoke(message, delay);
  Immortal<DelayedCalls>().back().period = period;
}

void Component::CancelInvoke(std::string_view message) {
  for (DelayedCall& call : Immortal<DelayedCalls>()) {
    // Only blanked, since a delayed call may cancel others while RunDelayedCalls walks the queue;
    // that function erases the blanks.
    if (call.target == this && (message.empty() || call.message == message)) call.target = nullptr;
  }
}

bool Component::IsInvoking(std::string_view message) const {
  return std::ranges::any_of(Immortal<DelayedCalls>(), [&](const DelayedCall& call) {
    return call.target == this && (message.empty() || call.message == message);
  });
}

void Component::RunDelayedCalls() {
  auto& calls = Immortal<DelayedCalls>();
  // The count is fixed first, so a call queued by another waits for the next frame even with no
  // delay.
  for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
    DelayedCall& call = calls[i];
    Component* target = call.target;
    if (!target || call.due > Time::time() + 1e-6) continue;
    if (call.period) {
      // A repeating call fires at most once a frame and does not catch up: due at 1.0 with a
      // period of 0.1, and run at 1.5, it is next due at 1.5, not 1.1.
      call.due = std::max(call.due + *call.period, Time::time());
    } else {
      call.target = nullptr;
    }
    // The entry is settled before the call, which may cancel it or, by queueing another, move the
    // vector and leave `call` dangling; hence the copied message.
    Guarded([target, message = call.message] { target->Call(message); });
  }
  std::erase_if(calls, [](const DelayedCall& call) { return !call.target; });
}

void Component::RunFixedUpdates() { CallbackList::Run<&Component::FixedUpdate>(CallbackList::kFixedUpdate); }
void Component::RunUpdates() { CallbackList::Run<&Component::Update>(CallbackList::kUpdate); }
void Component::RunLateUpdates() { CallbackList::Run<&Component::LateUpdate>(CallbackList::kLateUpdate); }

}  // namespace wolf
