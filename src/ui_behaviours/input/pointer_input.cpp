/*
 * Scans the frame's touches for finger 0; other fingers are ignored, and a frame without touches
 * gives false from both queries.
 */
#include "ui_behaviours/input/pointer_input.h"

#include <algorithm>

#include "engine/host/input.h"

namespace wolf {

bool PrimaryWentDown() {
  return std::ranges::any_of(Input::touches(), [](const Touch& touch) {
    return touch.fingerId == 0 && touch.phase == TouchPhase::kBegan;
  });
}

bool PrimaryHeld() {
  return std::ranges::any_of(Input::touches(),
                             [](const Touch& touch) { return touch.fingerId == 0 && !touch.isOver(); });
}

}  // namespace wolf
