/*
 * Drives the audio manager mostly through Lua calls, then reads its sources, volumes and stored
 * preferences from C++. The base fixture builds four sine tones, puts them in a clip holder,
 * spawns a manager, publishes it as the Lua global audio and registers the holder, so its tests
 * share the same clip names. Tests on timing and state look at isPlaying and volume after stepping
 * the engine. The mixed fixture also opens a loopback device and measures how loud each tone is in
 * the rendered output, which shows what is really heard during a cross-fade.
 */
#include "core/audio/audio_manager.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "core/audio/close_animation.h"
#include "core/audio/play_sound.h"
#include "engine/audio/audio_device.h"
#include "engine/host/preferences.h"
#include "engine/types/type_builder.h"
#include "engine/ui/selectable.h"
#include "support/engine_test.h"

namespace wolf {

// A stand-in for a panel's close animation: Close() starts it.
class FakeCloseAnim : public Component, public ICloseAnimation {
 public:
  static void Describe(TypeBuilder<FakeCloseAnim, Component>&) {}
  // Holds one callback; a later call replaces the earlier one.
  void SetOnClosePlay(std::function<void()> onClosePlay) override { hook = std::move(onClosePlay); }
  void Close() {
    // The hook runs before the object is deactivated, so a sound hung on it starts while the panel
    // is still active. Without a hook, Close only deactivates.
    if (hook) hook();
    object().SetActive(false);
  }
  std::function<void()> hook;
};

// Counts the clicks that reach it.
class ClickCounter : public Component, public PointerClickHandler, public PointerDownHandler {
 public:
  static void Describe(TypeBuilder<ClickCounter, Component>&) {}
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnPointerDown(PointerEventData&) override { ++downs; }
  int clicks = 0;
  int downs = 0;
};

namespace {
// Registration happens during static initialization, so the descriptions given to Spawn can name
// these two components.
const RegisterTypes<FakeCloseAnim, ClickCounter> kTestTypes;
}

namespace test {
namespace {

// Shared by Tone, Level and the loopback device. Level turns frame numbers into time with it, so a
// device running at another rate would make it search for the wrong frequencies.
constexpr int kRate = 48000;

// Makes a mono sine with a peak of 0.5, so two tones at full volume add up to at most 1. A length
// of 0.2 s gives 9600 frames.
Ref<AudioClip> Tone(const std::string& name, float hertz, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  auto clip = Make<AudioClip>(frames, 1, kRate);
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i)
    samples[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
  clip->SetData(samples, 0);
  clip->SetName(name);
  return clip;
}

// The amplitude of one frequency in the left channel of a mix.
float Level(const std::vector<float>& mix, float hertz) {
  // Starts at zero and correlates the left channel with a rotating unit vector at the sought
  // frequency, which is a single bin of a Fourier transform. Other frequencies turn against it and
  // largely cancel.
  std::complex<float> sum;
  // Samples are interleaved in stereo, so frame i has its left sample at 2 * i. The mix must hold
  // at least one frame, because the result is divided by this count.
  const std::size_t frames = mix.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    const float phase = 2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate;
    sum += mix[2 * i] * std::complex<float>(std::cos(phase), -std::sin(phase));
  }
  // A sine of amplitude A over N frames sums to about A * N / 2. For 4800 frames at 0.5 that is
  // 1200, and 2 * 1200 / 4800 gives 0.5 back. In a tenth of a second 440 Hz and 1000 Hz complete
  // 44 and 100 whole cycles, so neither shows up in the other's level.
  return 2 * std::abs(sum) / static_cast<float>(frames);
}

// The two 8 s tones serve as music, and the two 0.2 s blips as effects that are over after a 0.3 s
// step.
class AudioManagerTest : public EngineTest {
 protected:
  AudioManagerTest() {
    const auto holder = Spawn("Object { name = 'Clips', AudioClipPrefab {} }");
    // The holder is filled before AddClips hands it to the manager at the end of the constructor.
    holder->GetComponent<AudioClipPrefab>()->audioClips = {
        Tone("low", 440, 8), Tone("high", 1000, 8), Tone("blip", 440, 0.2f), Tone("ui_blip", 1000, 0.2f)};
    manager = Spawn("Object { name = 'Audio', AudioManager {} }")->GetComponent<AudioManager>();
    SetGlobal("audio", manager.get());
    Lua("audio:AddClips(Engine.SceneObject.Find('Clips'))");
  }

