#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace wolf {

// A deterministic number sequence that scripts share with the server.
class MyRandom : public Component {
 public:
  static void Describe(TypeBuilder<MyRandom, Component>& type);

  // `len` steps of x = (x * 1103515245 + 12345) rem 65536 in 64-bit arithmetic, the remainder truncated
  // towards zero; each x after its step. Seed 1 gives 32422, 45287, 58516. A negative count throws.
  static std::vector<std::int64_t> linit_random(std::int64_t x, int len);
};

}  // namespace wolf
