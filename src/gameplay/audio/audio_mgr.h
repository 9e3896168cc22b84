#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "gameplay/framework/singletons.h"

namespace wolf {

enum class AudioType { BG = 0, EFFECT = 1 };
void Describe(EnumBuilder<AudioType>& type);

// Plays the gameplay's sounds: clips from "Audios/" in the resources, loaded once and kept, on a pool
// of two-dimensional sources that grows only when every source is busy. Music and effect levels are
// kept under "VolFile" and "EffectVolFile".
class AudioMgr : public SingletonMono<AudioMgr> {
 public:
  static void Describe(TypeBuilder<AudioMgr, Component>& type);

  static constexpr std::string_view path = "Audios/";
  static constexpr std::string_view volFile = "VolFile";
  static constexpr std::string_view effectVolFile = "EffectVolFile";

  // With probability `pro`, one of `clipNames` at random, at volume `vol`, after `delayTime` seconds.
  void PlayAudio(const std::vector<std::string>& clipNames, AudioType type, float vol = 1, float pro = 1,
                 float delayTime = 0);
  void PlayLoopAudio(const std::vector<std::string>& clipNames, AudioType type, float vol = 1, float pro = 1,
                     float delayTime = 0);
  // One clip, faded in from silence to the stored level of its type over `fadeTime` seconds.
  void PlayAudio(const std::string& clipName, AudioType type, float fadeTime, float delayTime);
  void PlayLoopAudio(const std::string& clipName, AudioType type, float fadeTime, float delayTime);
  // Every source that holds the clip, at once or after fading out over `fadeTime` seconds.
  void StopAudio(std::string_view clipName, float fadeTime = 0);

  void ChangeBGVolume(float v);
  void ChangeEffectVolume(float v);
  void MuteBG();
  void MuteEffect();
  void Save() const;

  float Vol() const { return vol; }
  void SetVol(float value) { vol = value; }
  float EffectVol() const { return effectVol; }
  void SetEffectVol(float value) { effectVol = value; }

  std::vector<Ref<AudioClip>> audios;
  std::vector<Ref<AudioSource>> allAudioSources;
  std::map<const AudioSource*, AudioType> audioTypes;
  Ref<AudioSource> tempAudio;
  float vol = 1;
  float effectVol = 0.7f;

 protected:
  void Wake() override;

 private:
  // How often each clip has been stopped: a play that waits for its clip is dropped when the clip is
  // stopped before it arrives.
  std::map<std::string, int, std::less<>> stops_;

  void GetAudioClip(const std::string& clipName, const std::function<void(Ref<AudioClip>)>& action);
  AudioSource& GetAudioSource();
  AudioSource& AddAudioSource();
  void PlayOneOf(const std::vector<std::string>& clipNames, AudioType type, float vol, float pro,
                 float delayTime, bool loop);
  void PlayFadingIn(const std::string& clipName, AudioType type, float fadeTime, float delayTime, bool loop);
  void SetVolumeOfType(AudioType type, float v);
};

// Plays or stops sounds at fixed moments of its object's life.
class AudioAction : public Component {
 public:
  static void Describe(TypeBuilder<AudioAction, Component>& type);

  void PlayAudio();
  void StopAudio();

  bool isStartPlay = false;
  bool isStartStop = false;
  bool isOnEnablePlay = false;
  bool isOnEnableStop = false;
  bool isDestroyPlay = false;
  bool isDestroyStop = false;
  float delayTime = 0;
  AudioType type = AudioType::EFFECT;
  std::string clipName;
  std::vector<std::string> clipNames;
  float vol = 1;
  float pro = 1;
  bool isLoop = false;
  float fadeTime = 0;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wolf
