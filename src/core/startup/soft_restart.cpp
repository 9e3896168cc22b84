#include "core/startup/soft_restart.h"

#include "core/startup/startup_seams.h"
#include "core/util/singleton_registry.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/data.h"
#include "engine/base/error.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/types/authoring.h"

namespace wolf {
namespace {

constexpr float kCoveringDepth = 1000;

// Scene 0 is asked for once the registry has gone, at the end of the frame, so that its start-up never
// meets the dying singletons, wherever the restart was called from.
bool restartPending = false;

void LoadSceneZero() {
  if (std::exchange(restartPending, false)) SceneManager::LoadScene(0);
}

const FrameSystem kSceneZero{Phase::kHousekeeping, &LoadSceneZero};

// Puts the main camera in front of every other while the scene is rebuilt. The camera class belongs to
// drawing, which core cannot see, so it is reached through the type table.
void RaiseMainCamera(const SceneObject& camera) {
  const TypeInfo* cameraType = FindType("Camera");
  if (!cameraType) return;
  const Ref<Component> found = camera.GetComponent(*cameraType);
  const Member* depth = cameraType->FindMember("depth", false);
  if (!found || !depth || !depth->read) return;
  ReadContext none;
  ReadFields(*cameraType, found.get(), Data::Table({{"depth", kCoveringDepth}}), none);
}

}  // namespace

void SoftRestart() {
  const Ref<SceneObject> camera = SceneObject::Find("Main Camera");
  if (!camera) throw Error("the restart needs the scene object 'Main Camera'");
  RaiseMainCamera(*camera);
  if (Seams().clearKeptObjects) Seams().clearKeptObjects();
  SingtonMng::Destroy();
  restartPending = true;
}

}  // namespace wolf
