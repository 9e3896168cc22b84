#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"

namespace wolf {

// Per-scene factors of the framework's two volumes.
class AudioVolumeController : public Component {
 public:
  static void Describe(TypeBuilder<AudioVolumeController, Component>& type);
  float effectVolume = 1;
  float musicVolume = 1;
};

// A list of clips that a template brings along for AudioManager::AddClips.
class AudioClipPrefab : public Component {
 public:
  static void Describe(TypeBuilder<AudioClipPrefab, Component>& type);
  // Builds `map`; a name that repeats is an authoring error, logged, and the first clip keeps it.
  void Init();
  Ref<AudioClip> Get(const std::string& name) const;  // Null when absent.

  std::vector<Ref<AudioClip>> audioClips;
  std::map<std::string, Ref<AudioClip>> map;
};

// Names the audio source of its object, when none is authored.
class AudioSourcePrefab : public Component {
 public:
  static void Describe(TypeBuilder<AudioSourcePrefab, Component>& type);
  Ref<AudioSource> audioSource;

 protected:
  void Wake() override;
};

// The framework's sound service: one-shot effects, one looping effect, effects on numbered channels
// with a priority level, and music that cross-fades over `fadeTime` seconds of scaled game time. The
// manager that woke last is `instance`. The user's volumes persist as "mGlobalVolume" and
// "mGlobalEffectVolume".
//   music volume S  = mGlobalVolume       x avController.musicVolume  x mRateVolume
//   effect volume E = mGlobalEffectVolume x avController.effectVolume x mRateVolume
// Without an avController its factors are 1.
class AudioManager : public Component {
 public:
  static void Describe(TypeBuilder<AudioManager, Component>& type);

  static inline Ref<AudioManager> instance;
  static inline std::string preName;  // Tried first in front of every clip name.

  // Registers the clips of `o`'s AudioClipPrefab; the first registration of a name wins.
  void AddClips(SceneObject* o);
  Ref<AudioClip> GetAudioClip(const std::string& n) const;  // preName + n, else n, else null.

  // Each does nothing for a name that is not registered. `v` scales the effect volume.
  void PlayEffect(const std::string& n, float v);
  void PlayEffectLoop(const std::string& n, float v);
  void StopEffectLoop();
  void StopEffect();
  // On channel `ch`: dropped while that channel plays a sound started at a higher level than
  // `effectLevel`. The stored level is one for all channels.
  void PlayEffectStopPrev(const std::string& n, float v, int ch, int effectLevel);

  // Cross-fades to the clip; nothing when the current music source holds that clip already.
  void PlayMusic(const std::string& name);
  void StopMusic();
  // Remembers where the current track was, and resumes `name` where it was left.
  void PlayMusicAutoKeepTime(const std::string& name);
  void PlayMusicWithTime(const std::string& name, float time);
  float GetMusicCurrentTime() const;  // Seconds; 0 without a clip.
  void PauseMusic();                  // Fades out; the source plays on at volume 0.
  void RestartMusic();                // Fades back in after a pause.

  float soundVolume() const;
  void SetSoundVolume(float x);
  float effectVolume() const;
  void SetEffectVolume(float x);
  float rateVolume() const { return mRateVolume; }
  void SetRateVolume(float x);

  Ref<AudioVolumeController> avController;
  float mGlobalVolume = 1;
  float mGlobalEffectVolume = 1;
  float mRateVolume = 1;
  float fadeTime = 2;  // Seconds of every music fade.
  std::map<std::int32_t, Ref<AudioSource>> effectAudioSources;
  Ref<AudioSource> effectOneShotAudioSource;
  Ref<AudioSource> effectLoopAudioSource;
  Ref<AudioSource> currMusicAudioSource;
  Ref<AudioSource> fadeMusicAudioSource;
  std::map<std::string, Ref<AudioClip>> clipMap;
  bool bgPause = false;
  std::int32_t effectLevel = 1;
  std::map<std::string, float> musicTimeKeep;

 protected:
  void Wake() override;

 private:
  Routine CrossFade(Ref<AudioClip> clip);
  Routine FadeOut();
  Routine FadeIn();
  void StoreEffectVolume(float x);
  void StoreSoundVolume(float x);
  float Progress(double start) const;  // 0..1 of a fade that began at `start`.

  bool crossFading_ = false;
};

}  // namespace wolf
