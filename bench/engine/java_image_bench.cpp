/*
 * Times calls into Java, then the encoding and decoding of one picture as PNG and JPEG. Arguments
 * and encoded input are made before Measure starts, so that a figure covers the call alone. The
 * two groups share nothing, so the image figures do not need a Java VM.
 */
#include "engine/base/log.h"
#include "engine/image/bitmap.h"
#include "engine/java/java.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

// One static call through JNI, each way that a value crosses.
void MeasureJavaCalls() {
  try {
    // A std::exception from here ends this group with a log line and no figures.
    JavaVm::Start("");
  } catch (const std::exception& error) {
    return Log::Info("no Java calls measured: {}", error.what());
  }
  const std::vector<JavaValue> number{-42};
  Report("java.static_call_int",
         Measure([&] { JavaVm::CallStaticInt("java.lang.Math", "abs", number); }) * 1e6, "us");
  const std::vector<JavaValue> text{std::string("7")};
  Report("java.static_call_string_result",
         Measure([&] { JavaVm::CallStaticString("java.lang.String", "valueOf", number); }) * 1e6, "us");
  Report("java.static_call_string_argument",
         Measure([&] { JavaVm::CallStaticInt("java.lang.Integer", "parseInt", text); }) * 1e6, "us");
}

// A 256 x 256 picture with some structure, so that compression has work.
Bitmap Picture() {
  // Blue is the high byte of x * y: at (128, 64) it is 8192 >> 8 = 32. The largest product, 255 *
  // 255, gives 254 and still fits a byte.
  Bitmap picture(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      picture.Set(x, y,
                  {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                   static_cast<std::uint8_t>((x * y) >> 8), 255});
    }
  }
  return picture;
}

void MeasureImages() {
  const Bitmap picture = Picture();
  const Bytes png = picture.EncodePng();
  const Bytes jpeg = picture.EncodeJpeg();
  Report("image.png_encode_256", Measure([&] { picture.EncodePng(); }) * 1e3, "ms");
  Report("image.png_decode_256", Measure([&] { Bitmap::Decode(png); }) * 1e3, "ms");
  Report("image.jpeg_encode_256", Measure([&] { picture.EncodeJpeg(); }) * 1e3, "ms");
  Report("image.jpeg_decode_256", Measure([&] { Bitmap::Decode(jpeg); }) * 1e3, "ms");
}

const Group kJava{"java", &MeasureJavaCalls};
const Group kImages{"image", &MeasureImages};

}  // namespace
}  // namespace wolf::bench
