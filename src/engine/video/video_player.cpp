/*
 * Plays a film by driving a decoder from the component's frame updates. The calls that scripts
 * make mostly set flags or the state, and Update does the work: it notices a changed source, loads
 * it, or moves the clock on. Each new picture goes from the decoder into one texture, which is
 * then put on the targets. Outside Load, a decoder exists just when the state is not kNotReady,
 * and the methods that use it without a check rely on that.
 */
#include "engine/video/video_player.h"

#include <cmath>
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "engine/video/video_codec.h"

namespace wolf {
namespace {

const RegisterTypes<VideoClip, VideoState, VideoPlayer> kTypes{TypeGroup::kEngine};

// A handler may replace itself, or the player's other handler, while it runs: it runs as a copy.
void Raise(const std::function<void()>& handler) {
  if (const std::function<void()> running = handler) running();
}

}  // namespace

void VideoClip::Describe(TypeBuilder<VideoClip, Asset>& type) {
  type.Field("data", &VideoClip::data, kAuthored | kScript | kReadOnly);
}

void Describe(EnumBuilder<VideoState>& type) {
  type.Script()
      .Value("NotReady", VideoState::kNotReady)
      .Value("Ready", VideoState::kReady)
      .Value("Playing", VideoState::kPlaying)
      .Value("Paused", VideoState::kPaused)
      .Value("Ended", VideoState::kEnded);
}

void VideoPlayer::Describe(TypeBuilder<VideoPlayer, Component>& type) {
  type.Field("clip", &VideoPlayer::clip, kAuthored | kScript)
      .Field("url", &VideoPlayer::url, kAuthored | kScript)
      .Field("targetRawImage", &VideoPlayer::targetRawImage, kAuthored | kScript)
      .Field("targetRenderer", &VideoPlayer::targetRenderer, kAuthored | kScript)
      .Field("playOnAwake", &VideoPlayer::playOnAwake, kAuthored | kScript)
      .Field("isLooping", &VideoPlayer::isLooping, kAuthored | kScript)
      .Field("onReady", &VideoPlayer::onReady, kScript)
      .Field("onEnd", &VideoPlayer::onEnd, kScript)
      .Property("state", &VideoPlayer::state)
      .Property("isPlaying", &VideoPlayer::isPlaying)
      .Property("time", &VideoPlayer::time)
      .Property("frame", &VideoPlayer::frame)
      .Property("width", &VideoPlayer::width)
      .Property("height", &VideoPlayer::height)
      .Property("frameRate", &VideoPlayer::frameRate)
      .Property("texture", &VideoPlayer::texture)
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

int VideoPlayer::frame() const { return decoder_ ? decoder_->frame() : -1; }
int VideoPlayer::width() const { return decoder_ ? decoder_->width() : 0; }
int VideoPlayer::height() const { return decoder_ ? decoder_->height() : 0; }
double VideoPlayer::frameRate() const { return decoder_ ? decoder_->frameRate() : 0; }

void VideoPlayer::Prepare() {
  // Raises a flag that the next Update turns into a Load, so repeated calls before then cost one
  // read.
  if (state_ == VideoState::kNotReady) preparing_ = true;
}

void VideoPlayer::Play() {
  switch (state_) {
    case VideoState::kNotReady:
      Prepare();
      // Kept until Load succeeds. With no source set it stays raised, and the film starts once a
      // clip or url is given.
      playWhenReady_ = true;
      return;
    case VideoState::kEnded:
      // Rewinds and zeroes the clock; with the old time_ the next Advance would end the film again
      // at once.
      Stop();
      break;
    default:
      break;
  }
  state_ = VideoState::kPlaying;
}

void VideoPlayer::Pause() {
  if (state_ == VideoState::kPlaying) state_ = VideoState::kPaused;
  // Withdraws a Play that still waits for the film. The film is read all the same and then stands
  // at kReady.
  playWhenReady_ = false;
}

void VideoPlayer::Stop() {
  playWhenReady_ = false;
  if (state_ == VideoState::kNotReady) return;
  // Rewinding is skipped when the first picture is already up. A film of one picture ends with
  // frame() still 0, so atEnd_ is asked too.
  if (decoder_->frame() != 0 || atEnd_) {
    decoder_->Rewind();
    atEnd_ = false;
    Show();
  }
  // Reset even without a rewind: at 25 frames per second, time_ may be 0.03 while picture 0 is
  // shown.
  time_ = 0;
  state_ = VideoState::kReady;
}

void VideoPlayer::OnEnable() {
  if (clip || !url.empty()) Prepare();
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  // A new clip or file starts over.
  if (clip.get() != loadedClip_ || url != loadedUrl_) {
    // Taken before Unload, which sets the state to kNotReady. Prepare must follow Unload, as it
    // acts in that state alone.
    const bool play = playWhenReady_ || state_ == VideoState::kPlaying;
    Unload();
    if (clip || !url.empty()) Prepare();
    playWhenReady_ = play;
  }
  if (preparing_) {
    preparing_ = false;
    Load();
    // The frame that loads adds no time, so the film starts from 0.
    return;
  }
  if (state_ == VideoState::kPlaying) Advance(Time::unscaledDeltaTime());
}

void VideoPlayer::Load() {
  if (!clip && url.empty()) return;
  // Tried once per source: a film that fails is tried again only when asked to play.
  loadedClip_ = clip.get();
  loadedUrl_ = url;
  try {
    Bytes film;
    if (clip) {
      film = clip->data;
    } else {
      const std::filesystem::path path(url);
      film = ReadFile(path.is_absolute() ? path : std::filesystem::path(Application::dataFolder()) / path);
    }
    decoder_ = std::make_unique<VideoDecoder>(std::move(film));
  } catch (const std::exception& error) {
    decoder_.reset();
    playWhenReady_ = false;
    Log::Error("the video player on '{}' cannot play {}: {}", object().path(),
               clip ? "the clip '" + clip->name() + "'" : "'" + url + "'", error.what());
    return;
  }
  atEnd_ = false;
  time_ = 0;
  // Made once and kept for later films, so holders of the pointer go on working; Read gives the
  // bitmap the new film's size.
  if (!texture_) texture_ = Make<Texture>(decoder_->width(), decoder_->height());
  Show();
  state_ = VideoState::kReady;
  // The state is settled before `onReady`, so a handler sees kPlaying or kReady and its own Pause
  // or Stop holds.
  if (std::exchange(playWhenReady_, false)) state_ = VideoState::kPlaying;
  Raise(onReady);
}

void VideoPlayer::Unload() {
  decoder_.reset();
  loadedClip_ = nullptr;
  loadedUrl_.clear();
  state_ = VideoState::kNotReady;
  time_ = 0;
}

void VideoPlayer::Advance(double seconds) {
  time_ += std::max(0.0, seconds);
  const double rate = decoder_->frameRate();
  // The small addition keeps a product that rounds to just under a whole number from showing the
  // picture before. At 25 frames per second, 0.12 seconds is picture 3.
  const auto due = static_cast<int>(std::floor(time_ * rate + 1e-9));  // The picture that time_ falls in.
  const int shown = decoder_->frame();
  // Pictures passed over by a long frame are still decoded, as each builds on the one before.
  while (!atEnd_ && decoder_->frame() < due) {
    if (!decoder_->Next()) atEnd_ = true;
  }
  if (decoder_->frame() != shown) Show();
  if (!atEnd_ || due <= decoder_->frame()) return;
  // The last picture has had its time.
  if (isLooping) {
    // The last picture counts for its full time: index 24 at 25 per second makes 1 second. A time_
    // of 1.05 then goes on from 0.05, so loops do not drift. A step longer than several loops
    // still raises `onEnd` once.
    const double length = (decoder_->frame() + 1) / rate;
    decoder_->Rewind();
    atEnd_ = false;
    time_ = std::fmod(time_, length);
    Show();
  } else {
    state_ = VideoState::kEnded;
  }
  Raise(onEnd);
}

void VideoPlayer::Show() {
  // Runs for each new picture, so a target assigned during play gets the texture with the next
  // one. The comparisons leave a target alone that has it already.
  decoder_->Read(texture_->EditBitmap());
  if (targetRawImage && targetRawImage->texture() != texture_.get())
    targetRawImage->SetTexture(texture_.get());
  if (targetRenderer) {
    Material* material = targetRenderer->material();
    if (material && material->mainTexture() != texture_.get()) material->SetMainTexture(texture_.get());
  }
}

}  // namespace wolf
