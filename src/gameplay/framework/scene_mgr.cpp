/*
 * Starts scene loads directly or as a routine handed to MonoMgr, which polls the operation frame
 * by frame and then calls the caller's action.
 */
#include "gameplay/framework/scene_mgr.h"

#include "gameplay/framework/event_center.h"
#include "gameplay/framework/mono_mgr.h"

namespace wolf {
namespace {

// `action` is taken by value because the routine outlives the call that started it; a reference
// would dangle after the first co_await.
Routine LoadWithProgress(int sceneIndex, std::function<void()> action) {
  const Ref<AsyncOperation> load = SceneManager::LoadScene(sceneIndex);
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    EventCenter::Instance().EventTrigger<Ref<AsyncOperation>>(SceneMgr::kProgressEvent, load);
    co_await NextFrame();
  }
  if (action) action();
}

}  // namespace

void SceneMgr::LoadScene(int sceneIndex, const std::function<void()>& action) const {
  SceneManager::LoadScene(sceneIndex);
  if (action) action();
}

void SceneMgr::LoadSceneAsync(int sceneIndex, std::function<void()> action) const {
  MonoMgr::Instance().StartRoutine(LoadWithProgress(sceneIndex, std::move(action)),
                                   "SceneMgr.LoadSceneAsync");
}

}  // namespace wolf
