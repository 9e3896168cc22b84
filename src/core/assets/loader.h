#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/ab_cache.h"
#include "core/util/singleton_registry.h"
#include "engine/image/texture.h"
#include "engine/script/script_value.h"

namespace wolf {

// One asset name that is loading or loaded, with everyone who holds it.
struct AssetCache {
  std::string name;
  Ref<Object> asset;
  int refCount = 0;
  bool isFinish = false;
  std::vector<std::function<void(Object*)>> comp;  // Of the holders still waiting, in request order.
  std::vector<std::function<void()>> error;

  std::string bundleFile;      // The plain bundle file that it holds a reference of; empty for a web image.
  bool bundleArrived = false;  // The bundle request has answered.
  bool released = false;       // Its last holder let go.
};

// Where scripts and components load and release assets, groups, bundles, scenes and web images by name.
// One entry per asset name holds one bundle reference for all of its holders; the last release gives
// it back. A sprite name is looked up in the atlas table to find its bundle; any other name is its own
// bundle's. Sprite names that start with "http://" or "https://" come from the web.
//
//   Loader::LoadAsset("paw", [](Object* paw) { ... }, [] { ... }, &TypeOf<Sprite>());
//   Loader::UnLoadAssetWithName("paw");
//
// A finished name calls back before LoadAsset returns. Releases do nothing once the registry is gone.
// A registry singleton whose table ends with the soft restart; the scene table lasts the process.
class Loader : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<Loader, Component>& type);
  using AssetCallback = std::function<void(Object*)>;
  using Failure = std::function<void()>;

  static Loader& instance() { return SingtonMng::GetMono<Loader>(); }
  void SingtonInit() override;

  // `type` null means any. A later request for a name in the table is joined to it whatever its type.
  static void LoadAsset(const std::string& name, AssetCallback comp, Failure error,
                        const TypeInfo* type = nullptr);
  static void UnLoadAssetWithName(const std::string& assetName);
  static void UnLoadAsset(Object* asset);  // By the asset's own name.
  // Each name is its own bundle's; `comp` gets the assets in the order of `names`. A missing asset is
  // an error when `error` is given, and an empty slot otherwise. Group assets are released by name.
  static void LoadAssetGroup(const std::vector<std::string>& names,
                             std::function<void(std::vector<Ref<Object>>)> comp, Failure error);
  static void LoadAssetBundle(const std::string& abFileName, std::function<void(ABCache&)> comp,
                              Failure error);
  // `comp` once all have loaded, `error` once all have reported and one failed; an empty group gets
  // `comp` with nothing at once. Members that loaded keep their references.
  static void LoadAssetBundleGroup(const std::vector<std::string>& abFileNames,
                                   std::function<void(std::vector<Ref<ABCache>>)> comp, Failure error);
  static void UnLoadAssetBundle(const std::string& abFileName);
  // The first scene of the bundle `name`.ab, loaded in place of every scene; its bundle stays loaded.
  static void LoadScene(const std::string& name, std::function<void()> comp);
  static void CacheScene(const std::string& name, std::function<void()> comp);  // Without loading it.
  static void UnLoadScene(const std::string& name);

  static bool IsHttp(std::string_view v);
  static void LoadSuc(Object* obj, AssetCache& cache);
  static void LoadErr(const std::shared_ptr<AssetCache>& cache);

  // For tests and tools: the entry of a name, or null.
  const AssetCache* Find(std::string_view name) const;

 private:
  // What a failed entry's holders still owe: they give its bundle reference back once, together.
  struct Failed {
    int holders = 0;
    std::string owedBundle;  // Empty once given back, or when none was held.
  };

  static std::string BundleFileOf(std::string_view assetName);
  static void RecordScene(const std::string& name, ABCache& bundle);
  static Routine YieldLoadAsset(Ref<Bundle> bundle, std::string key, std::shared_ptr<AssetCache> cache,
                                const TypeInfo* type);
  static Routine YieldLoadAssetGroup(std::vector<Ref<Bundle>> bundles, std::vector<std::string> names,
                                     std::function<void(std::vector<Ref<Object>>)> comp, Failure error);
  static Routine YieldLoadWebSprite(std::string path, std::shared_ptr<AssetCache> cache);
  static Routine YieldCreateScene(std::string path, std::function<void()> comp);

  std::map<std::string, std::shared_ptr<AssetCache>, std::less<>> assetMap_;
  std::map<std::string, Failed, std::less<>> failed_;
};

// A wait that scripts trigger themselves: a routine that waits for it resumes at the first test after
// TrigEvent.
class WaitForEvent : public Wait {
 public:
  static void Describe(TypeBuilder<WaitForEvent, Wait>& type);
  explicit WaitForEvent(ScriptValue arg = {}) : arg(std::move(arg)) {}

  void TrigEvent(ScriptValue value);
  bool keepWaiting() const override { return !eventAppear; }

  bool eventAppear = false;
  ScriptValue arg;
};

}  // namespace wolf
