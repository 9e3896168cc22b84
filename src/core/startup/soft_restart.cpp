#include "core/startup/soft_restart.h"

#include "core/startup/startup_seams.h"
#include "core/util/singleton_registry.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/data.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/types/authoring.h"

namespace wolf {
namespace {

constexpr float kCoveringDepth = 1000;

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
  SceneManager::LoadScene(0);
}

}  // namespace wolf
