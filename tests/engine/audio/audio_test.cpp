/*
 * Checks audio playback by measuring the mix a loopback device produces, or by a source's own
 * clock when the device is silent. Synthetic clips go into a source, Step and StepSeconds advance
 * the engine, and the captured samples are reduced to a peak and a pitch. The device has to be
 * opened before sources play, which one fixture does in its constructor and the silent tests do in
 * their first line. The last test measures a clip rendered from a recipe without playing it.
 */
#include <cmath>
#include <numbers>

#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

constexpr int kRate = 48000;

// Builds a mono sine at the mixing rate, so 0.5 seconds become 24000 frames.
Ref<AudioClip> Tone(float hertz, float seconds, float amplitude = 0.5f) {
  const int frames = static_cast<int>(seconds * kRate);
  auto clip = Make<AudioClip>(frames, 1, kRate);
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i)
    samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
  clip->SetData(samples, 0);
  return clip;
}

// What one stretch of the mix sounds like: its loudness and its pitch.
struct Heard {
  float peak = 0;
  float hertz = 0;
};

Heard Listen(const std::vector<float>& mix) {
  Heard heard;
  int crossings = 0;
  for (std::size_t i = 0; i + 2 < mix.size(); i += 2) {
    heard.peak = std::max(heard.peak, std::abs(mix[i]));
    if ((mix[i] < 0) != (mix[i + 2] < 0)) ++crossings;
  }
  heard.hertz = crossings / 2.0f / (static_cast<float>(mix.size()) / 2 / kRate);
  return heard;
}

class AudioTest : public EngineTest {
 protected:
  Ref<AudioSource> Source(AudioClip* clip) {
    auto source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  // The mix of the next `seconds`, in whole frames, after one frame in which the mixer eases into a change.
  Heard Next(float seconds) {
    Step();
    // Throws away what was mixed so far, so that only the coming stretch is measured.
    AudioDevice::TakeMix();
    StepSeconds(seconds);
    return Listen(AudioDevice::TakeMix());
  }
};

class MixedAudioTest : public AudioTest {
 protected:
  MixedAudioTest() { AudioDevice::OpenLoopback(kRate); }
};

TEST_F(MixedAudioTest, TheMixCarriesVolumePitchAndPause) {
  const auto source = Source(Tone(440, 2));
  source->Play();
  Heard heard = Next(0.25f);
  EXPECT_NEAR(heard.hertz, 440, 15);
  // A mono source is spread over both speakers.
  const float full = heard.peak;
  EXPECT_GT(full, 0.2f);

  // Later levels are compared with the measured peak, not with the clip's amplitude, because
  // spreading mono over two speakers changes the level. The two-second clip must outlast all the
  // stretches below; at pitch 2 a quarter second uses up half a second of it.
  source->SetVolume(0.5f);
  EXPECT_NEAR(Next(0.25f).peak, full * 0.5f, 0.05f);
  source->SetPitch(2);
  EXPECT_NEAR(Next(0.25f).hertz, 880, 30);

  AudioListener::SetPause(true);
  // A paused listener freezes the source's time, yet the source still counts as playing.
  const float paused = source->time();
  EXPECT_EQ(Next(0.25f).peak, 0);
  EXPECT_FLOAT_EQ(source->time(), paused);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::SetPause(false);
  EXPECT_GT(Next(0.1f).peak, 0.05f);

  source->mute = true;
  EXPECT_EQ(Next(0.1f).peak, 0);
}

TEST_F(MixedAudioTest, DelaysOneShotsLoopsAndEnds) {
  const auto clip = Tone(300, 0.5f);
  const auto source = Source(clip);
  // The tone sounds from 0.5 s to 1.0 s. The first stretch ends before that, the second lies
  // inside it, and the 40 frames after it run past the end.
  source->PlayDelayed(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Next(0.4f).peak, 0);
  StepSeconds(0.15f);
  EXPECT_GT(Next(0.2f).peak, 0.2f);
  Step(40);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Next(0.2f).peak, 0);

