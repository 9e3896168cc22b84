#pragma once

#include <cstdint>

namespace wolf {

// The game's one random source. A seed fixes the sequence on every machine. Main thread only.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  static float Value();                       // 0..1, both ends included.
  static float Range(float from, float to);   // Both ends included.
  static int Range(int from, int exclusive);  // `from` when the range is empty.
};

}  // namespace wolf
