#pragma once

#include <functional>

#include "engine/assets/scene_manager.h"
#include "gameplay/framework/singletons.h"

namespace wolf {

// Loads scenes by build index. While an asynchronous load runs, "进度条更新" is raised once a frame
// with its operation; the scene activates only once a listener sets allowSceneActivation on it.
class SceneMgr : public Singleton<SceneMgr> {
 public:
  static constexpr std::string_view kProgressEvent = "进度条更新";

  // Calls `action` at once, right after the request.
  void LoadScene(int sceneIndex, const std::function<void()>& action) const;
  // Calls `action` in the frame in which the load reports done.
  void LoadSceneAsync(int sceneIndex, std::function<void()> action) const;
};

}  // namespace wolf
