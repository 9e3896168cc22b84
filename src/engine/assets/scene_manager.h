#pragma once

#include <string>

#include "engine/scene/async_operation.h"
#include "engine/types/event.h"

namespace wolf {

struct Scene {
  static void Describe(TypeBuilder<Scene>& type);

  std::string name;
  std::string path;     // "<bundle>/<name>"
  int buildIndex = -1;  // The place of its name in the project's scene list.
  int handle = 0;       // New for each load; 0 when no scene is loaded.
};

// One scene is loaded at a time. Loading another destroys every object that does not survive scene loads.
class SceneManager {
 public:
  static void Describe(TypeBuilder<SceneManager>& type);

  // The scene is replaced at the start of the next frame, unless the operation is held back. `scene` is
  // a name or a path, in an open bundle or the resources. A failure is logged and keeps the old scene.
  static Ref<AsyncOperation> LoadScene(std::string scene);
  static Ref<AsyncOperation> LoadScene(int buildIndex);
  // Leaves no scene if `scene` is then the loaded one.
  static Ref<AsyncOperation> UnloadScene(std::string scene);
  // The loads and unloads asked for so far that have not happened yet do not happen: for a restart,
  // which closes the bundles that their scenes are in.
  static void DropPending();

  static const Scene& activeScene();
  // Raised with the old and the new scene, after the new one has woken and before it starts.
  static Event<const Scene&, const Scene&>& activeSceneChanged();
};

// A function that runs once, before the first scene loads, wherever it is declared:
//   const LoadTimeHook kHook{&GameManager::Init};
// Hooks run in no particular order; one that throws is logged and the others still run.
struct LoadTimeHook {
  explicit LoadTimeHook(void (*hook)());
  // For the host, just before it asks for the first scene. Later calls do nothing.
  static void RunAll();
};

}  // namespace wolf
