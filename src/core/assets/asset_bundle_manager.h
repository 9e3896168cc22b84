#pragma once

#include <deque>
#include <map>
#include <memory>

#include "core/assets/ab_cache.h"
#include "core/util/singleton_registry.h"

namespace wolf {

// Loads bundle files by name with every bundle on their dependency lists, one reference count per
// bundle. At most `maxLoaderNum` files open at once; a request for a bundle that is loading waits for
// that load. A bundle whose count has fallen to 0 is unloaded, with what was loaded from it, late in
// the frame. A registry singleton: the soft restart destroys it with every bundle.
//
//   manager.LoadAB("den.ab", [](ABCache& den) { ... }, [] { ... });  // one reference on each listed
//   manager.UnLoadAB(AssetBundleManager::GetHexABName("den.ab"));  // the requested bundle's back
//
// A request that needs no file work calls back before LoadAB returns; others call back in a later
// frame. Main thread only.
class AssetBundleManager : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<AssetBundleManager, Component>& type);
  using Complete = std::function<void(ABCache&)>;
  using Failure = std::function<void()>;

  static AssetBundleManager& instance() { return SingtonMng::GetMono<AssetBundleManager>(); }
  // "dir/name.ext" gives the hex name of "name" followed by ".ext".
  static std::string GetHexABName(std::string_view name);

  void SingtonInit() override;
  // `abFileName` is a plain file name, "den.ab". `complete` gets the requested bundle's record once
  // every listed bundle has loaded; `error` runs once they have all reported and one failed. Either
  // may be empty. Without a manifest, or for a name that it lacks, `error` runs at once.
  void LoadAB(const std::string& abFileName, Complete complete, Failure error);
  // Gives back one reference of the bundle of hex name `abName`. While the bundle still loads, the
  // release waits: the next request for it to complete gives its reference back and calls nothing.
  void UnLoadAB(const std::string& abName);
  // A reference held while an asset loads from the bundle. UnLockAB tests the bundle at once and says
  // whether it is still there. Both take the plain file name and throw for a bundle not in the table.
  void LockAB(const std::string& fileName);
  bool UnLockAB(const std::string& fileName);
  // Unloads the bundle when its count is 0 and, for a main bundle, each of its list that is at 0 too.
  void LateCheckUnLoadAB(const std::string& abName, bool mainAB);

  ABCache* Find(std::string_view abName) const;  // Null for a name not in the table.
  int currentLoaderNum() const { return currentLoaderNum_; }
  std::size_t queuedCount() const { return loadingQueue_.size(); }

  void LateUpdate() override;
  void OnDestroy() override;

  int maxLoaderNum = 15;

 private:
  struct Request;

  Ref<ABCache> GetABCacheItem(const std::string& abName, std::function<void()> completeEvent,
                              std::function<void()> errorEvent);
  void PushBackABCacheItem(const Ref<ABCache>& item);
  // The requested bundle's entry while it is still the one that the request took a reference on.
  ABCache* LiveMain(const Request& request) const;
  void Release(const std::string& abName, ABCache& entry);  // One reference, never below 0.
  void Reported(Request& request, bool loaded);
  Routine YieldLoadingThread();
  Routine YieldBundleLoad(Ref<ABCache> req);

  std::map<std::string, Ref<ABCache>, std::less<>> abMap_;
  bool isLoadingThreadWorking_ = false;
  int currentLoaderNum_ = 0;
  std::deque<Ref<ABCache>> loadingQueue_;
  std::unique_ptr<ABDependManager> abdm_;
  std::vector<std::string> unloadQueue_;
};

}  // namespace wolf
