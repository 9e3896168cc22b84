#pragma once

#include <chrono>
#include <thread>

namespace wolf::test {

// For work on other threads: runs `step` (a frame) after each short real pause until `condition`
// holds. False when it still fails after `seconds` of real time.
template <class Step, class Condition>
bool StepInRealTime(Step step, Condition condition, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    step();
  }
  return true;
}

}  // namespace wolf::test
