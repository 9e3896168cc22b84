/*
 * Queues scene changes as asynchronous operations and carries them out against one shared Scenes
 * record. Each request remembers the generation it was made in and does nothing if DropPending has
 * raised it since. Replace does the actual switch, and the hooks for work before the first scene
 * are kept in a separate registry.
 */
#include "engine/assets/scene_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/base/immortal.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Scene, SceneManager> kTypes{TypeGroup::kEngine};

struct LoadTimeHooks {
  std::vector<void (*)()> hooks;
  bool hasRun = false;
};

struct Scenes {
  Scene active;
  int lastHandle = 0;
  int generation = 0;  // Raised by DropPending; a pending change of another generation is dropped.
  Event<const Scene&, const Scene&> changed;
};

std::vector<std::string> BuildScenes() {
  const auto project = Resources::Load<ProjectSettings>(ProjectSettings::kAssetName);
  return project ? project->scenes : std::vector<std::string>();
}

void Replace(const std::string& path) {
  const auto [bundle, name] = Bundle::FindScene(path);
  if (!bundle) throw Error("there is no scene '{}' in the resources or an open bundle", path);
  auto& scenes = Immortal<Scenes>();
  // The handle is used up even if building the scene then throws, so handles stay unique but may
  // skip numbers.
  Scene next{.name = name, .path = bundle->name() + "/" + name, .handle = ++scenes.lastHandle};
  const auto listed = BuildScenes();
  if (const auto found = std::ranges::find(listed, name); found != listed.end())
    next.buildIndex = static_cast<int>(found - listed.begin());

  // The new scene is built in full before the old one is destroyed, so a failure here leaves the
  // old one untouched. The active scene is switched before Publish, so objects that wake already
  // see the new one.
  const auto roots = bundle->BuildScene(name);
  SceneObject::DestroyScene(false);
  const Scene previous = std::exchange(scenes.active, next);
  SceneObject::Publish(roots);
  scenes.changed(previous, next);
}

}  // namespace

void Scene::Describe(TypeBuilder<Scene>& type) {
  type.Field("name", &Scene::name, kScript)
      .Field("path", &Scene::path, kScript)
      .Field("buildIndex", &Scene::buildIndex, kScript)
      .Field("handle", &Scene::handle, kScript);
}

void SceneManager::Describe(TypeBuilder<SceneManager>& type) {
  type.Function("LoadScene", Pick<std::string>(&LoadScene))
      .Function("LoadScene", Pick<int>(&LoadScene))
      .Function("UnloadScene", &UnloadScene)
      .StaticProperty("activeScene", &activeScene)
      .StaticProperty("activeSceneChanged", &activeSceneChanged);
}

Ref<AsyncOperation> SceneManager::LoadScene(std::string scene) {
  return AsyncOperation::Start([scene = std::move(scene), generation = Immortal<Scenes>().generation] {
    if (generation == Immortal<Scenes>().generation) Replace(scene);
    return nullptr;
  });
}

Ref<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
  const auto listed = BuildScenes();
  // Checked at the call, so a bad index throws to the caller, while an unknown name fails only
  // when the operation runs. Three listed scenes allow 0 to 2; without project settings no index
  // is valid.
  if (buildIndex < 0 || buildIndex >= std::ssize(listed))
    throw Error("there is no scene with build index {}", buildIndex);
  return LoadScene(listed[buildIndex]);
}

Ref<AsyncOperation> SceneManager::UnloadScene(std::string scene) {
  return AsyncOperation::Start([scene = std::move(scene), generation = Immortal<Scenes>().generation] {
    Scene& active = Immortal<Scenes>().active;
    // Compared when the operation runs, not when it was asked for. The handle test keeps an empty
    // name from matching the blank Scene that stands for none.
    if (generation == Immortal<Scenes>().generation && active.handle != 0 &&
        (active.path == scene || active.name == scene)) {
      SceneObject::DestroyScene(false);
      active = {};
    }
    return nullptr;
  });
}

void SceneManager::DropPending() { ++Immortal<Scenes>().generation; }

const Scene& SceneManager::activeScene() { return Immortal<Scenes>().active; }

Event<const Scene&, const Scene&>& SceneManager::activeSceneChanged() { return Immortal<Scenes>().changed; }

LoadTimeHook::LoadTimeHook(void (*hook)()) { Immortal<LoadTimeHooks>().hooks.push_back(hook); }

void LoadTimeHook::RunAll() {
  auto& registry = Immortal<LoadTimeHooks>();
  // The flag is set before the first hook runs, so a hook that calls RunAll returns at once. A
  // hook registered after this point does not run.
  if (std::exchange(registry.hasRun, true)) return;
  for (const auto hook : registry.hooks) Guarded(hook);
}

}  // namespace wolf
