/*
 * Turns asset names into bundle requests and shares one entry among all who ask for the same name.
 * LoadAsset enters the name in the table, takes one bundle reference and, when the bundle arrives,
 * runs YieldLoadAsset, which locks the bundle while the asset loads. LoadSuc and LoadErr then
 * answer the waiting holders. A failed entry moves to a second table, so that its holders can
 * still release it by name. Groups and scenes skip the asset table and go straight to bundles.
 */
#include "core/assets/loader.h"

#include "core/assets/asset_bundle_manager.h"
#include "core/startup/atlas_relative.h"
#include "core/util/block_loads.h"
#include "core/util/yield_helper.h"
#include "engine/assets/scene_manager.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "engine/web/web_request.h"

namespace wolf {
namespace {

const RegisterTypes<Loader, WaitForEvent> kTypes;

constexpr std::string_view kBundleExtension = ".ab";

// Scene bundle name to the scene path that it holds; kept for the whole process.
struct SceneKeys {
  std::map<std::string, std::string> sceneKeyMap;
};

template <class... Args, class Callback>
void CallBack(const Callback& callback, const Args&... args) {
  if (callback) Guarded([&] { callback(args...); });
}

}  // namespace

void Loader::Describe(TypeBuilder<Loader, Component>& type) {
  using Group = std::function<void(std::vector<Ref<Object>>)>;
  using BundleGroup = std::function<void(std::vector<Ref<ABCache>>)>;
  // Default arguments are not part of a function's type, so the short and the long form of
  // LoadAsset are each registered with a lambda of their own.
  type.Function("LoadAsset", [](const std::string& name, AssetCallback comp,
                                Failure error) { LoadAsset(name, std::move(comp), std::move(error)); })
      .Function("LoadAsset",
                [](const std::string& name, AssetCallback comp, Failure error, const TypeInfo* wanted) {
                  LoadAsset(name, std::move(comp), std::move(error), wanted);
                })
      .Function("UnLoadAssetWithName", &UnLoadAssetWithName)
      .Function("UnLoadAsset", &UnLoadAsset)
      .Function("LoadAssetGroup",
                [](const std::vector<std::string>& names, Group comp, Failure error) {
                  LoadAssetGroup(names, std::move(comp), std::move(error));
                })
      .Function("LoadAssetBundle",
                [](const std::string& file, std::function<void(ABCache*)> comp, Failure error) {
                  LoadAssetBundle(
                      file, [comp = std::move(comp)](ABCache& bundle) { CallBack(comp, &bundle); },
                      std::move(error));
                })
      .Function("LoadAssetBundleGroup",
                [](const std::vector<std::string>& files, BundleGroup comp, Failure error) {
                  LoadAssetBundleGroup(files, std::move(comp), std::move(error));
                })
      .Function("UnLoadAssetBundle", &UnLoadAssetBundle)
      .Function("LoadScene", &LoadScene)
      .Function("CacheScene", &CacheScene)
      .Function("UnLoadScene", &UnLoadScene)
      .Function("BlockLoadText", &BlockLoads::BlockLoadText)
      .Function("BlockLoadBytes", &BlockLoads::BlockLoadBytes)
      .Function("BlockLoadTexture", &BlockLoads::BlockLoadTexture);
}

void Loader::SingtonInit() {
  assetMap_.clear();
  failed_.clear();
}

bool Loader::IsHttp(std::string_view v) { return v.starts_with("http://") || v.starts_with("https://"); }

std::string Loader::BundleFileOf(std::string_view assetName) {
  // If the atlas table places "paw" in an atlas "pets", the result is "pets.ab"; for a name it
  // lacks, the result is "paw.ab".
  return AtlasRelative::AtlasOf(assetName).value_or(std::string(assetName)) + std::string(kBundleExtension);
}

void Loader::LoadAsset(const std::string& name, AssetCallback comp, Failure error, const TypeInfo* type) {
  auto& table = instance().assetMap_;
  if (const auto found = table.find(name); found != table.end()) {
    AssetCache& cache = *found->second;
    // Counted before the callback runs. The entry had at least one holder already, so a callback
    // that releases the name once cannot bring the count to 0 here.
    ++cache.refCount;
    if (cache.isFinish) {
      if (comp) comp(cache.asset.get());
    } else {
      cache.comp.push_back(std::move(comp));
      cache.error.push_back(std::move(error));
    }
    return;
  }
  const auto cache = std::make_shared<AssetCache>();
  cache->name = name;
  cache->refCount = 1;
  cache->comp.push_back(std::move(comp));
  cache->error.push_back(std::move(error));
  // The entry must be in the table before any load starts. The bundle request may answer before it
  // returns, and LoadErr can only remove an entry that is already there; added later, a failed one
  // would stay and collect holders that nobody answers.
  table.emplace(name, cache);

  if (type == &TypeOf<Sprite>() && IsHttp(name)) {
    YieldHelper::StartYield(YieldLoadWebSprite(name, cache));
    return;
  }
  cache->bundleFile = BundleFileOf(name);
  LoadAssetBundle(
      cache->bundleFile,
      [cache, type](ABCache& bundle) {
        // From here on, a release gives the bundle back itself. Until then, UnLoadAssetWithName
        // only sets released and leaves the return to this callback.
        cache->bundleArrived = true;
        // Released while its bundle loaded: the reference that this request took goes back.
        if (cache->released) return UnLoadAssetBundle(cache->bundleFile);
        YieldHelper::StartYield(YieldLoadAsset(bundle.ab, cache->bundleFile, cache, type));
      },
      [cache] {
        cache->bundleArrived = true;
        // The bundle manager has given the reference back already.
        cache->bundleFile.clear();
        if (!cache->released) LoadErr(cache);
      });
}

Routine Loader::YieldLoadAsset(Ref<Bundle> bundle, std::string key, std::shared_ptr<AssetCache> cache,
                               const TypeInfo* type) {
  const Ref<AsyncOperation> load = bundle->LoadAsync(cache->name, type ? *type : TypeOf<Object>());
  AssetBundleManager& manager = AssetBundleManager::instance();
  // Holds the bundle over the wait. If the last holder lets go meanwhile, the count stays above 0
  // and the bundle is not unloaded under the running load.
  manager.LockAB(key);
  co_await Ref<Wait>(load);
  // False means that the lock was the last reference: the bundle is gone, along with what was
  // loaded from it, so neither LoadSuc nor LoadErr is called.
  if (!manager.UnLockAB(key)) co_return;
  if (const Ref<Object> asset = load->result()) {
    // Copies made from a template start inactive.
    if (SceneObject* object = Cast<SceneObject>(asset.get())) object->SetActive(false);
    LoadSuc(asset, *cache);
  } else {
    LoadErr(cache);
  }
}

void Loader::LoadSuc(Object* obj, AssetCache& cache) {
  // State is set and the lists are emptied before any callback runs, so a callback that asks for
  // the same name again is answered at once and does not add to a list in use.
  cache.isFinish = true;
  cache.asset = obj;
  const auto waiting = std::exchange(cache.comp, {});
  cache.error.clear();
  for (const AssetCallback& callback : waiting) CallBack(callback, obj);
}

void Loader::LoadErr(const std::shared_ptr<AssetCache>& cache) {
  const auto waiting = std::exchange(cache->error, {});
  cache->comp.clear();
  if (!cache->released) {
    Loader& loader = instance();
    // The entry is compared as well as the name, so that a newer entry under the same name is left
    // in place.
    if (const auto found = loader.assetMap_.find(cache->name);
        found != loader.assetMap_.end() && found->second == cache)
      loader.assetMap_.erase(found);
    Failed& owed = loader.failed_[cache->name];
    // Holders of a failed entry still release it by name. With 3 holders and an asset missing from
    // a loaded bundle, holders is 3: the first release gives the bundle back and leaves 2, and the
    // third erases the record. The sum adds to holders left from an earlier failure.
    owed.holders += cache->refCount;
    if (!cache->bundleFile.empty()) owed.owedBundle = cache->bundleFile;
    cache->released = true;
  }
  for (const Failure& callback : waiting) CallBack(callback);
}

void Loader::UnLoadAssetWithName(const std::string& assetName) {
  if (!SingtonMng::Contains<Loader>()) return;
  Loader& loader = instance();
  if (const auto found = loader.assetMap_.find(assetName); found != loader.assetMap_.end()) {
    const std::shared_ptr<AssetCache> cache = found->second;
    if (--cache->refCount > 0) return;
    loader.assetMap_.erase(found);
    // Routines and bundle callbacks in flight share this entry and read the flag, since they can
    // no longer tell from the table that it was dropped.
    cache->released = true;
    // A web image holds no bundle; one whose bundle has not answered gives it back when it does.
    if (!cache->bundleFile.empty() && cache->bundleArrived) UnLoadAssetBundle(cache->bundleFile);
    return;
  }
  if (const auto failed = loader.failed_.find(assetName); failed != loader.failed_.end()) {
    // Taken out before the erase below, which may destroy the string. The exchange also leaves it
    // empty, so the remaining holders do not give the bundle back again.
    const std::string owed = std::exchange(failed->second.owedBundle, {});
    if (--failed->second.holders <= 0) loader.failed_.erase(failed);
    if (!owed.empty()) UnLoadAssetBundle(owed);
    return;
  }
  // Group assets have no entry in either table, so their release goes directly to the bundle.
  UnLoadAssetBundle(BundleFileOf(assetName));
}

void Loader::UnLoadAsset(Object* asset) {
  if (asset) UnLoadAssetWithName(asset->name());
}

void Loader::LoadAssetGroup(const std::vector<std::string>& names,
                            std::function<void(std::vector<Ref<Object>>)> comp, Failure error) {
  std::vector<std::string> files;
  files.reserve(names.size());
  for (const std::string& name : names) files.push_back(name + std::string(kBundleExtension));
  LoadAssetBundleGroup(
      files,
      [names, comp, error](const std::vector<Ref<ABCache>>& records) {
        std::vector<Ref<Bundle>> bundles;
        bundles.reserve(records.size());
        for (const Ref<ABCache>& record : records) bundles.push_back(record->ab);
        YieldHelper::StartYield(YieldLoadAssetGroup(std::move(bundles), names, comp, error));
      },
      error);
}

// The parameters are taken by value because the routine outlives its caller: references would
// dangle after the first wait. Assets load one after another, each under its own lock, and results
// keeps the order of names.
Routine Loader::YieldLoadAssetGroup(std::vector<Ref<Bundle>> bundles, std::vector<std::string> names,
                                    std::function<void(std::vector<Ref<Object>>)> comp, Failure error) {
  std::vector<Ref<Object>> results(names.size());
  AssetBundleManager& manager = AssetBundleManager::instance();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!bundles[i]) co_return;  // Unloaded by a release meanwhile.
    const std::string key = names[i] + std::string(kBundleExtension);
    const Ref<AsyncOperation> load = bundles[i]->LoadAsync(names[i], TypeOf<Object>());
    manager.LockAB(key);
    co_await Ref<Wait>(load);
    // When a bundle went away during the wait, the whole group is dropped and neither comp nor
    // error is called.
    if (!manager.UnLockAB(key)) co_return;
    results[i] = load->result();
    if (!results[i] && error) {
      CallBack(error);
      co_return;
    }
  }
  CallBack(comp, results);
}

