#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "gameplay/framework/mono_mgr.h"

namespace wolf {

// Loads the gameplay's assets from the built-in resources folder.
class ResMgr : public Singleton<ResMgr> {
 public:
  // The stored asset itself, not a copy; null when there is no T at that path.
  template <class T>
  Ref<T> Load(std::string_view name) const {
    return Resources::Load<T>(name);
  }

  // Calls back once, in a later frame, with the asset or with null when there is no T at that path.
  template <class T>
  void LoadAsync(std::string name, std::function<void(Ref<T>)> callback) const {
    MonoMgr::Instance().StartRoutine(LoadLater<T>(std::move(name), std::move(callback)), "ResMgr.LoadAsync");
  }

 private:
  template <class T>
  static Routine LoadLater(std::string name, std::function<void(Ref<T>)> callback) {
    const Ref<AsyncOperation> load = Resources::LoadAsync(std::move(name));
    co_await Ref<Wait>(load);
    if (callback) callback(load->result<T>());
  }
};

}  // namespace wolf
