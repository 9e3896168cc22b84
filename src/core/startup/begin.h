#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wolf {

// The start-up component of scene 0. When it starts it asks for full screen, reads the atlas table and
// the update manifest, wipes the update folder and restarts once when the manifest is stale or the
// update folder's cannot be used, sets the
// notch flag, and starts the SDKs, whose completion starts the Lua host.
class Begin : public Component {
 public:
  static void Describe(TypeBuilder<Begin, Component>& type);
  // Screens taller than this many widths have a notch to keep clear of.
  static constexpr float kNotchAspect = 2.0f;

  void Start() override;
  // Clears the localisation hook and starts the SDKs, then the Lua host.
  static void Init();
  // The size that the UI is laid out for: the screen scaled down to fit 900 x 1600, never up.
  static Vector2 ReferenceResolution(int width, int height);

 private:
  // False when the start-up must stop here: the update folder was wiped and a restart is under way.
  // A manifest in the update folder that cannot be read or used counts as stale, like an older one.
  static bool PassVersionCheck();
};

}  // namespace wolf