  // One-shots overlap: two together are louder than one.
  source->PlayOneShot(clip);
  const float one = Next(0.1f).peak;
  // Stop ends one-shots too, so the single one does not add to the pair measured next.
  source->Stop();
  source->PlayOneShot(clip);
  source->PlayOneShot(clip);
  EXPECT_GT(Next(0.1f).peak, one * 1.5f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  StepSeconds(1.2f);
  EXPECT_TRUE(source->isPlaying());
  // After 1.2 s a clip of 0.5 s has gone round twice, which leaves 0.2 s.
  EXPECT_NEAR(source->time(), 0.2f, 0.05f);
  EXPECT_GT(Next(0.1f).peak, 0.2f);
}

TEST_F(MixedAudioTest, PlayingStartsWhereTheClipWasSet) {
  auto clip = Make<AudioClip>(kRate, 1, kRate);
  std::vector<float> loudSecondHalf(kRate / 2, 0.8f);
  // Flipping the sign every 50 samples makes a square wave of 480 Hz. It is written from frame
  // 24000 on, so the clip's first half stays silent.
  for (std::size_t i = 0; i < loudSecondHalf.size(); ++i) loudSecondHalf[i] *= (i / 50) % 2 ? 1 : -1;
  clip->SetData(loudSecondHalf, kRate / 2);
  const auto source = Source(clip);
  source->SetTime(0.6f);
  source->Play();
  EXPECT_GT(Next(0.1f).peak, 0.4f);
  // From 0.1 s the stretch ends near 0.2 s, well before the loud half starts at 0.5 s.
  source->SetTime(0.1f);
  EXPECT_EQ(Next(0.1f).peak, 0);
  EXPECT_NEAR(source->time(), 0.2f, 0.02f);
  EXPECT_EQ(source->timeSamples(), static_cast<int>(source->time() * kRate));
  // A time past the end of the one-second clip finishes playback.
  source->SetTime(99);
  StepSeconds(0.05f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, WithoutADeviceSourcesKeepTime) {
  AudioDevice::OpenSilent();
  const auto source = Source(Tone(440, 1));
  source->SetPitch(2);
  source->PlayDelayed(0.25f);
  StepSeconds(0.5f);
  // Of the 0.5 s, 0.25 s pass in the delay; the other 0.25 s at pitch 2 cover 0.5 s of the clip.
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  StepSeconds(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
  source->UnPause();
  // 0.3 s at pitch 2 need 0.6 s of clip where 0.5 s are left, so the source ends and its time
  // returns to 0.
  StepSeconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);

  // Sound follows the unscaled clock, and disabling a source stops it.
  Time::SetTimeScale(0);
  source->loop = true;
  source->Play();
  StepSeconds(0.25f);
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ScriptsPlayClipsTheyMake) {
  AudioDevice::OpenSilent();
  // The offset given to SetData counts from 0 but Lua tables count from 1, so the first sample
  // written is data[2] and data[1] keeps its silence. The sample of 1.5 is clipped to 1, and so is
  // the volume of 7.
  Lua(R"(
    local clip = Engine.AudioClip(4800, 1, 48000)
    clip:SetData({0.5, -0.5, 1.5}, 1)
    local data = clip:GetData()
    assert(data[1] == 0 and math.abs(data[3] + 0.5) < 1e-4 and data[4] == 1)
    assert(math.abs(clip.length - 0.1) < 1e-6)
    local source = Engine.SceneObject("Speaker"):AddComponent(Engine.AudioSource)
    source.clip = clip
    source.volume = 7
    assert(source.volume == 1)
    source:Play()
    assert(source.isPlaying)
    Engine.AudioListener.pause = true
    assert(Engine.AudioListener.pause)
    Engine.AudioListener.pause = false
  )");
  EXPECT_THAT(LuaError("Engine.AudioClip(10, 3, 48000)"), testing::HasSubstr("1 or 2 channels"));
}

TEST_F(AudioTest, ThePackRendersSoundRecipes) {
  // Notes follow one another unless they say `at`: the sine fills 0 to 0.5 s and the square 0.5 to
  // 0.75 s. The noise starts at 0 with no volume, so it neither lengthens the clip nor disturbs
  // the sine.
  UseContent({{"resources/Audios/chirp.sound.lua", R"(
    return SoundRecipe { rate = 16000, volume = 0.5, notes = {
      { wave = "sine", hertz = 400, seconds = 0.5, attack = 0, release = 0 },
      { wave = "square", from = 1000, to = 1000, seconds = 0.25 },
      { wave = "noise", at = 0, seconds = 0.1, volume = 0 } } })"}});
  const auto clip = Resources::Load<AudioClip>("Audios/chirp");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 16000);
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);
  std::vector<float> tone = clip->GetData();
  tone.resize(8000);  // The first half second.
  std::vector<float> stereo;
  for (const float sample : tone) stereo.insert(stereo.end(), {sample, sample});
  const Heard heard = Listen(stereo);
  // The 400 Hz tone reads as 1200 Hz when 16000 samples a second are taken for 48000.
  EXPECT_NEAR(heard.hertz * 16000 / kRate, 400, 5);  // Listen counts time at the mixing rate.
  EXPECT_NEAR(heard.peak, 0.5f, 0.01f);

  const std::pair<const char*, const char*> mistakes[] = {
      {"notes = {}", "needs notes"},
      {"notes = { { wave = 'hum' } }", "'hum' is no wave"},
      {"rate = 100, notes = { {} }", "no sample rate"},
      {"notes = { { seconds = 100 } }", "at most 60 seconds"},
  };
  for (const auto& [recipe, message] : mistakes) {
    // Mistakes surface while the content is packed, before anything is loaded.
    EXPECT_THAT(
        [&] {
          UseContent({{"resources/bad.sound.lua", fmt::format("return {{ {} }}", recipe)}});
        },
        testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace wolf::test
