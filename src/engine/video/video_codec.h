#pragma once

#include <functional>
#include <memory>

#include "engine/base/bytes.h"
#include "engine/image/bitmap.h"

namespace wolf {

// Reads the first Theora stream of an Ogg file, one frame at a time. Other streams, sound among
// them, are skipped. Anything that is not an intact Theora stream throws Error; a damaged page in
// the middle is dropped by its checksum, and the frames around it still decode.
class VideoDecoder {
 public:
  // Reads the headers and decodes the first frame.
  explicit VideoDecoder(Bytes ogg);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const;  // Of the picture, in pixels.
  int height() const;
  double frameRate() const;  // Frames per second; a stream that gives none counts as 25.
  int frame() const;         // The index of the frame decoded last, from 0.

  // Decodes the next frame; false at the end of the stream.
  bool Next();
  // Converts the frame decoded last into `picture`, which takes the picture's size.
  void Read(Bitmap& picture) const;
  // Back to the first frame.
  void Rewind();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct VideoEncoding {
  int width = 0, height = 0;  // Of the picture: 2 to 4096, even.
  int framesPerSecond = 24;   // 1 to 120.
  int frames = 1;
  int quality = 48;           // 0 to 63.
  int keyframeInterval = 32;  // Frames between whole pictures, 1 to 64.
};

// Encodes the pictures that `draw` paints, frame by frame, into an Ogg Theora file. The same pictures
// give the same bytes. `draw` gets a bitmap of the picture's size, holding the frame before.
Bytes EncodeVideo(const VideoEncoding& encoding, const std::function<void(int frame, Bitmap& picture)>& draw);

}  // namespace wolf
