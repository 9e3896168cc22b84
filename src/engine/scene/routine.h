#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/types/type_info.h"

namespace wolf {

class RunningRoutine;

// Something that a routine or a script can wait for. It is asked once a frame.
class Wait : public Object {
 public:
  static void Describe(TypeBuilder<Wait, Object>& type);
  virtual bool keepWaiting() const = 0;
};

// What a routine can co_await, besides a Ref to a Wait and another Routine. All but EndOfFrame and a
// nested Routine resume in a later frame at the earliest.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {  // Of game time.
  explicit Seconds(float value) : value(value) {}
  float value;
};
struct RealSeconds {
  explicit RealSeconds(float value) : value(value) {}
  float value;
};
template <class Condition>
struct WaitUntil {
  // g++ 12 destroys the captures of a lambda inside a co_await twice. Capturing by reference is safe.
  static_assert(std::is_trivially_destructible_v<Condition>);
  explicit WaitUntil(Condition condition) : condition(condition) {}
  Condition condition;
};

// The result of a coroutine function. Nothing runs until Component::StartRoutine or a co_await takes it.
// A coroutine outlives its call: take parameters by value, and never make a capturing lambda one.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { return {}; }
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Seconds seconds);
    std::suspend_always await_transform(RealSeconds seconds);
    std::suspend_always await_transform(const Ref<Wait>& wait);
    std::suspend_always await_transform(Routine&& nested);
    template <class Condition>
    std::suspend_always await_transform(WaitUntil<Condition> wait) {
      return Until(wait.condition);
    }
    std::suspend_always Until(std::function<bool()> condition);

    RunningRoutine* running = nullptr;
    std::exception_ptr failure;
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  ~Routine() {
    if (frame_) frame_.destroy();
  }

 private:
  friend class RunningRoutine;
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  std::coroutine_handle<promise_type> frame_;
};

// A started routine. An exception that leaves it is logged and ends it.
class RunningRoutine : public Wait {
 public:
  RunningRoutine(Routine routine, std::string_view name);

  // Takes effect at once, or at its next wait when it stops itself.
  void Stop();
  bool keepWaiting() const override { return !isStopped_; }
  const std::string& name() const override { return name_; }

  static void ResumeDue();
  static void ResumeAtEndOfFrame();

 private:
  friend class Component;
  friend struct Routine::promise_type;

  void Begin();
  void Resume();
  bool IsDue();

  std::vector<Routine> stack_;  // The innermost routine is last.
  std::string name_;
  bool isStopped_ = false;
  bool isExecuting_ = false;

  // The current wait.
  std::int64_t suspendedInFrame_ = 0;
  bool waitsForEndOfFrame_ = false;
  double gameDeadline_ = 0;
  double realDeadline_ = 0;
  Ref<Wait> wait_;
  std::function<bool()> condition_;
};

using RoutineHandle = Ref<RunningRoutine>;

}  // namespace wolf
