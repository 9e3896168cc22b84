// The values inside bundles: Data::Decode on outside bytes, and the objects that ContentReader builds
// from what decodes, as an asset and as a scene that is then put into the world for a frame. Whatever
// decodes must encode to the very same bytes, since Decode takes only what Encode writes.
#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/resources.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "support/harness.h"

namespace {

using namespace wolf;

std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds;
  for (const auto& file : fuzz::PackedBundles(1 << 20)) {
    const Archive archive(file);
    const Ref<Bundle> bundle = Bundle::Open(file);
    std::vector<std::string> names = bundle->assetNames();
    for (const std::string& scene : bundle->scenes()) names.push_back(scene.substr(scene.find('/') + 1));
    for (const std::string& name : names) {
      Bytes entry = archive.Read("assets/" + name);
      if (entry.size() <= (16 << 10)) seeds.push_back(std::move(entry));
    }
    bundle->Unload(true);
  }
  return seeds;
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OpenEngine();
  Data value;
  try {
    value = Data::Decode(fuzz::View(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  fuzz::Check(value.Encode() == Bytes(data, data + size), "a decoded value encodes otherwise");

  const auto findAsset = [](const std::string& name) { return Resources::Load<Object>(name); };
  Ref<Object> asset;
  try {
    ContentReader(findAsset).ReadAsset("fuzzed", value, [&](Object& created) { asset = &created; });
  } catch (const std::exception&) {
  }
  DestroyImmediate(asset);
  try {
    const auto roots = ContentReader(findAsset).ReadScene(value);
    SceneObject::Publish(roots);
    Frame::Step(1.0f / 60);
    for (const auto& root : roots) DestroyImmediate(root);
  } catch (const std::exception&) {
  }
  FinishDestruction();
  return 0;
}
