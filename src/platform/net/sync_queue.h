#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace wolf {

// A list that several threads share; each operation is atomic. Oldest first.
template <class T>
class SyncQueue {
 public:
  void Push(T item) {
    {
      const std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    changed_.notify_all();
  }
  std::optional<T> TryPop() {
    const std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  // Waits, without spinning, for an item or for `stop()` to turn true; re-tested at least every
  // `recheck` and whenever Push or Wake runs.
  template <class Stop>
  std::optional<T> WaitPop(Stop stop, std::chrono::milliseconds recheck) {
    std::unique_lock lock(mutex_);
    while (items_.empty() && !stop()) changed_.wait_for(lock, recheck);
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  void Wake() {
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    items_.clear();
  }
  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return items_.size();
  }
  bool empty() const { return size() == 0; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<T> items_;
};

}  // namespace wolf
