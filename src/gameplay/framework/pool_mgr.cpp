/*
 * PushObj files a deactivated object under a name, and GetObj takes the oldest live one back out
 * or else loads a template and copies it. The buckets' holders hang under one root, which is made
 * at the first push and again at the first push after Clear.
 */
#include "gameplay/framework/pool_mgr.h"

#include <algorithm>

#include "gameplay/framework/res_mgr.h"

namespace wolf {

PoolData::PoolData(SceneObject& obj, SceneObject& root)
    : fatherObj(SceneObject::Create(obj.name(), &root.transform())) {
  PushObj(obj);
}

void PoolData::PushObj(SceneObject& obj) {
  poolList.emplace_back(&obj);
  // Skipped when the holder has been destroyed; the object is still parked, under the parent it
  // had.
  if (fatherObj) obj.transform().SetParent(&fatherObj->transform());
  obj.SetActive(false);
}

Ref<SceneObject> PoolData::GetObj() {
  while (!poolList.empty()) {
    Ref<SceneObject> obj = std::move(poolList.front());
    poolList.pop_front();
    if (!obj) continue;  // Destroyed while parked.
    obj->SetActive(true);
    obj->transform().SetParent(nullptr);
    return obj;
  }
  return nullptr;
}

void PoolMgr::GetObj(const std::string& name, Receiver callBack) {
  if (const auto bucket = pool1Dic.find(name); bucket != pool1Dic.end()) {
    // A bucket that holds only destroyed objects gives null and falls through to the load.
    if (Ref<SceneObject> parked = bucket->second.GetObj()) {
      if (callBack) callBack(parked);
      return;
    }
  }
  ResMgr::Instance().LoadAsync<SceneObject>(name, [name, callBack](Ref<SceneObject> original) {
    if (!original) return;
    Ref<SceneObject> copy = Instantiate(original);
    copy->SetName(name);
    if (callBack) callBack(copy);
  });
}

void PoolMgr::PushObj(std::string_view name, SceneObject& obj) {
  // Parked twice, one object would be handed to two takers.
  for (const auto& [key, bucket] : pool1Dic) {
    if (std::ranges::any_of(bucket.poolList,
                            [&](const Ref<SceneObject>& held) { return held.get() == &obj; }))
      return;
  }
  if (!poolObj) {
    poolObj = SceneObject::Create(std::string(kRootName));
    DontDestroyOnLoad(*poolObj);
  }
  if (const auto bucket = pool1Dic.find(name); bucket != pool1Dic.end()) return bucket->second.PushObj(obj);
  // The PoolData constructor parks obj itself, so no PushObj follows.
  pool1Dic.emplace(std::string(name), PoolData(obj, *poolObj));
}

void PoolMgr::Clear() {
  pool1Dic.clear();
  poolObj = nullptr;
  if (const Ref<SceneObject> root = SceneObject::Find(kRootName)) Destroy(root);
}

}  // namespace wolf
