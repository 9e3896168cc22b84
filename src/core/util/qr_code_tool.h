#pragma once

#include <string>

#include "engine/image/texture.h"
#include "engine/scene/component.h"

namespace wolf {

// QR code images for scripts: a plain code, a code of a requested size, and a code stamped onto a copy
// of a background image. Codes are of error-correction level M unless said otherwise, text as UTF-8.
class QRCodeTool : public Component {
 public:
  static void Describe(TypeBuilder<QRCodeTool, Component>& type);
  static constexpr int kEncodedSide = 256;
  static constexpr int kResultSide = 200;
  static constexpr int kCrop = 28;  // Where the result starts in the encoding, on both axes.

  // The central 200 x 200 pixels of a 256 x 256 encoding (kept as tex_Encoded and tex_Result). An empty
  // text gives an image without a code.
  static Ref<Texture> CreateQRCode(const std::string& text);
  // The code with a margin of one module, scaled by a whole factor to fill width x height (never
  // smaller than code and margin), transposed onto the pixels as the original drawing did.
  static Ref<Texture> CreateQRCode(const std::string& text, int width, int height);
  // A copy of `org` with the code of `qr`, scaled as above to w x h, drawn at (x, y) from its bottom-left
  // corner, module row i on pixel row y + i. What falls outside the image is left out.
  static Ref<Texture> CreateTex(const std::string& qr, const Texture& org, int x, int y, int w, int h);
  // Writes the texture as PNG, replacing the file.
  static void SaveToPath(const Texture& tex, const std::string& path);
  // width x height pixels, white, holding the code of level L with its quiet zone of 4 modules, centred
  // and scaled by the largest whole factor that fits into the central 25/32 of each side. Throws when
  // the code does not fit.
  static Bitmap Encode(const std::string& textForEncoding, int width, int height);

  static inline Ref<Texture> tex_Encoded, tex_Result;
};

}  // namespace wolf
