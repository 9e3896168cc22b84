#include "core/startup/soft_restart.h"

#include "core/startup/startup_seams.h"
#include "core/util/singleton_registry.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/error.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace wolf {
namespace {

// Scene 0 is asked for once the registry has gone, at the end of the frame, so that its start-up never
// meets the dying singletons, wherever the restart was called from.
bool restartPending = false;

// What the old game asked for in the rest of its last frame is dropped too.
void LoadSceneZero() {
  if (!std::exchange(restartPending, false)) return;
  SceneManager::DropPending();
  SceneManager::LoadScene(0);
}

const FrameSystem kSceneZero{Phase::kHousekeeping, &LoadSceneZero};

// The camera of the scene object "Main Camera" draws in front of every other while scene 0 is built
// again.
constexpr float kCoveringDepth = 1000;

}  // namespace

void SoftRestart() {
  const Ref<SceneObject> camera = SceneObject::Find("Main Camera");
  if (!camera) throw Error("the restart needs the scene object 'Main Camera'");
  if (const Ref<Camera> view = camera->GetComponent<Camera>()) view->depth = kCoveringDepth;
  if (Seams().clearKeptObjects) Seams().clearKeptObjects();
  SingtonMng::Destroy();
  SceneManager::DropPending();  // The old game's scenes, whose bundles close with the registry.
  restartPending = true;
}

}  // namespace wolf
