#pragma once

#include <functional>

namespace wolf {

class SceneObject;

// What the start-up and the soft restart need from the layers above core. The application fills these
// in once, before scene 0 loads; a step left empty is skipped, and an empty `initSdks` reports done at
// once, since there is then nothing to start.
struct StartupSeams {
  std::function<void()> requestFullScreen;
  // Starts the SDKs once per process and calls `done` once all have reported; a later call calls it at
  // once.
  std::function<void(std::function<void()> done)> initSdks;
  std::function<void()> markNotch;              // The screen is taller than twice its width.
  std::function<void()> clearLocalisationHook;  // Text shows its own words until scripts say otherwise.
  std::function<void(SceneObject&)> addDevelopmentTips;
  std::function<void()> clearKeptObjects;  // Destroys what was kept across scenes by hand.
};

StartupSeams& Seams();

}  // namespace wolf
