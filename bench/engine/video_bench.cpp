#include <cmath>

#include "engine/video/video_codec.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

constexpr int kFrames = 24;

// A second of a full-screen film whose every pixel changes each frame, as a cut-scene's would.
Bytes FullScreenFilm() {
  return EncodeVideo({.width = 540, .height = 960, .framesPerSecond = 24, .frames = kFrames, .quality = 48},
                     [](int frame, Bitmap& picture) {
                       for (int y = 0; y < picture.height(); ++y) {
                         for (int x = 0; x < picture.width(); ++x) {
                           const float wave = std::sin(static_cast<float>(x + frame * 9) * 0.02f) *
                                              std::cos(static_cast<float>(y - frame * 5) * 0.015f);
                           picture.Set(x, y,
                                       {static_cast<std::uint8_t>(120 + 100 * wave),
                                        static_cast<std::uint8_t>((y / 4 + frame * 3) % 256),
                                        static_cast<std::uint8_t>((x / 3) % 256), 255});
                         }
                       }
                     });
}

void MeasureDecoding() {
  const Bytes film = FullScreenFilm();
  Report("video.film_540x960_bytes_per_frame", static_cast<double>(film.size()) / kFrames, "bytes");
  VideoDecoder decoder(film);
  Bitmap picture;
  // Each batch plays the whole film, so every batch meets the same mix of whole and partial pictures.
  const auto play = [&](bool convert) {
    decoder.Rewind();
    if (convert) decoder.Read(picture);
    while (decoder.Next()) {
      if (convert) decoder.Read(picture);
    }
  };
  const double decoded = Measure([&] { play(false); }) / kFrames;
  const double shown = Measure([&] { play(true); }) / kFrames;
  Report("video.decode_540x960_frame", decoded * 1e3, "ms");
  Report("video.decode_and_convert_540x960_frame", shown * 1e3, "ms");
}

const Group kDecoding{"video", &MeasureDecoding};

}  // namespace
}  // namespace wolf::bench
