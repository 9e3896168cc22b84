/*
 * Runs coroutines as routines that span many frames. Each co_await reaches an await_transform
 * overload, which stores the wait in the RunningRoutine that owns the coroutine; IsDue later tests
 * that wait and Resume clears it before going on. A single scheduler holds the started routines
 * for ResumeDue and, in a separate list, those that wait for ResumeAtEndOfFrame.
 */
#include "engine/scene/routine.h"

#include "engine/base/immortal.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Wait> kTypes{TypeGroup::kEngine};

// Frame times are floats: without this, 30 frames of 1/60 s could fall just short of half a second.
constexpr double kClockTolerance = 1e-6;

struct Scheduler {
  std::vector<RoutineHandle> running;  // In order of starting.
  std::vector<RoutineHandle> atEndOfFrame;
  std::vector<RoutineHandle> resuming;
};

}  // namespace

void Wait::Describe(TypeBuilder<Wait, Object>& type) { type.Property("keepWaiting", &Wait::keepWaiting); }

// The flag makes IsDue refuse the routine, so only ResumeAtEndOfFrame can continue it.
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  running->waitsForEndOfFrame_ = true;
  Immortal<Scheduler>().atEndOfFrame.emplace_back(running);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds seconds) {
  running->gameDeadline_ = Time::time() + seconds.value - kClockTolerance;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds seconds) {
  running->realDeadline_ = Time::realTime() + seconds.value - kClockTolerance;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(const Ref<Wait>& wait) {
  running->wait_ = wait;
  return {};
}

// Moving the frame out leaves `nested` empty, so awaiting the same Routine twice throws. The push
// makes the stack deeper, which tells Resume to run the inner routine at once.
std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
  if (!nested.frame_) throw Error("the routine has already been started");
  running->stack_.push_back(std::move(nested));
  return {};
}

std::suspend_always Routine::promise_type::Until(std::function<bool()> condition) {
  running->condition_ = std::move(condition);
  return {};
}

RunningRoutine::RunningRoutine(Routine routine, std::string_view name) : name_(name) {
  if (!routine.frame_) throw Error("the routine has already been started");
  stack_.push_back(std::move(routine));
}

void RunningRoutine::Begin() {
  Immortal<Scheduler>().running.emplace_back(this);
  Resume();
}

// A running coroutine must not be destroyed, so during execution only the flag is set; Resume or
// IsDue calls Stop again once control is back.
void RunningRoutine::Stop() {
  isStopped_ = true;
  if (isExecuting_) return;
  condition_ = nullptr;
  wait_ = nullptr;
  // Inner routines go first, since they may refer to the locals of outer ones.
  for (auto frames = std::exchange(stack_, {}); !frames.empty();) frames.pop_back();
}

// The old wait is cleared first, because the coroutine writes its next one while it runs.
void RunningRoutine::Resume() {
  waitsForEndOfFrame_ = false;
  gameDeadline_ = realDeadline_ = 0;
  wait_ = nullptr;
  condition_ = nullptr;

  isExecuting_ = true;
  while (!isStopped_) {
    const std::size_t depth = stack_.size();
    const auto frame = stack_.back().frame_;
    frame.promise().running = this;
    frame.resume();
    // Comes before done(), since a coroutine that ended by an exception is done too and would
    // otherwise be popped as a success.
    if (const auto failure = frame.promise().failure) {
      Guarded([&] { std::rethrow_exception(failure); });
      isStopped_ = true;
    } else if (frame.done()) {
      stack_.pop_back();
      if (stack_.empty()) isStopped_ = true;
    } else if (stack_.size() == depth) {
      break;
    }
  }
  isExecuting_ = false;
  suspendedInFrame_ = Time::frameCount();
  if (isStopped_) Stop();
}

// The condition counts as execution, so a Stop from inside it cannot destroy the function being
// called. A condition that throws ends the routine.
bool RunningRoutine::IsDue() {
  if (isStopped_ || waitsForEndOfFrame_ || suspendedInFrame_ == Time::frameCount()) return false;
  if (Time::time() < gameDeadline_ || (realDeadline_ > 0 && Time::realTime() < realDeadline_)) return false;
  bool due = false;
  isExecuting_ = true;
  const bool answered =
      Guarded([&] { due = !(wait_ && wait_->keepWaiting()) && (!condition_ || condition_()); });
  isExecuting_ = false;
  if (!answered || isStopped_) Stop();
  return due && !isStopped_;
}

void RunningRoutine::ResumeDue() {
  auto& running = Immortal<Scheduler>().running;
  // Goes by index because a resumed routine may start others, which grows the list.
  for (std::size_t i = 0; i < running.size(); ++i) {
    RunningRoutine* routine = running[i];
    if (routine && routine->IsDue()) routine->Resume();
  }
  std::erase_if(running, [](const RoutineHandle& routine) { return !routine || routine->isStopped_; });
}

void RunningRoutine::ResumeAtEndOfFrame() {
  auto& scheduler = Immortal<Scheduler>();
  // After the swap, a routine that awaits EndOfFrame again joins the list for the next call, not
  // the one being walked.
  scheduler.resuming.swap(scheduler.atEndOfFrame);
  for (const RoutineHandle& routine : scheduler.resuming) {
    if (routine && !routine->isStopped_) routine->Resume();
  }
  scheduler.resuming.clear();
}

}  // namespace wolf