  Ref<AudioManager> manager;
};

TEST_F(AudioManagerTest, ClipsArePrefixedFirstAndTheFirstRegistrationWins) {
  // With preName set to 'ui_', asking for 'blip' finds 'ui_blip'. The prefix belongs to the type
  // and not to one manager, so it is put back before the lookups below.
  Lua(R"(
    assert(AudioManager.instance == audio)
    assert(audio:GetAudioClip('blip').name == 'blip')
    AudioManager.preName = 'ui_'
    assert(audio:GetAudioClip('blip').name == 'ui_blip')
    assert(audio:GetAudioClip('nothing') == nil)
    AudioManager.preName = ''
  )");
  const auto again = Spawn("Object { AudioClipPrefab {} }");
  auto other = Tone("blip", 200, 1);
  again->GetComponent<AudioClipPrefab>()->audioClips = {other};
  manager->AddClips(again.get());
  EXPECT_NE(manager->GetAudioClip("blip"), other);
  manager->PlayEffect("nothing", 1);  // Silently nothing.
  EXPECT_FALSE(manager->effectOneShotAudioSource->isPlaying());

  // A prefab's own map: a name that repeats is an authoring fault, and the first clip keeps it.
  const auto prefab = again->GetComponent<AudioClipPrefab>();
  const auto first = prefab->audioClips.front();
  prefab->audioClips.push_back(Tone("blip", 300, 1));
  // Init has to get past an empty slot as well as the repeated name.
  prefab->audioClips.push_back(nullptr);
  prefab->Init();
  EXPECT_EQ(TakeErrors("the clip name blip repeats"), 1);
  EXPECT_EQ(prefab->Get("blip"), first);
  // The manager knows 'low' from the fixture's holder, but a prefab looks only in its own list.
  EXPECT_FALSE(prefab->Get("low"));
}

TEST_F(AudioManagerTest, ChannelEffectsYieldOnlyToHigherLevels) {
  // The arguments after the name are volume, channel and level.
  Lua("audio:PlayEffectStopPrev('blip', 1, 3, 2)");
  // A channel's source appears in the map once something has played on it, so at() would throw
  // before the call above.
  const Ref<AudioSource> channel = manager->effectAudioSources.at(3);
  Step();
  Lua("audio:PlayEffectStopPrev('ui_blip', 1, 3, 1)");
  EXPECT_EQ(channel->clip->name(), "blip") << "a lower level is dropped while the first plays";
  // Outlasts the 0.2 s blip. Once the channel is silent, its former level 2 no longer keeps a
  // level 1 effect out.
  StepSeconds(0.3f);
  ASSERT_FALSE(channel->isPlaying());
  Lua("audio:PlayEffectStopPrev('ui_blip', 0.5, 3, 1)");
  EXPECT_EQ(channel->clip->name(), "ui_blip");
  EXPECT_TRUE(channel->isPlaying());
  EXPECT_FLOAT_EQ(channel->volume(), 0.5f);
  EXPECT_EQ(manager->effectLevel, 1);
}

TEST_F(AudioManagerTest, VolumesMultiplyPersistAndApplyAgainWithTheRate) {
  const auto scene = Spawn("Object { AudioVolumeController { musicVolume = 0.5, effectVolume = 0.8 } }");
  // Set before any music starts. With nothing stored yet the settings count as 1, so the getters
  // report the controller's factors alone, 0.5 and 0.8.
  manager->avController = scene->GetComponent<AudioVolumeController>();
  Lua(R"(
    audio:PlayMusic('low')
    audio:PlayEffectLoop('blip', 0.5)
    assert(math.abs(audio.soundVolume - 0.5) < 1e-6 and math.abs(audio.effectVolume - 0.8) < 1e-6)
    audio.soundVolume = 0.6
    audio.effectVolume = 0.5
  )");
  // The setting itself is stored, without the controller's factor: 0.6 and not 0.3.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("mGlobalVolume"), 0.6f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("mGlobalEffectVolume"), 0.5f);
  // Setting times controller factor: 0.6 * 0.5 for music, and 0.5 * 0.8 for the loop below.
  EXPECT_FLOAT_EQ(manager->currMusicAudioSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(manager->effectLoopAudioSource->volume(), 0.4f) << "the loop's own factor is not kept";

  // The rate is one more factor on what sounds: 0.3 becomes 0.15 and 0.4 becomes 0.2, while the
  // stored setting stays at 0.6.
  Lua("audio.rateVolume = 0.5");
  EXPECT_FLOAT_EQ(manager->currMusicAudioSource->volume(), 0.15f);
  EXPECT_FLOAT_EQ(manager->effectLoopAudioSource->volume(), 0.2f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("mGlobalVolume"), 0.6f);
  EXPECT_FLOAT_EQ(*Lua("return audio.rateVolume").As<float>(), 0.5f);

  // Without a controller its factors are 1; a new manager reads the stored volumes.
  const auto fresh = Spawn("Object { AudioManager {} }")->GetComponent<AudioManager>();
  // The newest manager takes over the static instance.
  EXPECT_EQ(AudioManager::instance, fresh);
  EXPECT_FLOAT_EQ(fresh->soundVolume(), 0.6f);
  EXPECT_FLOAT_EQ(fresh->effectVolume(), 0.5f);
}

class MixedAudioManagerTest : public AudioManagerTest {
 protected:
  MixedAudioManagerTest() { AudioDevice::OpenLoopback(kRate); }
  // Levels of both tones over the next tenth of a second.
  std::pair<float, float> Hear() {
    // Throws away what was rendered earlier, so the measured mix covers only the step that
    // follows.
    AudioDevice::TakeMix();
    StepSeconds(0.1f);
    const auto mix = AudioDevice::TakeMix();
    return {Level(mix, 440), Level(mix, 1000)};
  }
};

TEST_F(MixedAudioManagerTest, MusicCrossFadesOverTwoSeconds) {
  Lua("audio:PlayMusic('low')");
  StepSeconds(2.1f);
  const float full = Hear().first;
  // Guards the comparisons below: with a silent device, half of nothing would match as well.
  EXPECT_GT(full, 0.2f);
  Lua("audio:PlayMusic('high')");
  // Hear itself lasts 0.1 s, so its window runs from 0.95 to 1.05 s, centred on the middle of the
  // two-second fade, where both tracks stand at half.
  StepSeconds(0.95f);
  const auto [low, high] = Hear();
  EXPECT_NEAR(low, full / 2, 0.06f);
  EXPECT_NEAR(high, full / 2, 0.06f);
  StepSeconds(1.1f);
  const auto [gone, alone] = Hear();
  EXPECT_LT(gone, 0.01f);
  EXPECT_NEAR(alone, full, 0.05f);
  // The outgoing source is stopped, not merely turned down to zero.
  EXPECT_FALSE(manager->fadeMusicAudioSource->isPlaying());

  // The current clip again: nothing, even once stopped.
  Lua("audio:StopMusic() audio:PlayMusic('high')");
  StepSeconds(0.2f);
  EXPECT_FALSE(manager->currMusicAudioSource->isPlaying());
}

TEST_F(MixedAudioManagerTest, AVolumeChangeDuringACrossFadeEndsIt) {
  Lua("audio:PlayMusic('low')");
  StepSeconds(2.1f);
  Lua("audio:PlayMusic('high')");
  StepSeconds(0.5f);
  Lua("audio.soundVolume = 0.5");
  const auto [low, high] = Hear();
  EXPECT_LT(low, 0.01f) << "the outgoing track must not keep sounding";
  EXPECT_FLOAT_EQ(manager->currMusicAudioSource->volume(), 0.5f);
  EXPECT_GT(high, 0.1f);
  // Goes past the moment the cross-fade would have ended; a fade still running would have moved
  // the volume away from 0.5.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(manager->currMusicAudioSource->volume(), 0.5f) << "the fade is over";
}

TEST_F(AudioManagerTest, ANewTrackDuringACrossFadeKeepsPlaying) {
  Lua("audio:PlayMusic('low')");
  // Only a quarter of the way into the fade-in of 'low', so the next call starts a second fade
  // while the first is unfinished.
  StepSeconds(0.5f);
  Lua("audio:PlayMusic('high')");
  // This is 2.1 s after the first track began but 1.6 s into the second fade. The end of the first
  // fade must not stop the source that now plays 'high'.
  StepSeconds(1.6f);  // Past the end of the first fade.
  const Ref<AudioSource> high = manager->currMusicAudioSource;
  EXPECT_EQ(high->clip->name(), "high");
  EXPECT_TRUE(high->isPlaying());
  Lua("audio:PlayMusic('nothing')");  // Unknown: the fade goes on undisturbed.
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(high->volume(), 1);
  EXPECT_FALSE(manager->fadeMusicAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, PauseFadesOutOnceAndResumeFadesIn) {
  Lua("audio:PlayMusic('low')");
  StepSeconds(2.1f);
  const Ref<AudioSource> music = manager->currMusicAudioSource;
  Lua("audio:PauseMusic()");
  StepSeconds(1);
  // Fading from 1 to 0 takes two seconds, so the volume is at 0.5 here. A second call that began
  // the fade afresh would leave the track audible at the check for zero below.
  Lua("audio:PauseMusic()");  // The second one does nothing.
  EXPECT_NEAR(music->volume(), 0.5f, 0.03f);
  StepSeconds(1.1f);
  EXPECT_EQ(music->volume(), 0);
  // A paused track goes on playing at volume 0.
  EXPECT_TRUE(music->isPlaying());
  Lua("audio:RestartMusic()");
  StepSeconds(1);
  EXPECT_NEAR(music->volume(), 0.5f, 0.03f);
  Lua("audio:PauseMusic()");  // Ends the fade-in at its next step.
  StepSeconds(2.1f);
  EXPECT_EQ(music->volume(), 0);
  Lua("audio:RestartMusic() audio:RestartMusic()");
  StepSeconds(2.1f);
  EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(AudioManagerTest, KeptTimesResumeATrackWhereItWasLeft) {
  Lua("audio:PlayMusicAutoKeepTime('low')");
  StepSeconds(1.5f);
  Lua("audio:PlayMusicAutoKeepTime('high')");
  // Switching tracks records the position of the one being left under its name, and returning to
  // that track seeks there.
  const float left = manager->musicTimeKeep.at("low");
  EXPECT_NEAR(left, 1.5f, 0.05f);
  StepSeconds(2.5f);
  Lua("audio:PlayMusicAutoKeepTime('low')");
  EXPECT_NEAR(manager->GetMusicCurrentTime(), left, 0.02f);
  EXPECT_NEAR(manager->musicTimeKeep.at("high"), 2.5f, 0.05f);
}

TEST_F(AudioManagerTest, PlaySoundFollowsItsTriggerAndForwardsPointers) {
  Spawn("Object { name = 'Events', EventSystem {} }");
  // The panel's centre is at (270, 480) on screen, so an anchored offset of 300 puts 'Plain' at y
  // = 780 and 'Down' at y = 180.
  const auto canvas = Spawn(R"(Object { name = 'Canvas', Canvas {}, GraphicRaycaster {},
    Object { name = 'Panel', RectTransform { sizeDelta = { 540, 960 } }, Image {}, ClickCounter {},
      Object { name = 'Plain', RectTransform { anchoredPosition = { 0, 300 }, sizeDelta = { 100, 100 } }, Image {},
               PlaySound { audioClip = 'blip', audioClipDisabled = 'ui_blip' } },
      Object { name = 'Btn', RectTransform { sizeDelta = { 100, 100 } }, Image {}, Button {},
               PlaySound { audioClip = 'blip', audioClipDisabled = 'ui_blip' } },
      Object { name = 'Down', RectTransform { anchoredPosition = { 0, -300 }, sizeDelta = { 100, 100 } }, Image {},
               PlaySound { audioClip = 'blip', trigger = 'OnDown', stopPrev = true, channel = 4 } },
    } })");
  const auto counter = canvas->transform().Find("Panel")->object().GetComponent<ClickCounter>();
  Step();
  const auto oneShot = [&] { return manager->effectOneShotAudioSource->isPlaying(); };
  Tap({270, 480 + 300});
  EXPECT_TRUE(oneShot());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->downs, 1) << "a press is forwarded whatever the trigger";
  // The source is stopped between taps, so that isPlaying proves a new sound and not the tail of
  // the last one.
  manager->effectOneShotAudioSource->Stop();
  Tap({270, 480});
  EXPECT_TRUE(oneShot());
  EXPECT_EQ(counter->clicks, 1) << "the button's own sound does not forward";
  manager->effectOneShotAudioSource->Stop();
  Tap({270, 480 - 300});
  // With stopPrev the sound goes to its numbered channel and leaves the one-shot source alone.
  EXPECT_FALSE(oneShot());
  EXPECT_TRUE(manager->effectAudioSources.at(4)->isPlaying());
  EXPECT_EQ(counter->clicks, 2);

  // A click on a disabled button plays the disabled clip, or the plain one when there is none.
  SetGlobal("panel", canvas.get());
  // The description names no trigger, so 0 is the default. Moving the sound to channel 6 lets the
  // test read which clip was chosen.
  Lua(R"(
    local btn = panel.transform:Find('Panel/Btn').sceneObject
    btn:GetComponent(Engine.Button).interactable = false
    local sound = btn:GetComponent(PlaySound)
    assert(sound.audioClipDisabled == 'ui_blip' and sound.trigger == 0)
    sound.stopPrev = true
    sound.channel = 6
  )");
  Tap({270, 480});
  EXPECT_EQ(manager->effectAudioSources.at(6)->clip->name(), "ui_blip");
  Lua("panel.transform:Find('Panel/Btn').sceneObject:GetComponent(PlaySound).audioClipDisabled = ''");
  // Lets the 0.2 s clip finish, so channel 6 is free for the next tap.
  StepSeconds(0.3f);
  Tap({270, 480});
  EXPECT_EQ(manager->effectAudioSources.at(6)->clip->name(), "blip");

  // Without a manager nothing sounds, and pointers are still forwarded.
  Destroy(&manager->object());
  Step();
  Tap({270, 480 + 300});
  EXPECT_EQ(counter->clicks, 3);
}

TEST_F(AudioManagerTest, ADisableSoundWaitsForTheCloseAnimation) {
  const auto panel = Spawn(R"(Object { name = 'Panel', FakeCloseAnim {},
    PlaySound { audioClip = 'blip', trigger = 'OnDisable', stopPrev = true, channel = 2 } })");
  // The counterpart without a close animation: its sound plays at deactivation. It names no
  // channel and lands on 1.
  const auto plain =
      Spawn("Object { PlaySound { audioClip = 'blip', trigger = 'OnDisable', stopPrev = true } }");
  panel->SetActive(false);
  EXPECT_TRUE(manager->effectAudioSources.empty()) << "no sound at deactivation with a close animation";
  panel->SetActive(true);
  // Sounds through the hook that PlaySound left with the animation, so channel 2 exists only from
  // here on.
  panel->GetComponent<FakeCloseAnim>()->Close();
  EXPECT_TRUE(manager->effectAudioSources.at(2)->isPlaying());
  plain->SetActive(false);
  EXPECT_TRUE(manager->effectAudioSources.at(1)->isPlaying());
}

}  // namespace
}  // namespace test
}  // namespace wolf
