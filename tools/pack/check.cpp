/*
 * Test-builds a project's content: the assets of the built-in resources and of the bundles are
 * read into live objects, so that a bad value or a dangling reference stops the pack with the path
 * of its source. Build and Home work together through the reader, which hands each reference back
 * to be located and built the same way. The objects are thrown away at the end; what stays is each
 * bundle's sorted dependency list, which the manifest needs.
 */
#include "engine/assets/content_reader.h"

#include <algorithm>
#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "pack/project.h"

namespace wolf::pack {

class Checker {
 public:
  explicit Checker(Project& project) : project_(project) {}
  ~Checker() {
    for (const auto& entry : built_) DestroyImmediate(entry.second);
    FinishDestruction();
  }

  void CheckAll() {
    // First, because it names the layers.
    const auto settings = Build(project_.resources, std::string(ProjectSettings::kAssetName));
    std::vector<BundleContent*> all{&project_.resources};
    for (auto& entry : project_.bundles) all.push_back(&entry.second);
    for (BundleContent* bundle : all) {
      for (const auto& entry : bundle->assets) Build(*bundle, entry.first);
      std::ranges::sort(bundle->dependencies);
    }
    const auto& scenes = Cast<ProjectSettings>(settings)->scenes;
    if (scenes.empty() || !project_.resources.assets.contains(scenes[0])) {
      throw Error("{}: the first of `scenes` must be a scene in resources/",
                  (project_.folders[0] / "project.lua").string());
    }
  }

 private:
  // Keyed by the address of the data, so equal names in two bundles stay apart. The callback makes
  // the entry before ReadAsset returns, so a reference back to an unfinished asset finds it
  // instead of recursing.
  Ref<Object> Build(BundleContent& bundle, const std::string& name) {
    const Data& data = bundle.assets.at(name);
    if (const auto found = built_.find(&data); found != built_.end()) return found->second;
    try {
      ContentReader reader(
          [&](const std::string& referenced) { return Build(Home(bundle, referenced), referenced); });
      if (data["$type"] != Data("Scene"))
        return reader.ReadAsset(name, data, [&](Object& created) { built_[&data] = &created; });
      // Null marks a scene as visited before it is read, which ends a cycle through it.
      built_[&data] = nullptr;
      for (const auto& root : reader.ReadScene(data)) DestroyImmediate(root);
      return nullptr;
    } catch (const std::exception& error) {
      // Nested builds each add a prefix, as in "a.lua: b.lua: there is no asset 'x'".
      throw Error("{}: {}", project_.origins_[&data].string(), error.what());
    }
  }

  // The bundle that a reference from `user` leads to, which becomes a dependency of it.
  BundleContent& Home(BundleContent& user, const std::string& asset) {
    // The user's own bundle wins over the resources, and neither is recorded as a dependency.
    if (user.assets.contains(asset)) return user;
    if (project_.resources.assets.contains(asset)) return project_.resources;
    BundleContent* home = nullptr;
    for (auto& [name, bundle] : project_.bundles) {
      if (!bundle.assets.contains(asset)) continue;
      if (home) throw Error("'{}' is in both of the bundles '{}' and '{}'", asset, home->name, name);
      home = &bundle;
    }
    if (!home) throw Error("there is no asset '{}'", asset);
    if (&user == &project_.resources)
      throw Error("a built-in resource cannot use '{}' of bundle '{}'", asset, home->name);
    if (std::ranges::count(user.dependencies, home->name) == 0) user.dependencies.push_back(home->name);
    return *home;
  }

  Project& project_;
  std::map<const Data*, Ref<Object>> built_;
};

void Check(Project& project) { Checker(project).CheckAll(); }

}  // namespace wolf::pack
