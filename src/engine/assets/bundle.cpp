/*
 * Loads named assets and scenes out of archives. Opening one reads only its index, which tells the
 * type of each asset; Build decodes an asset on first use, keeps it in its entry and hands out the
 * same object afterwards. References inside an asset lead through FindReferenced back to Build, in
 * this bundle or another. That lookup and FindScene share one list of open bundles, which a bundle
 * joins in its constructor and leaves on Unload or destruction.
 */
#include "engine/assets/bundle.h"

#include <algorithm>

#include "engine/assets/archive.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/resources.h"
#include "engine/base/immortal.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<Bundle, TextAsset> kTypes{TypeGroup::kEngine};

constexpr int kFormatVersion = 1;
constexpr int kMaxReferenceChain = 64;
constexpr const char* kIndexEntry = "index";
constexpr const char* kAssetFolder = "assets/";
constexpr std::string_view kSceneType = "Scene";

// The pointers own nothing, so a bundle must take itself off the list before it goes. The depth is
// shared by all bundles because a chain of references may cross from one to another.
struct OpenBundles {
  std::vector<Bundle*> newestFirst;
  int buildDepth = 0;
};

// Whatever fails on the way, a damaged archive or an unknown format, comes out as null.
template <class Source>
Ref<Bundle> TryOpen(Source&& source) {
  try {
    return Make<Bundle>(std::make_unique<Archive>(std::forward<Source>(source)));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

Bytes BundleContent::Encode() const {
  std::map<std::string, Bytes> entries;
  Data types = Data::Table();
  for (const auto& [asset, data] : assets) {
    // The type is repeated in the index, so that a bundle can list and check its assets without
    // decoding them.
    types.Set(asset, data["$type"]);
    // The folder keeps an asset that is itself called index apart from the index entry.
    entries[kAssetFolder + asset] = data.Encode();
  }
  const Data needed = Data::List({dependencies.begin(), dependencies.end()});
  entries[kIndexEntry] =
      Data::Table({{"format", kFormatVersion}, {"name", name}, {"dependencies", needed}, {"assets", types}})
          .Encode();
  return Archive::Write(entries);
}

void Bundle::Describe(TypeBuilder<Bundle, Asset>& type) {
  type.Property("assetNames", &Bundle::assetNames)
      .Property("scenes", &Bundle::scenes)
      .Method("Contains", &Bundle::Contains)
      .Method("Load",
              [](Bundle& self, std::string_view asset, const TypeInfo* wanted) {
                return self.Load(asset, wanted ? *wanted : TypeOf<Object>());
              })
      .Method("Unload", &Bundle::Unload);
}

Bundle::Bundle(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {
  const Data index = Data::Decode(archive_->Read(kIndexEntry));
  if (index["format"] != Data(kFormatVersion)) throw Error("unknown bundle format");
  Asset::SetName(index["name"].AsString());
  dependencies_ = ReadValue<std::vector<std::string>>(index["dependencies"]);
  for (const auto& [asset, type] : index["assets"].fields()) entries_[asset].type = type.AsString();
  auto& open = Immortal<OpenBundles>().newestFirst;
  // Comes last, so a bundle whose index cannot be read is never listed. Going in front makes the
  // latest bundle win when two offer the same scene.
  open.insert(open.begin(), this);
}

Bundle::~Bundle() { std::erase(Immortal<OpenBundles>().newestFirst, this); }

Ref<Bundle> Bundle::Open(const std::filesystem::path& file) { return TryOpen(file); }

Ref<Bundle> Bundle::OpenFromMemory(Bytes content) { return TryOpen(std::move(content)); }

Ref<AsyncOperation> Bundle::OpenAsync(std::filesystem::path file) {
  return AsyncOperation::Start([file = std::move(file)] { return Open(file); });
}

// Null has two causes: a name or type that does not fit, which is silent, and a failed build,
// which is logged. The type is checked against the index, so nothing is built for a request that
// does not fit.
Ref<Object> Bundle::Load(std::string_view asset, const TypeInfo& type) {
  const auto entry = entries_.find(asset);
  const TypeInfo* stored = entry == entries_.end() ? nullptr : FindType(entry->second.type);
  if (!stored || !stored->IsA(type)) return nullptr;
  try {
    return Build(entry->first);
  } catch (const std::exception& error) {
    Log::Error("cannot load '{}' from bundle '{}': {}", asset, name(), error.what());
    return nullptr;
  }
}

Ref<AsyncOperation> Bundle::LoadAsync(std::string asset, const TypeInfo& type) {
  // The name moves into the task, but the type is held by reference and must outlive it.
  return AsyncOperation::Start([self = Ref(this), asset = std::move(asset), &type] {
    return self ? self->Load(asset, type) : Ref<Object>();
  });
}

Data Bundle::ReadEntry(const std::string& asset) const {
  return Data::Decode(archive_->Read(kAssetFolder + asset));
}

Ref<Object> Bundle::Build(const std::string& asset) {
  // Refers to the entry itself, so what is stored below is seen by later calls for the same asset.
  Ref<Object>& loaded = entries_.at(asset).loaded;
  if (loaded) return loaded;
  int& depth = Immortal<OpenBundles>().buildDepth;
  try {
    // The count covers nested builds only: 64 may be under way at once, and the 65th throws.
    if (++depth > kMaxReferenceChain) throw Error("too long a chain of references");
    ContentReader reader([this](const std::string& referenced) { return FindReferenced(referenced); });
    // The object is stored from the callback, before ReadAsset returns. A reference that is met
    // after that and leads back to this asset finds it above and does not build it a second time.
    reader.ReadAsset(asset, ReadEntry(asset), [&](Object& created) { loaded = &created; });
  } catch (const std::exception&) {
    // Each level takes back its own count, including the one that went over the limit. What was
    // made so far is destroyed, so that a half-read asset is not handed out later.
    --depth;
    DestroyImmediate(loaded);
    throw;
  }
  --depth;
  return loaded;
}

// This bundle comes first, then open bundles that it names as dependencies, newest first, then the
// built-in one. An open bundle that is not a named dependency is passed over even if it has the
// asset.
Ref<Object> Bundle::FindReferenced(const std::string& asset) {
  if (Contains(asset)) return Build(asset);
  for (Bundle* other : Immortal<OpenBundles>().newestFirst) {
    if (std::ranges::count(dependencies_, other->name()) > 0 && other->Contains(asset))
      return other->Build(asset);
  }
  if (const auto builtIn = Resources::bundle(); builtIn && builtIn->Contains(asset))
    return builtIn->Build(asset);
  throw Error("there is no asset '{}'; is its bundle loaded?", asset);
}

std::vector<std::string> Bundle::assetNames() const {
  std::vector<std::string> names;
  for (const auto& [asset, entry] : entries_) {
    if (entry.type != kSceneType) names.push_back(asset);
  }
  return names;
}

std::vector<std::string> Bundle::scenes() const {
  std::vector<std::string> names;
  for (const auto& [asset, entry] : entries_) {
    // Scene night in bundle forest is listed as forest/night, a form that FindScene takes apart
    // again.
    if (entry.type == kSceneType) names.push_back(name() + "/" + asset);
  }
  return names;
}

void Bundle::Unload(bool destroyLoadedObjects) {
  std::erase(Immortal<OpenBundles>().newestFirst, this);
  // With no entries left, Load returns null before it would reach the archive, which is closed
  // below. Objects are destroyed only on request; otherwise just the references held here go.
  for (const auto& entry : std::exchange(entries_, {})) {
    if (destroyLoadedObjects) DestroyImmediate(entry.second.loaded);
  }
  archive_.reset();
  Retire();
}

std::pair<Ref<Bundle>, std::string> Bundle::FindScene(std::string_view path) {
  for (Bundle* bundle : Immortal<OpenBundles>().newestFirst) {
    const bool namesBundle = path.starts_with(bundle->name() + "/");
    // For bundle forest, the path forest/night is looked up as night; any other path is looked up
    // whole. A bare scene name thus finds the newest bundle that has it.
    const auto entry = bundle->entries_.find(namesBundle ? path.substr(bundle->name().size() + 1) : path);
    if (entry != bundle->entries_.end() && entry->second.type == kSceneType) return {bundle, entry->first};
  }
  return {};
}

// Keeps nothing, unlike Build: each call decodes the scene and reads it anew, while the assets it
// refers to come from FindReferenced and are shared. Errors go to the caller and are not logged
// here.
std::vector<Ref<SceneObject>> Bundle::BuildScene(const std::string& scene) {
  return ContentReader([this](const std::string& referenced) { return FindReferenced(referenced); })
      .ReadScene(ReadEntry(scene));
}

void TextAsset::Describe(TypeBuilder<TextAsset, Asset>& type) {
  type.Field("bytes", &TextAsset::bytes, kAuthored | kScript | kReadOnly).Property("text", &TextAsset::text);
}

}  // namespace wolf
