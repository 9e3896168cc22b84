#include "core/audio/audio_manager.h"

#include <algorithm>

#include "engine/host/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<AudioVolumeController, AudioClipPrefab, AudioSourcePrefab, AudioManager> kTypes;

constexpr const char* kMusicKey = "mGlobalVolume";
constexpr const char* kEffectKey = "mGlobalEffectVolume";
constexpr std::string_view kCrossFade = "AudioManager.CrossFade";
constexpr std::string_view kFadeOut = "AudioManager.FadeOut";
constexpr std::string_view kFadeIn = "AudioManager.FadeIn";

}  // namespace

void AudioVolumeController::Describe(TypeBuilder<AudioVolumeController, Component>& type) {
  type.Field("effectVolume", &AudioVolumeController::effectVolume, kAuthored)
      .Field("musicVolume", &AudioVolumeController::musicVolume, kAuthored);
}

void AudioClipPrefab::Describe(TypeBuilder<AudioClipPrefab, Component>& type) {
  type.Field("audioClips", &AudioClipPrefab::audioClips, kAuthored);
}

void AudioClipPrefab::Init() {
  map.clear();
  for (const Ref<AudioClip>& clip : audioClips) {
    if (!clip) continue;
    if (!map.emplace(clip->name(), clip).second)
      Log::Error("AudioClipPrefab on {}: the clip name {} repeats", object().path(), clip->name());
  }
}

