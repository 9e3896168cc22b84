#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace wolf {

// A callback with any number of handlers, raised on worker threads. Handlers run under a lock that
// Add, Set and Clear take too, so once Clear returns no handler is running or will run. A handler
// may raise this or another Multicast of the same lock again on its own thread.
template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  explicit Multicast(std::recursive_mutex& lock) : lock_(lock) {}

  void Add(Handler handler) {
    const std::lock_guard guard(lock_);
    if (handler) handlers_.push_back(std::move(handler));
  }
  // Replaces every handler.
  void Set(Handler handler) {
    const std::lock_guard guard(lock_);
    handlers_.clear();
    if (handler) handlers_.push_back(std::move(handler));
  }
  void Clear() {
    const std::lock_guard guard(lock_);
    handlers_.clear();
  }
  void operator()(Args... args) const {
    const std::lock_guard guard(lock_);
    // A copy, since a handler may change the list.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& handler : handlers) handler(args...);
  }

 private:
  std::recursive_mutex& lock_;
  std::vector<Handler> handlers_;
};

}  // namespace wolf
