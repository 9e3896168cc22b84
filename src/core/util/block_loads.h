#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/util/asset_bundle_path_define.h"
#include "core/util/tamrel_alg.h"
#include "engine/assets/bundle.h"
#include "engine/image/texture.h"

namespace wolf {

// Loads that finish before they return, on the calling thread. A missing file gives nothing without a
// message; a file that exists but cannot be read throws.
class BlockLoads {
 public:
  // The asset `assetName` of type T from the bundle file "<hex name of assetName>.ab", searched in
  // loadedPath: the first folder that holds the file, or the last one untested. A bundle that does not
  // open passes to the next folder. The bundle is closed again; the asset stays.
  template <class T>
  static Ref<T> BlockLoadAsset(std::string_view assetName) {
    const std::string file = TamrelALG::EncodeHexString(assetName) + ".ab";
    const auto& folders = AssetBundlePathDefine::loadedPath();
    for (std::size_t i = 0; i < folders.size(); ++i) {
      const std::string path = JoinPath(folders[i], file);
      if (i + 1 < folders.size() && !IsFile(path)) continue;
      if (const Ref<Bundle> bundle = Bundle::Open(path)) return TakeAsset<T>(*bundle, assetName);
    }
    return nullptr;
  }
  // The same from one bundle file; nothing when it is missing or does not open.
  template <class T>
  static Ref<T> BlockLoadAssetWithPath(const std::string& path, std::string_view assetName) {
    if (!IsFile(path)) return nullptr;
    const Ref<Bundle> bundle = Bundle::Open(path);
    return bundle ? TakeAsset<T>(*bundle, assetName) : nullptr;
  }

  // A local file, or a web address (holding "://"). Text is UTF-8; a byte-order mark is dropped, and
  // UTF-16 with one is read too. A failed request logs its error for text and bytes.
  static std::optional<std::string> BlockLoadText(const std::string& path);
  static std::optional<Bytes> BlockLoadBytes(const std::string& path);
  // PNG or JPEG; nothing for a missing file, a failed request or an undecodable image.
  static Ref<Texture> BlockLoadTexture(const std::string& path);

  static bool IsFile(const std::string& path);

 private:
  template <class T>
  static Ref<T> TakeAsset(Bundle& bundle, std::string_view assetName) {
    Ref<T> asset = bundle.Load<T>(assetName);
    bundle.Unload(false);
    return asset;
  }
};

}  // namespace wolf
