/*
 * Plays clips through OpenAL, or by counting frame time where a voice has no mixer source. Enabled
 * sources stand in one shared list, and the audio phase of each frame walks it in StepAll: Prepare
 * passes field changes and due delays to the voices, the device mixes, then Advance moves the
 * voices on and drops finished one-shots. Play and PlayDelayed use the source's one lasting main
 * voice, while PlayOneShot makes a voice per call. A voice is held while its source or the
 * listener is paused.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AudioSource, AudioListener> kTypes{TypeGroup::kEngine};

// The enabled sources. Nothing here runs a callback, so the list does not change while it is walked.
std::vector<AudioSource*>& Running() { return Immortal<std::vector<AudioSource*>>(); }

void Step() { AudioSource::StepAll(Time::unscaledDeltaTime()); }
const FrameSystem kSystem{Phase::kAudio, &Step};

}  // namespace

// One clip sounding. With a device it is a source of the mixer; without one, or when the mixer has no
// source to spare, it keeps time by itself.
struct AudioSource::Voice {
  Voice() = default;
  // A voice owns its mixer source, so a copy would delete the same source twice.
  Voice(const Voice&) = delete;
  ~Voice() {
    if (source) alDeleteSources(1, &source);
  }

  // Sets the voice's own clock first, so that any early return below leaves a voice that Advance
  // can carry on without the mixer. A null clip or one with no samples leaves it not playing.
  void Start(AudioClip* played, bool looping, double at, float pitch, float gain) {
    clip = played;
    loop = looping;
    cursor = at;
    playing = clip && clip->samples() > 0;
    if (!playing) return;
    const unsigned buffer = clip->buffer();
    // A source kept from an earlier clip has to go, or Advance would ask the mixer about it
    // instead of counting time.
    if (!buffer) return Release();
    // Clears any older error, so that the check below speaks only of alGenSources.
    alGetError();
    if (!source) alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      source = 0;
      return;
    }
    // OpenAL refuses to change the buffer of a source that is playing or paused.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Relative to the listener and at the default position of zero, the sound is not weakened by
    // distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_LOOPING, looping);
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(at));
    alSourcePlay(source);
  }

  // Zeroing the name keeps the destructor from deleting it again and puts the voice back on its
  // own clock.
  void Release() {
    if (source) alDeleteSources(1, &source);
    source = 0;
  }

  void Stop() {
    if (source) alSourceStop(source);
    playing = false;
    cursor = 0;
  }

  // Asks the mixer for the real state, so repeated calls do no harm: alSourcePlay would restart a
  // source that is already playing, and a finished one must not start again. Voices without a
  // source are held by AudioSource::Advance, which skips them.
  void Hold(bool hold) const {
    if (!source || !playing) return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING) alSourcePause(source);
    if (!hold && state == AL_PAUSED) alSourcePlay(source);
  }

  void SetLoop(bool looping) {
    if (looping == loop) return;
    loop = looping;
    if (source) alSourcei(source, AL_LOOPING, looping);
  }

  // Moves a voice that keeps its own time, and notices the end of one that the mixer plays.
  void Advance(float seconds, float pitch) {
    if (!playing) return;
    if (source) {
      ALint state = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED || state == AL_INITIAL) Stop();
      return;
    }
    const double length = clip ? clip->length() : 0;
    cursor += static_cast<double>(seconds) * pitch;
    if (cursor < length) return;
    if (loop && length > 0) {
      // Keeps the overshoot, so a loop does not drift: in a clip of 2 s, a cursor of 1.9 moved by
      // 0.1 s at pitch 2 reaches 2.1 and goes on from 0.1.
      cursor = std::fmod(cursor, length);
    } else {
      Stop();
    }
  }

  double Time() const {
    // While the mixer plays, `cursor` still has the position last set, so the mixer is asked.
    if (!source || !playing) return cursor;
    float seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }

  void SetTime(double seconds) {
    // Kept for a stopped voice too, because Play starts from it.
    cursor = seconds;
    if (source && playing) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(seconds));
  }

  Ref<AudioClip> clip;
  unsigned source = 0;
  double cursor = 0;  // Seconds into the clip.
  // The volume given to PlayOneShot, kept so that ApplyGain can work out the gain anew.
  float gainScale = 1;
  bool loop = false;
  bool playing = false;
};

// `clip`, `volume` and `pitch` go through their setters, which stop the source or limit the value.
// `loop` and `mute` are written directly, and Prepare picks them up in the next frame.
void AudioSource::Describe(TypeBuilder<AudioSource, Component>& type) {
  constexpr unsigned kBoth = kAuthored | kScript;
  type.Property(
          "clip", [](const AudioSource& self) { return self.clip; }, &AudioSource::SetClip, kBoth)
      .Field("loop", &AudioSource::loop, kBoth)
      .Field("mute", &AudioSource::mute, kBoth)
      .Field("playOnAwake", &AudioSource::playOnAwake, kBoth)
      .Field("spatialBlend", &AudioSource::spatialBlend, kBoth)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, kBoth)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch, kBoth)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Property("time", &AudioSource::time, &AudioSource::SetTime)
      .Property("timeSamples", &AudioSource::timeSamples, &AudioSource::SetTimeSamples)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("PlayOneShot", [](AudioSource& self, AudioClip* clip,
                                std::optional<float> scale) { self.PlayOneShot(clip, scale.value_or(1)); })
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

// The main voice exists from here on, so the methods use it without a null check.
AudioSource::AudioSource() : main_(std::make_unique<Voice>()) {}
// Lists hold no pointer to what is gone, however it went.
AudioSource::~AudioSource() { std::erase(Running(), this); }

void AudioSource::SetVolume(float volume) {
  // std::clamp lets NaN through, hence the separate test.
  volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1 : std::clamp(pitch, 0.01f, 10.0f);
  if (main_->source) alSourcef(main_->source, AL_PITCH, pitch_);
  for (const auto& voice : oneShots_) {
    if (voice->source) alSourcef(voice->source, AL_PITCH, pitch_);
  }
}

void AudioSource::SetClip(AudioClip* newClip) {
  // Setting the same clip again does not interrupt it.
  if (newClip == clip.get()) return;
  Stop();
  clip = newClip;
}

// Records the mute state it applied, which Prepare compares with the field. With a volume of 0.5,
// a one-shot of scale 0.8 gets a gain of 0.4.
void AudioSource::ApplyGain() {
  appliedMute_ = mute;
  const float gain = mute ? 0 : volume_;
  if (main_->source) alSourcef(main_->source, AL_GAIN, gain);
  for (const auto& voice : oneShots_) {
    if (voice->source) alSourcef(voice->source, AL_GAIN, gain * voice->gainScale);
  }
}

bool AudioSource::isHeld() const { return paused_ || AudioListener::pause(); }

// Clears the delay and the pause even when the component is inactive. Hold comes after Start, so a
// voice begun while the listener is paused waits at its starting point.
void AudioSource::StartMain(double at) {
  delayed_ = false;
  paused_ = false;
  if (!isActiveAndEnabled()) return;
  main_->Start(clip, loop, at, pitch_, mute ? 0 : volume_);
  main_->Hold(isHeld());
}

// A playing, paused or delayed source starts over. Otherwise the cursor counts: it is 0 after a
// stop or a natural end, or what SetTime left there.
void AudioSource::Play() {
  const bool restart = main_->playing || delayed_;
  StartMain(restart ? 0 : std::clamp<double>(main_->cursor, 0, clip ? clip->length() : 0));
}

void AudioSource::PlayDelayed(float seconds) {
  // The negated test sends NaN to Play as well.
  if (!(seconds > 0)) return Play();
  main_->Stop();
  paused_ = false;
  // Prepare counts delays only for enabled sources, so an inactive one must not look delayed.
  delayed_ = isActiveAndEnabled();
  delay_ = seconds;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  auto voice = std::make_unique<Voice>();
  // The scale has no upper limit: 1.5 at a volume of 0.5 gives a gain of 0.75.
  voice->gainScale = std::isnan(volumeScale) ? 0 : std::max(volumeScale, 0.0f);
  voice->Start(oneShot, false, 0, pitch_, (mute ? 0 : volume_) * voice->gainScale);
  voice->Hold(isHeld());
  if (voice->playing) oneShots_.push_back(std::move(voice));
}

void AudioSource::Stop() {
  main_->Stop();
  // Destroying the voices deletes their mixer sources, while the main voice keeps its own for the
  // next start.
  oneShots_.clear();
  delayed_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  main_->Hold(true);
  for (const auto& voice : oneShots_) voice->Hold(true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Asks isHeld again, because the listener's pause may still hold the voices.
  main_->Hold(isHeld());
  for (const auto& voice : oneShots_) voice->Hold(isHeld());
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  return delayed_ || main_->playing || !oneShots_.empty();
}

float AudioSource::time() const { return static_cast<float>(main_->Time()); }

// NaN, or having no clip with a length, rewinds to 0, and negative times become 0. In a clip of 3
// s, 7.5 becomes 1.5 with `loop` set; without it the main voice stops and one-shots play on.
void AudioSource::SetTime(float seconds) {
  const double length = clip ? clip->length() : 0;
  if (std::isnan(seconds) || length <= 0) return main_->SetTime(0);
  if (seconds < length) return main_->SetTime(std::max<double>(seconds, 0));
  // Past the end: a loop goes round, anything else has finished.
  if (loop) return main_->SetTime(std::fmod(seconds, length));
  main_->Stop();
}

int AudioSource::timeSamples() const {
  return clip ? static_cast<int>(main_->Time() * clip->frequency()) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
  // Divides as double, since a float cannot hold every large sample count exactly.
  if (clip) SetTime(static_cast<float>(static_cast<double>(samples) / clip->frequency()));
}

void AudioSource::OnEnable() {
  Running().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Mixer sources are limited in number, so a disabled component gives its own back; the next
  // start makes another.
  main_->Release();
  std::erase(Running(), this);
}

void AudioSource::OnDestroy() { std::erase(Running(), this); }

void AudioSource::Advance(float seconds) {
  const bool held = isHeld();
  if (!held) main_->Advance(seconds, pitch_);
  for (auto& voice : oneShots_) {
    if (!held) voice->Advance(seconds, pitch_);
  }
  // Done after the walk, because erasing inside it would invalidate the loop's iterators.
  std::erase_if(oneShots_, [](const auto& voice) { return !voice->playing; });
}

// Carries changes of the plain fields to the mixer, and starts a delayed play that is due.
void AudioSource::Prepare(float seconds) {
  if (mute != appliedMute_) ApplyGain();
  // Catches a `clip` written directly, past SetClip. Only the main voice stops here.
  if (main_->playing && main_->clip != clip) main_->Stop();
  main_->SetLoop(loop);
  if (!delayed_ || paused_ || AudioListener::pause()) return;
  // Reached only while nothing is paused, so a pause stretches the delay. A delay of 0.05 s with
  // frames of 0.02 s runs out in the third frame.
  delay_ -= seconds;
  if (delay_ <= 0) StartMain(0);
}

// Prepare must come before Mix for its changes to be heard in this frame, and Advance after it to
// notice what ended during the mix.
void AudioSource::StepAll(float seconds) {
  for (AudioSource* source : Running()) source->Prepare(seconds);
  AudioDevice::Mix(seconds);
  const float heard = AudioListener::pause() ? 0 : seconds;
  for (AudioSource* source : Running()) source->Advance(heard);
}

// The volume is one gain on the OpenAL listener, but a pause has to reach each voice.
void AudioSource::ApplyListener() {
  if (AudioDevice::mode() != AudioDevice::Mode::kClosed && AudioDevice::hasOutput())
    alListenerf(AL_GAIN, AudioListener::volume());
  for (AudioSource* source : Running()) {
    source->main_->Hold(source->isHeld());
    for (const auto& voice : source->oneShots_) voice->Hold(source->isHeld());
  }
}

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
  type.StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause)
      .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume);
}

void AudioListener::SetPause(bool pause) {
  // Must be set before ApplyListener, which reads it through isHeld.
  pause_ = pause;
  AudioSource::ApplyListener();
}

void AudioListener::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
  AudioSource::ApplyListener();
}

}  // namespace wolf
