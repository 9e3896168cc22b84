#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Guards for tests that let arbitrary calls loose on the whole system.
namespace wolf::test {

// Moves this process into a network of its own that holds nothing but a loopback interface, so no
// call reaches another machine or meets another test's ports. Call it before any thread starts. The
// result is empty on success, else why it failed.
std::string IsolateNetwork();

// Aborts the process, naming the step, when one step outlasts its allowance: a hang becomes a
// failure that says where it is.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds allowance);
  Watchdog(const Watchdog&) = delete;
  ~Watchdog();

  void Enter(std::string step);  // The step that runs from now on.

 private:
  void Watch();

  std::chrono::seconds allowance_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string step_;
  std::chrono::steady_clock::time_point since_;
  bool over_ = false;
  std::thread thread_;
};

}  // namespace wolf::test
