/*
 * Encodes small films of two flat colours, whose upper half tells the frames apart, and compares
 * decoded pixels with a tolerance.
 */
#include "support/films.h"

#include <cstdlib>

#include "engine/video/video_codec.h"

namespace wolf::test {

Bytes EncodeFilm(const Film& film) {
  return EncodeVideo({.width = film.width,
                      .height = film.height,
                      .framesPerSecond = film.framesPerSecond,
                      .frames = film.frames,
                      .quality = 63},
                     [](int frame, Bitmap& picture) {
                       // Rows count from the bottom: at height 20, rows 10 to 19 are the upper
                       // half.
                       for (int y = 0; y < picture.height(); ++y) {
                         for (int x = 0; x < picture.width(); ++x)
                           picture.Set(x, y, y >= picture.height() / 2 ? FilmTop(frame) : kFilmBottom);
                       }
                     });
}

Ref<VideoClip> MakeFilm(const Film& film) {
  auto clip = Make<VideoClip>();
  clip->data = EncodeFilm(film);
  return clip;
}

// Frame 6 gives red 30 + 222 % 190 = 62 and blue 220 - 138 = 82. For frames from 0 on, red stays
// within 30 to 219 and blue within 51 to 220, so the casts lose nothing.
Color32 FilmTop(int frame) {
  // Neighbouring frames differ by far more than the encoding loses.
  return {static_cast<std::uint8_t>(30 + frame * 37 % 190), 160,
          static_cast<std::uint8_t>(220 - frame * 23 % 170), 255};
}

// Alpha must be exactly 255, whatever `expected` holds.
bool LooksLike(Color32 seen, Color32 expected) {
  constexpr int kLoss = 12;
  return std::abs(seen.r - expected.r) <= kLoss && std::abs(seen.g - expected.g) <= kLoss &&
         std::abs(seen.b - expected.b) <= kLoss && seen.a == 255;
}

}  // namespace wolf::test
