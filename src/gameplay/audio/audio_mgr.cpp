/*
 * A play request picks a clip name, has GetAudioClip find or load the clip, and takes a source
 * only in that callback, so a wait for a load ties up no source. The callback runs inside the call
 * when the clip is cached and in a later frame when it isn't. audioTypes remembers the type of
 * each source's latest play, so that a level change reaches the right sources, and stops_ lets
 * StopAudio cancel plays still waiting for their clip. AudioAction turns its flags into calls on
 * the manager.
 */
#include "gameplay/audio/audio_mgr.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/host/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "gameplay/framework/res_mgr.h"

namespace wolf {
namespace {

const RegisterTypes<AudioMgr, AudioAction, AudioType> kTypes{TypeGroup::kHidden};

// A clip is named by its path in the resources; callers name it by its file name.
std::string_view ClipName(const AudioClip& clip) {
  const std::string_view name = clip.name();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "Audios/mating" has its slash at 6 and gives "mating".
  return name.substr(name.rfind('/') + 1);
}

}  // namespace

void Describe(EnumBuilder<AudioType>& type) {
  type.Value("BG", AudioType::BG).Value("EFFECT", AudioType::EFFECT);
}

void AudioMgr::Describe(TypeBuilder<AudioMgr, Component>&) {}

void AudioMgr::Wake() {
  // Levels are 0 to 1; a store edited by hand may hold anything.
  vol = Clamp01(Preferences::GetFloat(std::string(volFile), 1));
  effectVol = Clamp01(Preferences::GetFloat(std::string(effectVolFile), 0.7f));
}

void AudioMgr::PlayAudio(const std::vector<std::string>& clipNames, AudioType type, float vol, float pro,
                         float delayTime) {
  PlayOneOf(clipNames, type, vol, pro, delayTime, false);
}

void AudioMgr::PlayLoopAudio(const std::vector<std::string>& clipNames, AudioType type, float vol, float pro,
                             float delayTime) {
  PlayOneOf(clipNames, type, vol, pro, delayTime, true);
}

void AudioMgr::PlayAudio(const std::string& clipName, AudioType type, float fadeTime, float delayTime) {
  PlayFadingIn(clipName, type, fadeTime, delayTime, false);
}

void AudioMgr::PlayLoopAudio(const std::string& clipName, AudioType type, float fadeTime, float delayTime) {
  PlayFadingIn(clipName, type, fadeTime, delayTime, true);
}

void AudioMgr::PlayOneOf(const std::vector<std::string>& clipNames, AudioType type, float vol, float pro,
                         float delayTime, bool loop) {
  // A draw above pro skips the play: with pro 0.3, a draw of 0.5 returns here and 0.2 goes on. An
  // empty list is refused first, as it has no name to pick.
  if (clipNames.empty() || pro < Random::Value()) return;
  const std::string& name = clipNames[Random::Range(0, static_cast<int>(clipNames.size()))];
  GetAudioClip(name, [this, type, vol, delayTime, loop](const Ref<AudioClip>& clip) {
    AudioSource& source = GetAudioSource();
    tempAudio = &source;
    // vol is the parameter, which hides the member of the same name, so the clip starts at the
    // caller's volume whatever the stored levels are.
    source.SetVolume(vol);
    source.SetClip(clip);
    source.loop = loop;
    audioTypes[&source] = type;
    source.PlayDelayed(delayTime);
  });
}

void AudioMgr::PlayFadingIn(const std::string& clipName, AudioType type, float fadeTime, float delayTime,
                            bool loop) {
  GetAudioClip(clipName, [this, type, fadeTime, delayTime, loop](const Ref<AudioClip>& clip) {
    AudioSource& source = GetAudioSource();
    tempAudio = &source;
    source.SetVolume(0);
    source.SetClip(clip);
    source.loop = loop;
    audioTypes[&source] = type;
    source.PlayDelayed(delayTime);
    const float level = type == AudioType::BG ? vol : effectVol;
    // A reused source may still carry an earlier fade, which would go on writing its volume
    // against the new one.
    Tween::KillAll(&source);
    // The fade waits as long as the playback does; otherwise it would run during the silence.
    Tween::Float(&source, 0, level, fadeTime, [&source](float volume) {
      source.SetVolume(volume);
    })->SetDelay(delayTime);
  });
}

void AudioMgr::StopAudio(std::string_view clipName, float fadeTime) {
  // Counted even when no source holds the clip, since a play may still be loading: one asked for
  // at count 0 finds 1 on arrival and is dropped.
  ++stops_[std::string(clipName)];
  for (const Ref<AudioSource>& source : allAudioSources) {
    if (!source || !source->clip || ClipName(*source->clip) != clipName) continue;
    // Ends a running fade-in, which would otherwise fight the stop over the volume.
    Tween::KillAll(source.get());
    if (fadeTime <= 0) {
      source->Stop();
      continue;
    }
    AudioSource* fading = source.get();  // The tween ends with its target.
    Tween::Float(fading, fading->volume(), 0, fadeTime, [fading](float volume) {
      fading->SetVolume(volume);
    })->OnComplete([fading] { fading->Stop(); });
  }
}

// Reaches the sources at once but stays in memory until Save; MuteBG saves by itself.
void AudioMgr::ChangeBGVolume(float v) {
  vol = v;
  SetVolumeOfType(AudioType::BG, v);
}

void AudioMgr::ChangeEffectVolume(float v) {
  effectVol = v;
  SetVolumeOfType(AudioType::EFFECT, v);
}

void AudioMgr::MuteBG() {
  if (vol != 0) ChangeBGVolume(0);
  Save();
}

void AudioMgr::MuteEffect() {
  if (effectVol != 0) ChangeEffectVolume(0);
  Save();
}

void AudioMgr::Save() const {
  Preferences::SetFloat(std::string(volFile), vol);
  Preferences::SetFloat(std::string(effectVolFile), effectVol);
}

void AudioMgr::SetVolumeOfType(AudioType type, float v) {
  for (const Ref<AudioSource>& source : allAudioSources) {
    if (!source) continue;
    if (const auto found = audioTypes.find(source.get()); found != audioTypes.end() && found->second == type)
      source->SetVolume(v);
  }
}

void AudioMgr::GetAudioClip(const std::string& clipName, const std::function<void(Ref<AudioClip>)>& action) {
  const auto cached = std::ranges::find_if(
      audios, [&](const Ref<AudioClip>& clip) { return clip && ClipName(*clip) == clipName; });
  if (cached != audios.end()) return action(*cached);
  // The manager can be destroyed while the load runs; this Ref is tested before use, which also
  // guards the bare this inside action.
  const Ref<AudioMgr> self = this;
  const int stopped = stops_[clipName];
  ResMgr::Instance().LoadAsync<AudioClip>(std::string(path) + clipName,
                                          [self, action, clipName, stopped](Ref<AudioClip> clip) {
                                            if (!clip || !self) return;
                                            // A stop drops only the waiting play; the clip is
                                            // still kept for the next request.
                                            if (self->stops_[clipName] == stopped) action(clip);
                                            self->audios.push_back(clip);
                                          });
}

AudioSource& AudioMgr::GetAudioSource() {
  for (const Ref<AudioSource>& source : allAudioSources) {
    if (source && !source->isPlaying()) return *source;
  }
  return AddAudioSource();
}

AudioSource& AudioMgr::AddAudioSource() {
  const Ref<AudioSource> source = object().AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 0;
  allAudioSources.push_back(source);
  return *source;
}

// The message name "StopAudio" must match the one that Start and OnEnable give to Invoke.
void AudioAction::Describe(TypeBuilder<AudioAction, Component>& type) {
  type.Field("isStartPlay", &AudioAction::isStartPlay, kAuthored)
      .Field("isStartStop", &AudioAction::isStartStop, kAuthored)
      .Field("isOnEnablePlay", &AudioAction::isOnEnablePlay, kAuthored)
      .Field("isOnEnableStop", &AudioAction::isOnEnableStop, kAuthored)
      .Field("isDestroyPlay", &AudioAction::isDestroyPlay, kAuthored)
      .Field("isDestroyStop", &AudioAction::isDestroyStop, kAuthored)
      .Field("delayTime", &AudioAction::delayTime, kAuthored)
      .Field("type", &AudioAction::type, kAuthored)
      .Field("clipName", &AudioAction::clipName, kAuthored)
      .Field("clipNames", &AudioAction::clipNames, kAuthored)
      .Field("vol", &AudioAction::vol, kAuthored)
      .Field("pro", &AudioAction::pro, kAuthored)
      .Field("isLoop", &AudioAction::isLoop, kAuthored)
      .Field("fadeTime", &AudioAction::fadeTime, kAuthored)
      .Message("StopAudio", &AudioAction::StopAudio);
}

void AudioAction::Start() {
  if (isStartPlay) PlayAudio();
  // delayTime holds back only the stop; PlayAudio hands the manager a delay of 0.
  if (isStartStop) Invoke("StopAudio", delayTime);
}

void AudioAction::OnEnable() {
  if (isOnEnablePlay) PlayAudio();
  if (isOnEnableStop) Invoke("StopAudio", delayTime);
}

void AudioAction::OnDisable() {
  // The stop comes first: it raises the clip's count before the play reads it, so a play of the
  // same clip is neither silenced nor dropped.
  if (isDestroyStop) StopAudio();
  if (isDestroyPlay) PlayAudio();
}

void AudioAction::PlayAudio() {
  auto& manager = AudioMgr::Instance();
  if (isLoop) {
    manager.PlayLoopAudio(clipNames, type, vol, pro, 0);
  } else {
    manager.PlayAudio(clipNames, type, vol, pro, 0);
  }
}

// Stops the one clip in clipName, while PlayAudio draws from clipNames, so this ends a sound
// started above only if its name is in both.
void AudioAction::StopAudio() { AudioMgr::Instance().StopAudio(clipName, fadeTime); }

}  // namespace wolf
