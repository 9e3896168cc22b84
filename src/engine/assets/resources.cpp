/*
 * Keeps one bundle mounted for the whole program and answers lookups from it; before Mount, loads
 * give null and lists are empty. Mount sets the bundle first, because its check for the project
 * settings goes through Load, and a bundle that failed to open ends in the same error as one
 * without settings. Loading those settings also defines the layers.
 */
#include "engine/assets/resources.h"

#include "engine/base/immortal.h"
#include "engine/scene/layers.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Resources, ProjectSettings> kTypes{TypeGroup::kEngine};

struct Mounted {
  Ref<Bundle> bundle;
};

}  // namespace

void Resources::Describe(TypeBuilder<Resources>& type) {
  type.Function("Load",
                [](std::string_view path, const TypeInfo* wanted) {
                  return Load(path, wanted ? *wanted : TypeOf<Object>());
                })
      .Function("LoadAsync", [](std::string path) { return LoadAsync(std::move(path)); });
}

void Resources::Mount(const std::filesystem::path& dataFolder) {
  Immortal<Mounted>().bundle = Bundle::Open(dataFolder / kFileName);
  if (!Load<ProjectSettings>(ProjectSettings::kAssetName)) {
    throw Error("{} is missing or damaged; run `make build`, or name a data folder with --data",
                (dataFolder / kFileName).string());
  }
}

Ref<Bundle> Resources::bundle() { return Immortal<Mounted>().bundle; }

Ref<Object> Resources::Load(std::string_view path, const TypeInfo& type) {
  return bundle() ? bundle()->Load(path, type) : Ref<Object>();
}

Ref<AsyncOperation> Resources::LoadAsync(std::string path, const TypeInfo& type) {
  // Only the address of `type` is captured, so it must outlive the operation.
  return AsyncOperation::Start([path = std::move(path), &type] { return Load(path, type); });
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> paths = bundle() ? bundle()->assetNames() : std::vector<std::string>();
  // The slash ends the folder's name: 'ui' keeps 'ui/button' but not 'uikit/button'.
  std::erase_if(paths, [prefix = std::string(folder) + "/"](const std::string& path) {
    return !path.starts_with(prefix);
  });
  return paths;
}

void ProjectSettings::Describe(TypeBuilder<ProjectSettings, Asset>& type) {
  type.Field("scenes", &ProjectSettings::scenes, kAuthored)
      .Field("layers", &ProjectSettings::layers, kAuthored);
}

void ProjectSettings::OnLoaded() {
  for (const auto& [layerName, layer] : layers) Layers::Define(layer, layerName);
}

}  // namespace wolf
