/*
 * Draws its numbers from one generator, seeded by the system until Seed replaces that, so the
 * order of calls decides what each one gets.
 */
#include "engine/base/random.h"

#include <random>

namespace wolf {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device()()};
  return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

float Random::Value() { return static_cast<float>(Generator()() >> 8) / 0xFFFFFF; }

float Random::Range(float from, float to) { return static_cast<float>(from + (double{to} - from) * Value()); }

int Random::Range(int from, int exclusive) {
  if (exclusive <= from) return from;
  const auto count = static_cast<std::uint64_t>(std::int64_t{exclusive} - from);
  // Scales 32 random bits to the count: with 6, a draw of 0x80000000 gives 3.
  return static_cast<int>(from + static_cast<std::int64_t>((Generator()() * count) >> 32));
}

}  // namespace wolf
