#include "core/util/qr_code_tool.h"

#include "engine/base/files.h"
#include "engine/codec/qr.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<QRCodeTool> kTypes;

constexpr Color32 kDark{0, 0, 0, 255};
constexpr Color32 kLight{255, 255, 255, 255};
constexpr int kQuietZone = 4;    // Modules of white around a plain code.
constexpr int kSizedMargin = 1;  // Modules of white around a sized code.

// The modules of a code, `factor` pixels each, centred with a margin of `margin` modules in width x
// height pixels. Row 0 is the top.
struct ScaledCode {
  ScaledCode(const codec::QrModules& code, int width, int height, int factor, int margin)
      : width(width), height(height), factor(factor), modules(&code) {
    const int side = (code.size + 2 * margin) * factor;
    left = (width - side) / 2 + margin * factor;
    top = (height - side) / 2 + margin * factor;
  }
  // Enlarged by the largest whole factor that fills width x height, which grow to hold at least the
  // code and its margin, as QR writers do.
  static ScaledCode Filling(const codec::QrModules& code, int width, int height, int margin) {
    const int side = code.size + 2 * margin;
    width = std::max(width, side);
    height = std::max(height, side);
    return ScaledCode(code, width, height, std::min(width / side, height / side), margin);
  }
  bool Dark(int column, int row) const {
    if (column < left || row < top) return false;
    const int moduleColumn = (column - left) / factor, moduleRow = (row - top) / factor;
    return moduleColumn < modules->size && moduleRow < modules->size &&
           modules->Dark(moduleColumn, moduleRow);
  }

  int width, height, factor, left = 0, top = 0;
  const codec::QrModules* modules;
};

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
    throw Error("a QR image of {} x {} pixels cannot be made", width, height);
}

}  // namespace

void QRCodeTool::Describe(TypeBuilder<QRCodeTool, Component>& type) {
  type.Function("CreateQRCode", Pick<const std::string&>(&CreateQRCode))
      .Function("CreateQRCode", Pick<const std::string&, int, int>(&CreateQRCode))
      .Function("CreateTex", &CreateTex)
      .Function("SaveToPath", &SaveToPath);
}

Bitmap QRCodeTool::Encode(const std::string& textForEncoding, int width, int height) {
  CheckSize(width, height);
  const codec::QrModules code = codec::EncodeQr(textForEncoding, codec::QrEcc::kLow);
  const int side = code.size + 2 * kQuietZone;
  // The code with its quiet zone stays inside the central 25/32, which the plain CreateQRCode keeps.
  const int factor = std::min(width * 25 / 32, height * 25 / 32) / side;
  if (factor < 1) throw Error("the QR code of this text needs more than {} x {} pixels", width, height);
  const ScaledCode scaled(code, width, height, factor, kQuietZone);
  Bitmap pixels(width, height, kLight);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Bitmap rows count from the bottom; the code's first row is at the top.
      if (scaled.Dark(column, row)) pixels.Set(column, height - 1 - row, kDark);
    }
  }
  return pixels;
}

Ref<Texture> QRCodeTool::CreateQRCode(const std::string& text) {
  tex_Encoded = Make<Texture>(kEncodedSide, kEncodedSide);
  if (!text.empty()) tex_Encoded->EditBitmap() = Encode(text, kEncodedSide, kEncodedSide);
  tex_Result = Make<Texture>(kResultSide, kResultSide);
  Bitmap& result = tex_Result->EditBitmap();
  for (int y = 0; y < kResultSide; ++y) {
    for (int x = 0; x < kResultSide; ++x) result.Set(x, y, tex_Encoded->bitmap().Get(kCrop + x, kCrop + y));
  }
  return tex_Result;
}

Ref<Texture> QRCodeTool::CreateQRCode(const std::string& text, int width, int height) {
  CheckSize(width, height);
  const codec::QrModules code = codec::EncodeQr(text, codec::QrEcc::kMedium);
  // Pixel (x, y) shows the module at column y, row x: the code lies transposed, as it always has. So
  // the code is laid out with the axes swapped, the image's height along its columns: each offset then
  // stays on its own axis.
  const auto transposed = ScaledCode::Filling(code, height, width, kSizedMargin);
  const int imageWidth = transposed.height, imageHeight = transposed.width;
  CheckSize(imageWidth, imageHeight);
  auto texture = Make<Texture>(imageWidth, imageHeight);
  Bitmap& pixels = texture->EditBitmap();
  for (int y = 0; y < imageHeight; ++y) {
    for (int x = 0; x < imageWidth; ++x) pixels.Set(x, y, transposed.Dark(y, x) ? kDark : kLight);
  }
  return texture;
}

Ref<Texture> QRCodeTool::CreateTex(const std::string& qr, const Texture& org, int x, int y, int w, int h) {
  CheckSize(w, h);
  auto texture = Make<Texture>(org.bitmap());
  Bitmap& pixels = texture->EditBitmap();
  const codec::QrModules code = codec::EncodeQr(qr, codec::QrEcc::kMedium);
  const auto scaled = ScaledCode::Filling(code, w, h, kSizedMargin);
  for (int i = 0; i < h && i < scaled.height; ++i) {
    for (int j = 0; j < w && j < scaled.width; ++j) {
      if (pixels.Contains(x + j, y + i)) pixels.Set(x + j, y + i, scaled.Dark(j, i) ? kDark : kLight);
    }
  }
  return texture;
}

void QRCodeTool::SaveToPath(const Texture& tex, const std::string& path) {
  WriteFileAtomically(path, tex.bitmap().EncodePng());
}

}  // namespace wolf
