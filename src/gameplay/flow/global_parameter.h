#pragma once

namespace wolf {

// Settings shared by the levels.
struct GlobalParameter {
  // True while the stealth wolf's ambush runs; every scene change clears it.
  static inline bool isAttack = false;
};

}  // namespace wolf
