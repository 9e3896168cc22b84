#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/script/interpreter.h"

namespace wolf {

// The component on "LuaSvrProxy" that ticks the Lua host and paces its collector once a frame: one
// incremental step of size 128 per frame, beginning 3 s of real time after a script's MarkGC or 20 s after
// the last finished cycle, until a step finishes a cycle.
class LuaSvrGameObject : public Component {
 public:
  static void Describe(TypeBuilder<LuaSvrGameObject, Component>& type);
  static constexpr double kMarkDelay = 3.0;        // Seconds from MarkGC to the first step.
  static constexpr double kAutomaticDelay = 20.0;  // Seconds from a finished cycle to the next.
  static constexpr int kStepSize = 128;

  // Asks for a collection; a second request while one is pending changes nothing.
  static void MarkGC();
  void init() {}

  void Wake() override;
  void Update() override;

  Ref<Interpreter> state;          // Pacing runs only while it is set.
  std::function<void()> onUpdate;  // Runs first each frame.

  // These outlive the component; Wake resets the two times but not the request.
  static inline bool isMarkGC = false;
  static inline double prevTime = 0;      // Real seconds: of the request, or the last finished cycle.
  static inline double prevAutoTime = 0;  // Real seconds of the last finished cycle.
};

}  // namespace wolf
