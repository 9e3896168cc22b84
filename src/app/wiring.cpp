#include "app/wiring.h"

#include "engine/assets/scene_manager.h"

namespace wolf {

void WireSubsystems() {}

void StartGame() {
  WireSubsystems();
  SceneManager::LoadScene(0);
}

}  // namespace wolf
