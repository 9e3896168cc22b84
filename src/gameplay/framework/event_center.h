#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "gameplay/framework/singletons.h"

namespace wolf {

// A listener that can be taken off again: a plain function, or a method of an object. Two actions are
// equal when they call the same function on the same object. The method of a destroyed object is
// skipped.
template <class... Args>
class Action {
 public:
  Action(void (*function)(Args...)) : invoke_(&CallFunction) { Store(function); }
  // A lambda that captures nothing.
  template <class F>
  requires std::is_convertible_v<F, void (*)(Args...)> Action(F function)
      : Action(static_cast<void (*)(Args...)>(function)) {}
  template <class T>
  requires std::is_base_of_v<Object, T> Action(T* target, void (T::*method)(Args...))
      : target_(target), invoke_(&CallMethod<T>) {
    Store(method);
  }

  void operator()(Args... args) const { invoke_(*this, args...); }
  bool operator==(const Action& other) const {
    return invoke_ == other.invoke_ && target_.get() == other.target_.get() &&
           std::memcmp(callable_, other.callable_, sizeof(callable_)) == 0;
  }

 private:
  template <class F>
  void Store(F callable) {
    static_assert(sizeof(F) <= sizeof(callable_));
    std::memcpy(callable_, &callable, sizeof(F));
  }
  template <class F>
  F Load() const {
    F callable;
    std::memcpy(&callable, callable_, sizeof(F));
    return callable;
  }
  static void CallFunction(const Action& action, Args... args) {
    if (const auto function = action.Load<void (*)(Args...)>()) function(args...);
  }
  template <class T>
  static void CallMethod(const Action& action, Args... args) {
    if (T* target = static_cast<T*>(action.target_.get()))
      (target->*action.Load<void (T::*)(Args...)>())(args...);
  }

  Ref<Object> target_;
  void (*invoke_)(const Action&, Args...);
  alignas(void*) unsigned char callable_[2 * sizeof(void*)] = {};
};

struct IEventInfo {
  virtual ~IEventInfo() = default;
};

// The listeners of one event name, in the order they were added; duplicates count.
template <class... Args>
struct EventInfo : IEventInfo {
  explicit EventInfo(Action<Args...> first) : actions{std::move(first)} {}
  std::vector<Action<Args...>> actions;
};

// A bus of named events. The first listener under a name fixes its form: no argument, or one of one
// type. Using a name in another form is an error to the caller.
class EventCenter : public Singleton<EventCenter> {
 public:
  template <class... Args>
  void AddEventListener(std::string_view name, Action<Args...> action) {
    if (auto* entry = Find<Args...>(name)) return entry->actions.push_back(std::move(action));
    eventDic.emplace(std::string(name), std::make_unique<EventInfo<Args...>>(std::move(action)));
  }
  template <class T, class... Args>
  void AddEventListener(std::string_view name, T* target, void (T::*method)(Args...)) {
    AddEventListener(name, Action<Args...>(target, method));
  }

  // Takes off the most recently added occurrence of `action`. The entry stays, perhaps empty.
  template <class... Args>
  void RemoveEventListener(std::string_view name, const Action<Args...>& action) {
    auto* entry = Find<Args...>(name);
    if (!entry) return;
    for (auto it = entry->actions.rbegin(); it != entry->actions.rend(); ++it) {
      if (*it == action) return void(entry->actions.erase(std::next(it).base()));
    }
  }
  template <class T, class... Args>
  void RemoveEventListener(std::string_view name, T* target, void (T::*method)(Args...)) {
    RemoveEventListener(name, Action<Args...>(target, method));
  }

  // Calls the listeners present now, in order. One that throws is logged, and the others still run.
  template <class... Args>
  void EventTrigger(std::string_view name, Args... info) {
    const auto* entry = Find<Args...>(name);
    if (!entry) return;
    for (const auto& action : std::vector(entry->actions)) Guarded([&] { action(info...); });
  }

  void Clear() { eventDic.clear(); }

  std::map<std::string, std::unique_ptr<IEventInfo>, std::less<>> eventDic;

 private:
  template <class... Args>
  EventInfo<Args...>* Find(std::string_view name) {
    const auto found = eventDic.find(name);
    if (found == eventDic.end()) return nullptr;
    auto* entry = dynamic_cast<EventInfo<Args...>*>(found->second.get());
    if (!entry) throw Error("the event '{}' takes other arguments", name);
    return entry;
  }
};

}  // namespace wolf
