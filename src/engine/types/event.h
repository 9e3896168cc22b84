#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/script/script_value.h"
#include "engine/types/type_info.h"

namespace wolf {

// The listeners of one Event, as scripts see them: button.onClick:AddListener(f).
class ListenerList : public Object {
 public:
  struct Listener {
    int id = 0;
    std::shared_ptr<void> callback;  // A std::function of the event's signature.
    Ref<Object> owner;
    ScriptValue function;
  };
  static void Describe(TypeBuilder<ListenerList, Object>& type);

  int Add(Listener listener);
  void Remove(int id);
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  std::size_t size() const { return listeners_.size(); }
  // Calls those present now and still present at their turn. An exception is logged.
  void Dispatch(const std::function<void(void* callback)>& call);

  std::shared_ptr<void> (*adaptScriptFunction)(ScriptValue) = nullptr;

 private:
  std::vector<Listener> listeners_;  // In order of rising id.
  int lastId_ = 0;
};

// Any number of listeners, called in the order they were added. A listener may add or remove any.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { DestroyImmediate(list_); }

  // Returns an id for RemoveListener.
  int AddListener(Callback callback) { return AddListener(nullptr, std::move(callback)); }
  // The listener ends with `owner`, so it may capture `this`.
  int AddListener(Object* owner, Callback callback) {
    if (!callback) return 0;
    return list().Add({.callback = std::make_shared<Callback>(std::move(callback)), .owner = owner});
  }
  void RemoveListener(int id) { list().Remove(id); }
  void RemoveAllListeners() { list().Clear(); }

  void operator()(Args... args) const {
    if (!list_ || list_->empty()) return;
    const auto call = [&](void* callback) { (*static_cast<Callback*>(callback))(args...); };
    list_->Dispatch(std::cref(call));
  }

  ListenerList& list() const {
    if (!list_) list_ = Make<ListenerList>();
    return *list_;
  }

 private:
  mutable Ref<ListenerList> list_;
};

}  // namespace wolf
