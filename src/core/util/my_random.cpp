#include "core/util/my_random.h"

#include "engine/base/error.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<MyRandom> kTypes;
}

void MyRandom::Describe(TypeBuilder<MyRandom, Component>& type) {
  type.Function("linit_random", &linit_random);
}

std::vector<std::int64_t> MyRandom::linit_random(std::int64_t x, int len) {
  if (len < 0) throw Error("a sequence of {} numbers cannot be made", len);
  std::vector<std::int64_t> sequence;
  sequence.reserve(len);
  for (int i = 0; i < len; ++i) {
    // Two's-complement wrap-around, as the sequence is defined; C++ signed overflow would be undefined.
    const auto product = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * 1103515245u + 12345u);
    x = product % 65536;
    sequence.push_back(x);
  }
  return sequence;
}

}  // namespace wolf