void Loader::LoadAssetBundle(const std::string& abFileName, std::function<void(ABCache&)> comp,
                             Failure error) {
  AssetBundleManager::instance().LoadAB(abFileName, std::move(comp), std::move(error));
}

void Loader::LoadAssetBundleGroup(const std::vector<std::string>& abFileNames,
                                  std::function<void(std::vector<Ref<ABCache>>)> comp, Failure error) {
  struct Group {
    std::vector<Ref<ABCache>> results;
    std::size_t count = 0;
    bool failed = false;
  };
  // Every request is answered: an empty group at once, with nothing in it.
  if (abFileNames.empty()) return CallBack(comp, std::vector<Ref<ABCache>>());
  const auto group = std::make_shared<Group>();
  // Sized before the first request, because loaded bundles can report from inside the loop below.
  // With 3 files of which 2 are already loaded, the count reaches 2 during the loop and the group
  // is settled only by the third report.
  group->results.resize(abFileNames.size());
  const auto reported = [group, comp, error] {
    if (++group->count < group->results.size()) return;
    if (group->failed) {
      CallBack(error);
    } else {
      CallBack(comp, group->results);
    }
  };
  for (std::size_t i = 0; i < abFileNames.size(); ++i) {
    LoadAssetBundle(
        abFileNames[i],
        [group, reported, i](ABCache& record) {
          // Stored by index, so the order follows abFileNames and not the order in which the
          // bundles finish.
          group->results[i] = &record;
          reported();
        },
        [group, reported] {
          group->failed = true;
          reported();
        });
  }
}

