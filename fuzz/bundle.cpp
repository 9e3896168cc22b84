// Bundle files as the game opens them: the checksum, the zip, the index, every asset and every scene.
// The first byte chooses whether the rest is taken as it is or given the checksum that it lacks (bit 0
// clear), so that mutations get past the checksum into the archive, and whether it is opened from
// memory or from a file (bit 1).
#include <fmt/core.h>
#include <zlib.h>

#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "engine/scene/scene_object.h"
#include "support/harness.h"

namespace {

using namespace wolf;

std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds;
  for (const auto& file : fuzz::PackedBundles(64 << 10)) {
    Bytes seed{1};  // Taken as it is.
    const Bytes content = ReadFile(file);
    seed.insert(seed.end(), content.begin(), content.end());
    seeds.push_back(seed);
    seed[0] = 0;  // The same without its checksum.
    seed.resize(seed.size() - 8);
    seeds.push_back(seed);
  }
  return seeds;
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::OpenEngine();
  Bytes content(data + 1, data + size);
  if ((data[0] & 1) == 0) {
    const std::string checksum = fmt::format("{:08x}", crc32_z(0, content.data(), content.size()));
    content.insert(content.end(), checksum.begin(), checksum.end());
  }
  Ref<Bundle> bundle;
  if (data[0] & 2) {
    const auto file = fuzz::Scratch() / "fuzzed.ab";
    fuzz::WriteBytes(file, content);
    bundle = Bundle::Open(file);
  } else {
    bundle = Bundle::OpenFromMemory(std::move(content));
  }
  if (!bundle) return 0;
  for (const std::string& asset : bundle->assetNames()) bundle->Load(asset, TypeOf<Object>());
  for (const std::string& scene : bundle->scenes()) {
    try {
      for (const auto& root : bundle->BuildScene(scene.substr(scene.find('/') + 1))) DestroyImmediate(root);
    } catch (const std::exception&) {
    }
  }
  bundle->Unload(true);
  FinishDestruction();
  return 0;
}
