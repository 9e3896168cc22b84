#pragma once

#include <string>
#include <vector>

#include "engine/base/data.h"
#include "engine/image/bitmap.h"
#include "pack/source.h"

namespace wolf::pack {

// Pictures placed on one texture, rows of pictures from the tallest down, with `padding` empty pixels
// round each. The same pictures in the same order always give the same page.
struct AtlasPage {
  struct Placed {
    std::string name;
    Rect rect;  // In pixels from the bottom-left.
  };
  Bitmap bitmap;
  std::vector<Placed> placed;  // In the order given.
};
AtlasPage PackAtlas(const std::vector<std::pair<std::string, const Bitmap*>>& pictures, int padding);

// A Texture asset of the bitmap.
Data TextureData(const Bitmap& bitmap, bool bilinear = true);
// A Sprite asset of a rectangle of the texture asset `texture`; `alphaTexture` may be empty.
Data SpriteData(const std::string& texture, const std::string& alphaTexture, const Rect& rect, Vector2 pivot,
                Vector4 border = Vector4(0));
// The alpha of `bitmap` as gray, and `bitmap` made opaque: the two halves of a split-alpha atlas.
Bitmap SplitAlpha(Bitmap& bitmap);

}  // namespace wolf::pack