void Loader::UnLoadAssetBundle(const std::string& abFileName) {
  if (SingtonMng::Contains<AssetBundleManager>())
    AssetBundleManager::instance().UnLoadAB(AssetBundleManager::GetHexABName(abFileName));
}

void Loader::RecordScene(const std::string& name, ABCache& bundle) {
  const std::vector<std::string> scenes = bundle.ab ? bundle.ab->scenes() : std::vector<std::string>();
  // Thrown before the map is touched. LoadScene then starts no scene and CacheScene does not call
  // comp, while the bundle reference remains held.
  if (scenes.empty()) throw Error("the bundle {}{} holds no scene", name, kBundleExtension);
  Immortal<SceneKeys>().sceneKeyMap[name] = scenes.front();
}

// Each call takes one more reference on the scene's bundle. The error callback is empty, so comp
// is not called when the bundle fails to load.
void Loader::LoadScene(const std::string& name, std::function<void()> comp) {
  LoadAssetBundle(
      name + std::string(kBundleExtension),
      [name, comp](ABCache& bundle) {
        RecordScene(name, bundle);
        instance().StartRoutine(YieldCreateScene(Immortal<SceneKeys>().sceneKeyMap[name], comp),
                                "YieldCreateScene");
      },
      nullptr);
}

Routine Loader::YieldCreateScene(std::string path, std::function<void()> comp) {
  co_await Ref<Wait>(SceneManager::LoadScene(path));
  CallBack(comp);
}

