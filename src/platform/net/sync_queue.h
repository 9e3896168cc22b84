#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace wolf {

// A list that several threads share; each operation is atomic. Oldest first. With a `weigh`
// function it also keeps the sum of its items' weights (bytes, say).
template <class T>
class SyncQueue {
 public:
  using Weigh = std::size_t (*)(const T&);
  explicit SyncQueue(Weigh weigh = nullptr) : weigh_(weigh) {}

  void Push(T item) {
    {
      const std::lock_guard lock(mutex_);
      if (weigh_) weight_ += weigh_(item);
      items_.push_back(std::move(item));
    }
    changed_.notify_all();
  }
  std::optional<T> TryPop() {
    const std::lock_guard lock(mutex_);
    return PopLocked();
  }
  // Waits, without spinning, for an item or for `stop()` to turn true; re-tested at least every
  // `recheck` and whenever Push or Wake runs.
  template <class Stop>
  std::optional<T> WaitPop(Stop stop, std::chrono::milliseconds recheck) {
    std::unique_lock lock(mutex_);
    while (items_.empty() && !stop()) changed_.wait_for(lock, recheck);
    return PopLocked();
  }
  void Wake() {
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    items_.clear();
    weight_ = 0;
  }
  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return items_.size();
  }
  bool empty() const { return size() == 0; }
  std::size_t weight() const {
    const std::lock_guard lock(mutex_);
    return weight_;
  }

 private:
  std::optional<T> PopLocked() {
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    if (weigh_) weight_ -= weigh_(item);
    return item;
  }

  Weigh weigh_;
  std::size_t weight_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<T> items_;
};

}  // namespace wolf