Ref<AudioClip> AudioClipPrefab::Get(const std::string& name) const {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

void AudioSourcePrefab::Describe(TypeBuilder<AudioSourcePrefab, Component>& type) {
  type.Field("audioSource", &AudioSourcePrefab::audioSource, kAuthored);
}

void AudioSourcePrefab::Wake() {
  if (!audioSource) audioSource = object().GetComponent<AudioSource>();
}

void AudioManager::Describe(TypeBuilder<AudioManager, Component>& type) {
  type.Field("instance", &AudioManager::instance, kScript)
      .Field("preName", &AudioManager::preName, kScript)
      .Field("avController", &AudioManager::avController, kAuthored | kScript)
      .Field("fadeTime", &AudioManager::fadeTime, kAuthored)
      .Property("soundVolume", &AudioManager::soundVolume, &AudioManager::SetSoundVolume)
      .Property("effectVolume", &AudioManager::effectVolume, &AudioManager::SetEffectVolume)
      .Property("rateVolume", &AudioManager::rateVolume, &AudioManager::SetRateVolume)
      .Method("AddClips", &AudioManager::AddClips)
      .Method("GetAudioClip", &AudioManager::GetAudioClip)
      .Method("PlayEffect", &AudioManager::PlayEffect)
      .Method("PlayEffectLoop", &AudioManager::PlayEffectLoop)
      .Method("StopEffectLoop", &AudioManager::StopEffectLoop)
      .Method("StopEffect", &AudioManager::StopEffect)
      .Method("PlayEffectStopPrev", &AudioManager::PlayEffectStopPrev)
      .Method("PlayMusic", &AudioManager::PlayMusic)
      .Method("StopMusic", &AudioManager::StopMusic)
      .Method("PlayMusicAutoKeepTime", &AudioManager::PlayMusicAutoKeepTime)
      .Method("PlayMusicWithTime", &AudioManager::PlayMusicWithTime)
      .Method("GetMusicCurrentTime", &AudioManager::GetMusicCurrentTime)
      .Method("PauseMusic", &AudioManager::PauseMusic)
      .Method("RestartMusic", &AudioManager::RestartMusic);
}

void AudioManager::Wake() {
  instance = this;
  mGlobalVolume = Preferences::GetFloat(kMusicKey, 1);
  mGlobalEffectVolume = Preferences::GetFloat(kEffectKey, 1);
  for (Ref<AudioSource>* source :
       {&effectOneShotAudioSource, &effectLoopAudioSource, &currMusicAudioSource, &fadeMusicAudioSource}) {
    *source = object().AddComponent<AudioSource>();
    (*source)->playOnAwake = false;
  }
}

void AudioManager::AddClips(SceneObject* o) {
  const Ref<AudioClipPrefab> prefab = o ? o->GetComponent<AudioClipPrefab>() : nullptr;
  if (!prefab) return;
  for (const Ref<AudioClip>& clip : prefab->audioClips) {
    if (clip) clipMap.emplace(clip->name(), clip);
  }
}

Ref<AudioClip> AudioManager::GetAudioClip(const std::string& n) const {
  if (const auto found = clipMap.find(preName + n); found != clipMap.end()) return found->second;
  if (const auto found = clipMap.find(n); found != clipMap.end()) return found->second;
  return nullptr;
}

float AudioManager::soundVolume() const {
  return mGlobalVolume * (avController ? avController->musicVolume : 1) * mRateVolume;
}

float AudioManager::effectVolume() const {
  return mGlobalEffectVolume * (avController ? avController->effectVolume : 1) * mRateVolume;
}

void AudioManager::PlayEffect(const std::string& n, float v) {
  const Ref<AudioClip> clip = GetAudioClip(n);
  if (!clip) return;
  effectOneShotAudioSource->SetPitch(1);
  effectOneShotAudioSource->PlayOneShot(clip.get(), effectVolume() * v);
}

void AudioManager::PlayEffectLoop(const std::string& n, float v) {
  const Ref<AudioClip> clip = GetAudioClip(n);
  if (!clip) return;
  AudioSource& source = *effectLoopAudioSource;
  source.Stop();
  source.loop = true;
  source.SetPitch(1);
  source.SetVolume(effectVolume() * v);
  source.SetClip(clip.get());
  source.Play();
}

void AudioManager::StopEffectLoop() { effectLoopAudioSource->Stop(); }

void AudioManager::StopEffect() { effectOneShotAudioSource->Stop(); }

void AudioManager::PlayEffectStopPrev(const std::string& n, float v, int ch, int level) {
  const Ref<AudioClip> clip = GetAudioClip(n);
  if (!clip) return;
  Ref<AudioSource>& source = effectAudioSources[ch];
  if (!source) {
    source = object().AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  if (source->isPlaying() && effectLevel > level) return;
  effectLevel = level;
  source->Stop();
  source->SetPitch(1);
  source->SetVolume(effectVolume() * v);
  source->SetClip(clip.get());
  source->Play();
}

float AudioManager::Progress(double start) const {
  if (fadeTime <= 0) return 1;
  return std::clamp(static_cast<float>(Time::time() - start) / fadeTime, 0.0f, 1.0f);
}

void AudioManager::PlayMusic(const std::string& name) {
  if (currMusicAudioSource->clip && currMusicAudioSource->clip->name() == name) return;
  Ref<AudioClip> clip = GetAudioClip(name);
  if (!clip) return;
  // A cross-fade still running would stop its outgoing source, which is about to become current.
  StopRoutine(kCrossFade);
  StartRoutine(CrossFade(std::move(clip)), kCrossFade);
}

Routine AudioManager::CrossFade(Ref<AudioClip> clip) {
  if (bgPause) {
    currMusicAudioSource->SetClip(clip.get());
    currMusicAudioSource->loop = true;
  }
  std::swap(currMusicAudioSource, fadeMusicAudioSource);
  const Ref<AudioSource> current = currMusicAudioSource;
  const Ref<AudioSource> outgoing = fadeMusicAudioSource;
  current->SetClip(clip.get());
  current->loop = true;
  current->Play();
  const double start = Time::time();
  crossFading_ = true;
  for (;;) {
    co_await EndOfFrame();
    const float t = Progress(start);
    const float s = soundVolume();
    current->SetVolume(s * t);
    outgoing->SetVolume(s - s * t);
    if (t >= 1) break;
  }
  outgoing->Stop();
  crossFading_ = false;
}

void AudioManager::StopMusic() { currMusicAudioSource->Stop(); }

void AudioManager::PlayMusicAutoKeepTime(const std::string& name) {
  if (const Ref<AudioClip>& clip = currMusicAudioSource->clip)
    musicTimeKeep[clip->name()] = currMusicAudioSource->time();
  if (const auto kept = musicTimeKeep.find(name); kept != musicTimeKeep.end()) {
    PlayMusicWithTime(name, kept->second);
  } else {
    PlayMusic(name);
  }
}

void AudioManager::PlayMusicWithTime(const std::string& name, float time) {
  PlayMusic(name);
  currMusicAudioSource->SetTime(time);
}

float AudioManager::GetMusicCurrentTime() const {
  return currMusicAudioSource->clip ? currMusicAudioSource->time() : 0;
}

void AudioManager::PauseMusic() { StartRoutine(FadeOut(), kFadeOut); }

Routine AudioManager::FadeOut() {
  if (bgPause) co_return;
  bgPause = true;
  const double start = Time::time();
  const float from = currMusicAudioSource->volume();
  while (bgPause) {
    co_await EndOfFrame();
    if (!bgPause) break;  // A resume came meanwhile.
    const float t = Progress(start);
    currMusicAudioSource->SetVolume(from - from * t);
    if (t >= 1) break;
  }
}

void AudioManager::RestartMusic() { StartRoutine(FadeIn(), kFadeIn); }

Routine AudioManager::FadeIn() {
  if (!bgPause) co_return;
  bgPause = false;
  const double start = Time::time();
  const float from = currMusicAudioSource->volume();
  while (!bgPause) {
    co_await EndOfFrame();
    if (bgPause) break;  // A pause came meanwhile.
    const float t = Progress(start);
    currMusicAudioSource->SetVolume(from + (soundVolume() - from) * t);
    if (t >= 1) break;
  }
}

void AudioManager::StoreSoundVolume(float x) {
  mGlobalVolume = x;
  Preferences::SetFloat(kMusicKey, x);
  // Every fade ends here. An interrupted cross-fade would leave the outgoing track sounding for
  // good, so it stops; paused music stays silent.
  StopAllRoutines();
  if (crossFading_) {
    fadeMusicAudioSource->Stop();
    crossFading_ = false;
  }
  currMusicAudioSource->SetVolume(bgPause ? 0 : soundVolume());
}

void AudioManager::StoreEffectVolume(float x) {
  mGlobalEffectVolume = x;
  Preferences::SetFloat(kEffectKey, x);
  effectLoopAudioSource->SetVolume(effectVolume());
}

void AudioManager::SetSoundVolume(float x) {
  if (x != mGlobalVolume) StoreSoundVolume(x);
}

void AudioManager::SetEffectVolume(float x) {
  if (x != mGlobalEffectVolume) StoreEffectVolume(x);
}

void AudioManager::SetRateVolume(float x) {
  if (x == mRateVolume) return;
  mRateVolume = x;
  // The user volumes are unchanged, so the plain setters would skip them; the new products apply.
  StoreEffectVolume(mGlobalEffectVolume);
  StoreSoundVolume(mGlobalVolume);
}

}  // namespace wolf
