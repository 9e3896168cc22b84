#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "gameplay/framework/singletons.h"

namespace wolf {

// One bucket of parked objects under its holder, oldest first.
class PoolData {
 public:
  // Makes the holder, named after `obj`, under `root`, and parks `obj`.
  PoolData(SceneObject& obj, SceneObject& root);

  // Parks `obj` under the holder, keeping its world placement, and deactivates it.
  void PushObj(SceneObject& obj);
  // The oldest parked object that is still alive, active again at the scene's top level; null when
  // none is left.
  Ref<SceneObject> GetObj();

  Ref<SceneObject> fatherObj;
  std::deque<Ref<SceneObject>> poolList;
};

// Objects parked by resource path for reuse. The root "ObjPool" survives scene loads; there is no
// limit on a bucket's size.
class PoolMgr : public Singleton<PoolMgr> {
 public:
  static constexpr std::string_view kRootName = "ObjPool";
  using Receiver = std::function<void(Ref<SceneObject>)>;

  // Hands a parked object to `callBack` at once, or else a new copy of the template at the path
  // `name`, named `name`, in a later frame. Without such a template nothing is handed out.
  void GetObj(const std::string& name, Receiver callBack);
  // Parks `obj` in the bucket `name`; an object that the pool already holds stays where it is.
  void PushObj(std::string_view name, SceneObject& obj);
  // Forgets every bucket and destroys the root with what is parked under it.
  void Clear();

  std::map<std::string, PoolData, std::less<>> pool1Dic;
  Ref<SceneObject> poolObj;
};

}  // namespace wolf
