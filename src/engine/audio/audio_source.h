#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace wolf {

// Plays clips on its object. Sound is not scaled by the game's time scale. Disabling the component
// stops it. Without a sound device every call behaves the same, silently, and `time` still advances.
class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource, Component>& type);
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip;  // Changing it stops the source.
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // Plays its clip each time it is enabled.
  float spatialBlend = 0;   // Kept for content; every source sounds two-dimensional.

  float volume() const { return volume_; }
  void SetVolume(float volume);  // Kept within 0..1.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // Kept within 0.01..10; it changes speed and pitch alike.
  void SetClip(AudioClip* clip);

  // From the start; a source that was stopped after SetTime starts there.
  void Play();
  void PlayDelayed(float seconds);  // Playing, silently, until the delay has passed.
  // The clip once more, over whatever plays; Stop ends these too.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;  // Also while delayed or paused by the listener; not when paused here.

  float time() const;  // Seconds into the clip of the main voice.
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  // For the frame: starts due delays, mixes `seconds` of unscaled time and moves every source on.
  static void StepAll(float seconds);
  static void ApplyListener();  // After the listener's pause or volume changed.

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice;
  void ApplyGain();
  void StartMain(double at);
  bool isHeld() const;
  void Prepare(float seconds);
  void Advance(float seconds);

  float volume_ = 1;
  float pitch_ = 1;
  std::unique_ptr<Voice> main_;
  std::vector<std::unique_ptr<Voice>> oneShots_;
  float delay_ = 0;
  bool delayed_ = false;
  bool paused_ = false;
  bool appliedMute_ = false;
};

// Hears every source. A class of static settings, as there is one listener.
class AudioListener {
 public:
  static void Describe(TypeBuilder<AudioListener>& type);
  // Holds every source, delays included, where it is.
  static bool pause() { return pause_; }
  static void SetPause(bool pause);
  static float volume() { return volume_; }
  static void SetVolume(float volume);  // Kept within 0..1.

 private:
  static inline bool pause_ = false;
  static inline float volume_ = 1;
};

}  // namespace wolf
