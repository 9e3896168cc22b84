/*
 * Holds the samples in pcm_ and hands OpenAL a copy only when buffer() is asked for one. Changes
 * to the samples or format go through Changed, which marks that copy as stale, and the next
 * buffer() call replaces it. Old buffers are retired rather than deleted, since a source may still
 * hold them; AudioDevice::Mix deletes them once OpenAL allows it.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {
const RegisterTypes<AudioClip> kTypes{TypeGroup::kEngine};
}

void AudioClip::Describe(TypeBuilder<AudioClip, Asset>& type) {
  constexpr unsigned kFixed = kAuthored | kScript | kReadOnly;
  type.Constructor([](int frames, int channels, int frequency) {
        return Make<AudioClip>(frames, channels, frequency);
      })
      .Property(
          "channels", &AudioClip::channels,
          [](AudioClip& self, int channels) { self.SetFormat(channels, self.frequency_); }, kFixed)
      .Property(
          "frequency", &AudioClip::frequency,
          [](AudioClip& self, int frequency) { self.SetFormat(self.channels_, frequency); }, kFixed)
      .Property(
          "data", &AudioClip::Encode, [](AudioClip& self, const Bytes& bytes) { self.Decode(bytes); },
          kAuthored)
      .Property("samples", &AudioClip::samples)
      .Property("length", &AudioClip::length)
      .Method("GetData", &AudioClip::GetData)
      .Method("SetData", [](AudioClip& self, const std::vector<float>& data, std::optional<int> offset) {
        self.SetData(data, offset.value_or(0));
      });
}

AudioClip::AudioClip(int frames, int channels, int frequency) {
  SetFormat(channels, frequency);
  // At most an hour of sound. SetFormat has already limited the frequency, so the product is at
  // most 192000 * 3600 = 691200000 and fits an int.
  if (frames < 0 || frames > frequency * 3600) throw Error("{} samples make no clip", frames);
  pcm_.assign(static_cast<std::size_t>(frames) * channels, 0);
}

AudioClip::~AudioClip() { AudioDevice::RetireBuffer(buffer_); }

void AudioClip::SetFormat(int channels, int frequency) {
  if (channels != 1 && channels != 2) throw Error("a clip has 1 or 2 channels, not {}", channels);
  if (frequency < 1000 || frequency > 192000) throw Error("{} Hz is no sample rate", frequency);
  // Samples are interleaved for one channel count, so channels must be set before the data. The
  // frequency may still change: 44100 mono samples last one second at 44100 Hz and two at 22050
  // Hz.
  if (channels != channels_ && !pcm_.empty()) throw Error("the clip '{}' has its samples already", name());
  channels_ = channels;
  frequency_ = frequency;
  Changed();
}

void AudioClip::SetData(std::span<const float> data, int offset) {
  if (offset < 0) throw Error("no sample offset {}", offset);
  // The offset counts frames: 10 in a stereo clip starts at index 20.
  const std::size_t start = static_cast<std::size_t>(offset) * channels_;
  if (start >= pcm_.size()) return;
  const std::size_t count = std::min(data.size(), pcm_.size() - start);
  for (std::size_t i = 0; i < count; ++i) {
    // Clamping lets NaN through, and rounding it to an integer has no defined result, so it
    // becomes silence.
    const float sample = std::isnan(data[i]) ? 0 : std::clamp(data[i], -1.0f, 1.0f);
    pcm_[start + i] = static_cast<std::int16_t>(std::lround(sample * 32767));
  }
  Changed();
}

std::vector<float> AudioClip::GetData() const {
  std::vector<float> data(pcm_.size());
  // A decoded sample of -32768 comes out slightly below -1, because SetData's scale of 32767 is
  // used here too.
  std::transform(pcm_.begin(), pcm_.end(), data.begin(),
                 [](std::int16_t sample) { return sample / 32767.0f; });
  return data;
}

Bytes AudioClip::Encode() const {
  Bytes bytes(pcm_.size() * 2);
  for (std::size_t i = 0; i < pcm_.size(); ++i) {
    // Unsigned, so that the shift yields the plain high byte: -2 becomes 0xfffe and is stored as
    // fe ff.
    const auto sample = static_cast<std::uint16_t>(pcm_[i]);
    bytes[2 * i] = static_cast<std::uint8_t>(sample & 0xff);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(sample >> 8);
  }
  return bytes;
}

void AudioClip::Decode(ByteView samples) {
  // Six bytes are three mono frames but one and a half stereo ones, which throws before pcm_ is
  // touched.
  if (samples.size() % (2 * static_cast<std::size_t>(channels_)) != 0)
    throw Error("{} bytes are no whole number of {}-channel frames", samples.size(), channels_);
  pcm_.resize(samples.size() / 2);
  for (std::size_t i = 0; i < pcm_.size(); ++i)
    pcm_[i] = static_cast<std::int16_t>(samples[2 * i] | (samples[2 * i + 1] << 8));
  Changed();
}

void AudioClip::Changed() { bufferStale_ = true; }

unsigned AudioClip::buffer() const {
  if (!bufferStale_ || !AudioDevice::hasOutput()) return buffer_;
  // Cleared before the upload is tried, so after a failure buffer() gives 0 until the next change
  // instead of trying again on each call.
  bufferStale_ = false;
  if (pcm_.empty()) {
    AudioDevice::RetireBuffer(std::exchange(buffer_, 0));
    return 0;
  }
  // A buffer that a source holds cannot change, so a change gets a new one.
  AudioDevice::RetireBuffer(std::exchange(buffer_, 0));
  // OpenAL holds an error until it is read; an older one would otherwise be taken for a failure of
  // alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm_.data(),
               static_cast<ALsizei>(pcm_.size() * 2), frequency_);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer_ = buffer;
}

}  // namespace wolf
