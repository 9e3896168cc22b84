// The update manifest as an update brings it: its value, read as an AppConfig, compared both ways
// with the shipped manifest, and its version weighed against the application's.
#include "core/startup/app_config.h"
#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/assets/content_reader.h"
#include "engine/assets/resources.h"
#include "support/harness.h"

namespace {

using namespace wolf;

// Finds the manifest's bundle by file name among the packed ones; Fail must not return, as no path
// is left after it.
std::filesystem::path ShippedManifest() {
  for (const auto& file : fuzz::PackedBundles(1 << 20)) {
    if (file.filename() == AppConfig::BundleFileName()) return file;
  }
  fuzz::Fail("the packed data has no manifest");
}

std::vector<Bytes> MakeSeeds() {
  // The seed is the entry's encoded value, the form that Decode takes, not the whole bundle.
  return {Archive(ShippedManifest()).Read("assets/" + std::string(AppConfig::configAssetName))};
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

const AppConfig& Shipped() {
  // Loaded on the first call and kept, so every later input is compared with the same object. The
  // engine must be open before that call.
  static const Ref<AppConfig> shipped = [] {
    const Ref<Bundle> bundle = Bundle::Open(ShippedManifest());
    return bundle->Load<AppConfig>(AppConfig::configAssetName);
  }();
  return *shipped;
}

void CheckComparison(const AppConfigCompareResult& result) {
  fuzz::Check(result.files.size() == result.sizes.size(), "a comparison lists files and sizes unevenly");
  // Summed in 64 bits, so that many large int sizes cannot overflow the check itself.
  std::int64_t total = 0;
  for (const int size : result.sizes) total += size;
  fuzz::Check(total == result.total, "a comparison's total is not the sum of its sizes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OpenEngine();
  const AppConfig& shipped = Shipped();
  Data value;
  try {
    value = Data::Decode(fuzz::View(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!value.isTable()) return 0;
  // Overwrites whatever type the input names, so that the reader builds an AppConfig and the
  // static_cast below holds. Set needs the table that the line above ensures.
  value.Set("$type", "AppConfig");
  Ref<Object> loaded;
  try {
    ContentReader([](const std::string& name) {
      return Resources::Load<Object>(name);
    }).ReadAsset("appconfig", value, [&](Object& created) { loaded = &created; });
  } catch (const std::exception&) {
    // The callback may have stored the object before the reading threw, so a partly read one is
    // destroyed here too.
    DestroyImmediate(loaded);
    FinishDestruction();
    return 0;
  }
  const auto& manifest = static_cast<const AppConfig&>(*loaded);
  CheckComparison(manifest.Compare(shipped));
  CheckComparison(shipped.Compare(manifest));
  // Comparing the manifest with itself puts the same fuzzed entries on both sides.
  CheckComparison(manifest.Compare(manifest));
  try {
    IsManifestStale(manifest.version, "1.0.0");
    IsManifestStale("1.0.0", manifest.version);
  } catch (const std::exception&) {
  }
  DestroyImmediate(loaded);
  FinishDestruction();
  return 0;
}
