#include "app/wiring.h"

#include "engine/assets/scene_manager.h"

namespace wolf {

void WireSubsystems() {}

void StartGame() {
  WireSubsystems();
  LoadTimeHook::RunAll();
  SceneManager::LoadScene(0);
}

}  // namespace wolf
