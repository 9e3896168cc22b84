#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/types/object.h"

namespace wolf {

// Sound as 16-bit samples, interleaved by channel. Content stores them as `data`, little-endian.
class AudioClip : public Asset {
 public:
  static void Describe(TypeBuilder<AudioClip, Asset>& type);
  AudioClip() = default;
  // Silence of `frames` samples per channel; channels are 1 or 2, the frequency 1000..192000 Hz.
  AudioClip(int frames, int channels, int frequency);
  ~AudioClip() override;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(pcm_.size()) / channels_; }  // Per channel.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }

  // Samples from -1 to 1, interleaved, starting at the frame `offset`; what does not fit is dropped.
  void SetData(std::span<const float> data, int offset);
  std::vector<float> GetData() const;
  Bytes Encode() const;           // Little-endian samples, as content stores them.
  void Decode(ByteView samples);  // Throws for an odd length or one that splits a frame.

  // For the device: its buffer, made on first use; 0 when there is no device.
  unsigned buffer() const;

 private:
  void SetFormat(int channels, int frequency);
  void Changed();

  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<std::int16_t> pcm_;
  mutable unsigned buffer_ = 0;
  mutable bool bufferStale_ = true;
};

}  // namespace wolf
