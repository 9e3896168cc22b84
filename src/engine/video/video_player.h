#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/bytes.h"
#include "engine/image/texture.h"
#include "engine/scene/component.h"

namespace wolf {

class RawImage;
class Renderer;
class VideoDecoder;

// An Ogg Theora film, kept encoded; players decode it as they play. Only its picture is played.
class VideoClip : public Asset {
 public:
  static void Describe(TypeBuilder<VideoClip, Asset>& type);
  Bytes data;  // The Ogg file.
};

enum class VideoState { kNotReady, kReady, kPlaying, kPaused, kEnded };
void Describe(EnumBuilder<VideoState>& type);

// Plays a clip, or a file, into a texture that it shows on a raw image, a renderer's material, or
// both. An enabled player with something to play gets ready in the next frame: it reads the film,
// shows its first picture and calls `onReady`. A film that cannot be read is a logged error, and the
// player stays not ready. Time runs on the unscaled clock, so a paused game does not hold a film.
class VideoPlayer : public Component {
 public:
  static void Describe(TypeBuilder<VideoPlayer, Component>& type);
  VideoPlayer();
  ~VideoPlayer() override;

  Ref<VideoClip> clip;
  std::string url;  // A file to play when there is no clip; relative paths start in the data folder.
  Ref<RawImage> targetRawImage;
  Ref<Renderer> targetRenderer;   // Its own material's main texture.
  bool playOnAwake = false;       // Plays each time it is enabled.
  bool isLooping = false;         // Starts again at the end, after `onEnd`.
  std::function<void()> onReady;  // Once the film is read.
  std::function<void()> onEnd;    // Each time the last picture has had its time.

  VideoState state() const { return state_; }
  bool isPlaying() const { return state_ == VideoState::kPlaying; }
  double time() const { return time_; }  // Seconds from the first picture.
  int frame() const;                     // The picture shown; -1 before the film is read.
  int width() const;                     // Of the picture; 0 before the film is read.
  int height() const;
  double frameRate() const;
  Texture* texture() const { return texture_.get(); }

  // Reads the film in the next frame, unless it is read already.
  void Prepare();
  // Plays on from where it stands, from the start after the end; before the film is read, as soon
  // as it is.
  void Play();
  void Pause();
  // Back to the first picture, ready to play.
  void Stop();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Load();
  void Unload();
  void Advance(double seconds);
  void Show();

  std::unique_ptr<VideoDecoder> decoder_;
  Ref<Texture> texture_;
  VideoState state_ = VideoState::kNotReady;
  double time_ = 0;
  bool preparing_ = false;
  bool playWhenReady_ = false;
  bool atEnd_ = false;  // The decoder has no picture after the one shown.
  // What the film was read from, so that a change of either starts over.
  const VideoClip* loadedClip_ = nullptr;
  std::string loadedUrl_;
};

}  // namespace wolf
