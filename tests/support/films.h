#pragma once

#include "engine/video/video_player.h"

namespace wolf::test {

// A film whose frame i has the colour FilmTop(i) over its upper half and FilmBottom() below.
struct Film {
  int width = 36, height = 20;  // Not a multiple of 16, so the picture lies inside a larger frame.
  int frames = 12;
  int framesPerSecond = 24;
};
Bytes EncodeFilm(const Film& film);
Ref<VideoClip> MakeFilm(const Film& film = {});

Color32 FilmTop(int frame);
inline constexpr Color32 kFilmBottom{40, 90, 200, 255};

// True when each channel is within what the encoding loses.
bool LooksLike(Color32 seen, Color32 expected);

}  // namespace wolf::test
