#pragma once

#include <filesystem>
#include <map>

#include "engine/assets/bundle.h"

namespace wolf {

// The assets built into the application, named by their path below a content folder's resources/.
class Resources {
 public:
  static void Describe(TypeBuilder<Resources>& type);
  static constexpr std::string_view kFileName = "resources.pack";

  // Throws when the data folder holds no intact resources.
  static void Mount(const std::filesystem::path& dataFolder);
  static Ref<Bundle> bundle();

  // Null when there is no such asset of that type.
  static Ref<Object> Load(std::string_view path, const TypeInfo& type);
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Cast<T>(Load(path, TypeOf<T>()));
  }
  static Ref<AsyncOperation> LoadAsync(std::string path, const TypeInfo& type = TypeOf<Object>());
  // Every T below a folder, in order of name.
  template <class T>
  static std::vector<Ref<T>> LoadAll(std::string_view folder) {
    std::vector<Ref<T>> assets;
    for (const std::string& path : List(folder)) {
      if (auto asset = Load<T>(path)) assets.push_back(asset);
    }
    return assets;
  }
  static std::vector<std::string> List(std::string_view folder);
};

// What the running program needs of project.lua.
class ProjectSettings : public Asset {
 public:
  static void Describe(TypeBuilder<ProjectSettings, Asset>& type);
  static constexpr std::string_view kAssetName = "project";
  void OnLoaded() override;

  std::vector<std::string> scenes;  // By build index.
  std::map<std::string, int> layers;
};

}  // namespace wolf