void Loader::CacheScene(const std::string& name, std::function<void()> comp) {
  LoadAssetBundle(
      name + std::string(kBundleExtension),
      [name, comp](ABCache& bundle) {
        RecordScene(name, bundle);
        CallBack(comp);
      },
      nullptr);
}

// Does nothing for a name that LoadScene or CacheScene has not recorded. The bundle references
// they took stay until UnLoadAssetBundle gives them back.
void Loader::UnLoadScene(const std::string& name) {
  const auto& scenes = Immortal<SceneKeys>().sceneKeyMap;
  if (const auto found = scenes.find(name); found != scenes.end()) SceneManager::UnloadScene(found->second);
}

Routine Loader::YieldLoadWebSprite(std::string path, std::shared_ptr<AssetCache> cache) {
  const Ref<web::WebOperation> request = web::WebOperation::Start({.url = path});
  co_await Ref<Wait>(request);
  if (cache->released) co_return;  // Nobody holds it any more.
  std::string error = request->reply().error;
  if (error.empty()) {
    const auto texture = Make<Texture>();
    if (texture->LoadImage(request->reply().body)) {
      const auto sprite = Make<Sprite>(*texture);
      // The sprite is named after its address, the key of its table entry, so UnLoadAsset can find
      // the entry from the object alone.
      sprite->SetName(path);
      sprite->pivot = Vector2(texture->width() / 2, texture->height() / 2);
      co_return LoadSuc(sprite, *cache);
    }
    error = "the answer is no PNG or JPEG image";
  }
  Log::Error("{}: {}", path, error);
  // bundleFile is empty for a web image, so LoadErr records the holders but no bundle to give
  // back.
  LoadErr(cache);
}

const AssetCache* Loader::Find(std::string_view name) const {
  const auto found = assetMap_.find(name);
  return found == assetMap_.end() ? nullptr : found->second.get();
}

void WaitForEvent::Describe(TypeBuilder<WaitForEvent, Wait>& type) {
  type.Constructor(
          [](std::optional<ScriptValue> arg) { return Make<WaitForEvent>(arg.value_or(ScriptValue())); })
      .Method("TrigEvent", &WaitForEvent::TrigEvent)
      .Property("keepWaiting", &WaitForEvent::keepWaiting)
      .Field("arg", &WaitForEvent::arg, kScript);
}

// Calling it again replaces arg and changes nothing else. Nothing here sets the flag back, so a
// second wait needs a new object.
void WaitForEvent::TrigEvent(ScriptValue value) {
  eventAppear = true;
  arg = std::move(value);
}

}  // namespace wolf
