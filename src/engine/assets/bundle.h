#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/data.h"
#include "engine/scene/async_operation.h"

namespace wolf {

class Archive;
class SceneObject;

// What goes into one bundle file.
struct BundleContent {
  Bytes Encode() const;

  std::string name;
  std::vector<std::string> dependencies;  // The bundles that its assets refer to directly.
  std::map<std::string, Data> assets;     // Scenes too.
};

// A file of named assets and scenes. An asset is built when first asked for and then shared. Its
// references are looked up in this bundle, in those of its dependencies that are open, and in Resources.
// A bundle stays open until it is unloaded, or nothing holds a Ref to it.
class Bundle : public Asset {
 public:
  static void Describe(TypeBuilder<Bundle, Asset>& type);
  explicit Bundle(std::unique_ptr<Archive> archive);
  ~Bundle() override;

  // Null, without a message, for anything but an intact bundle.
  static Ref<Bundle> Open(const std::filesystem::path& file);
  static Ref<Bundle> OpenFromMemory(Bytes content);
  static Ref<AsyncOperation> OpenAsync(std::filesystem::path file);

  // Null when there is no such asset of that type. One that cannot be built is also logged.
  Ref<Object> Load(std::string_view asset, const TypeInfo& type);
  template <class T>
  Ref<T> Load(std::string_view asset) {
    return Cast<T>(Load(asset, TypeOf<T>()));
  }
  Ref<AsyncOperation> LoadAsync(std::string asset, const TypeInfo& type);

  bool Contains(std::string_view asset) const { return entries_.contains(asset); }
  std::vector<std::string> assetNames() const;
  std::vector<std::string> scenes() const;  // Scene paths: "<bundle>/<scene>".
  // Closes the bundle; Refs to it turn empty.
  void Unload(bool destroyLoadedObjects);

  // For SceneManager: the open bundle that a scene path names, and the scene's name in it. For a bare
  // scene name the most recently opened bundle wins.
  static std::pair<Ref<Bundle>, std::string> FindScene(std::string_view path);
  std::vector<Ref<SceneObject>> BuildScene(const std::string& scene);

 private:
  struct Entry {
    std::string type;
    Ref<Object> loaded;
  };

  void Dispose() override { Unload(false); }
  Ref<Object> Build(const std::string& asset);
  Ref<Object> FindReferenced(const std::string& asset);
  Data ReadEntry(const std::string& asset) const;

  std::unique_ptr<Archive> archive_;
  std::vector<std::string> dependencies_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// The bytes of a file, as an asset.
class TextAsset : public Asset {
 public:
  static void Describe(TypeBuilder<TextAsset, Asset>& type);
  std::string_view text() const { return AsText(bytes); }

  Bytes bytes;
};

}  // namespace wolf
