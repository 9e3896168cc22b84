#pragma once

namespace wolf {

// Flags shared by the stealth level's animals and controller.
struct GlobalParameter {
  static inline bool isAttack = false;  // An ambush runs: the stick is ignored and no other ambush starts.
};

}  // namespace wolf
