/*
 * Keeps an event's listeners in a vector sorted by id and runs them in that order. Add hands out
 * rising ids and appends, and Dispatch relies on this to find its place again by id after each
 * call, since a listener may change the list while it runs.
 */
#include "engine/types/event.h"

#include <algorithm>

#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<ListenerList> kTypes{TypeGroup::kEngine};
}

void ListenerList::Describe(TypeBuilder<ListenerList, Object>& type) {
  type.Method("AddListener",
              [](ListenerList& list, const ScriptValue& function) {
                if (!function.isFunction() || !list.adaptScriptFunction) throw Error("expected a function");
                list.Add({.callback = list.adaptScriptFunction(function), .function = function});
              })
      .Method("RemoveListener",
              [](ListenerList& list, const ScriptValue& function) {
                if (!function.isFunction()) throw Error("expected a function");
                // Drops each entry that holds this function, so one that was added twice goes in a
                // single call.
                std::erase_if(list.listeners_, [&](const Listener& l) { return l.function == function; });
              })
      // A script removes only what scripts added: components rely on their own listeners.
      .Method("RemoveAllListeners", [](ListenerList& list) {
        std::erase_if(list.listeners_, [](const Listener& l) { return l.function.isFunction(); });
      });
}

int ListenerList::Add(Listener listener) {
  // Listeners whose owner is gone, or whose script closed with its interpreter, can never run again.
  std::erase_if(listeners_, [](const Listener& l) {
    return l.owner.isDestroyed() || (l.function.vm() && l.function.isNil());
  });
  listener.id = ++lastId_;
  listeners_.push_back(std::move(listener));
  return lastId_;
}

void ListenerList::Remove(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void ListenerList::Dispatch(const std::function<void(void*)>& call) {
  // Listeners added during this dispatch get higher ids and are left out of it. With ids 1, 2 and
  // 3, if 1 removes 2 and adds 4, the search goes on to 3 and stops at 4.
  const int newest = lastId_;
  for (int called = 0;;) {
    const auto next = std::ranges::upper_bound(listeners_, called, {}, &Listener::id);
    if (next == listeners_.end() || next->id > newest) return;
    called = next->id;
    if (next->owner.isDestroyed()) continue;
    // Shares ownership for the call: a listener that removes itself would otherwise free the
    // function it is running in.
    const std::shared_ptr<void> callback = next->callback;
    Guarded([&] { call(callback.get()); });
  }
}

}  // namespace wolf
