/*
 * Plays tiny generated clips through the one AudioMgr and steps the engine by frames or seconds to
 * see which sources sound, and how loud. The first play of a clip waits for its load, so tests
 * step two or three frames before they look at sources; later plays of it start within the call.
 * Sources stay in allAudioSources in the order they were made, which lets tests address them by
 * index.
 */
#include "gameplay/audio/audio_mgr.h"
#include "engine/base/random.h"
#include "engine/host/preferences.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

// Two clips of a tenth of a second each.
class AudioMgrTest : public EngineTest {
 protected:
  AudioMgrTest() {
    // Each clip is 800 two-byte samples at 8000 a second, hence 0.1 s; the waits below are chosen
    // against that length.
    const std::string clip = "return AudioClip { frequency = 8000, data = string.rep('\\0\\16', 800) }";
    UseContent({{"resources/Audios/wolf_run.lua", clip}, {"resources/Audios/deer_death.lua", clip}});
  }

  std::vector<Ref<AudioSource>> Playing() const {
    std::vector<Ref<AudioSource>> playing;
    for (const auto& source : AudioMgr::Instance().allAudioSources)
      if (source->isPlaying()) playing.push_back(source);
    return playing;
  }
};

TEST_F(AudioMgrTest, SourcesAreReusedOnceIdleAndClipsLoadOnce) {
  auto& audio = AudioMgr::Instance();
  audio.PlayAudio({"deer_death"}, AudioType::EFFECT);
  EXPECT_TRUE(audio.allAudioSources.empty()) << "the first play waits for its clip";
  Step(2);
  audio.PlayAudio({"deer_death"}, AudioType::EFFECT, 0.5f);
  EXPECT_EQ(Playing().size(), 2) << "a cached clip plays at once, on a second source";
  EXPECT_EQ(audio.allAudioSources[1]->volume(), 0.5f);
  EXPECT_EQ(audio.audios.size(), 1);

  // Outlasts both 0.1 s plays, so the next play finds two idle sources, takes the first of them
  // and adds no third.
  StepSeconds(0.3f);
  EXPECT_TRUE(Playing().empty());
  audio.PlayAudio({"deer_death"}, AudioType::EFFECT);
  EXPECT_EQ(Playing(), std::vector{audio.allAudioSources[0]});
  EXPECT_EQ(audio.allAudioSources.size(), 2);

  // A clip that cannot be found must not cost a source, even after the frames a load takes.
  audio.PlayAudio({"no_such_clip"}, AudioType::EFFECT);
  Step(2);
  EXPECT_EQ(audio.allAudioSources.size(), 2);
}

TEST_F(AudioMgrTest, ProbabilityDecidesHowOftenAPlayHappens) {
  auto& audio = AudioMgr::Instance();
  Random::Seed(5);
  // Brings the clip in beforehand, so that a play in the loop shows in Playing() within the same
  // round, without a step.
  audio.PlayAudio({"wolf_run"}, AudioType::EFFECT);
  Step(2);
  int played = 0;
  for (int i = 0; i < 400; ++i) {
    audio.PlayAudio(std::vector<std::string>{"wolf_run"}, AudioType::EFFECT, 1, 0.5f);
    played += static_cast<int>(Playing().size());
    // Without this stop a play would be counted again in the next round, as no time passes in the
    // loop.
    audio.StopAudio("wolf_run");
  }
  // 400 tries at 0.5 give 200 on average with a standard deviation of 10, so the bounds lie five
  // deviations out.
  EXPECT_GT(played, 150);
  EXPECT_LT(played, 250);
}

TEST_F(AudioMgrTest, StoppingAClipDropsAPlayThatStillWaitsForIt) {
  auto& audio = AudioMgr::Instance();
  audio.PlayLoopAudio({"wolf_run"}, AudioType::EFFECT);
  audio.PlayAudio({"deer_death"}, AudioType::EFFECT);
  audio.StopAudio("wolf_run");
  Step(3);
  ASSERT_EQ(Playing().size(), 1u) << "the other clip still plays";
  EXPECT_EQ(Playing().front()->clip->name(), "Audios/deer_death");
  audio.PlayLoopAudio({"wolf_run"}, AudioType::EFFECT);
  EXPECT_EQ(Playing().size(), 2u) << "the clip came all the same, and plays at once now";
}

TEST_F(AudioMgrTest, StoppingCatchesEveryHolderAndFadesOut) {
  auto& audio = AudioMgr::Instance();
  audio.PlayLoopAudio({"wolf_run"}, AudioType::EFFECT, 0.8f);
  audio.PlayAudio({"deer_death"}, AudioType::EFFECT);
  Step(2);
  ASSERT_EQ(Playing().size(), 2);
  audio.StopAudio("wolf_run", 0.5f);
  StepSeconds(0.25f);
  const Ref<AudioSource> running = audio.allAudioSources[0];
  EXPECT_TRUE(running->isPlaying());
  // Halfway through the 0.5 s fade, 0.8 has fallen to 0.4; the tolerance allows for whole frames.
  EXPECT_NEAR(running->volume(), 0.4f, 0.05f);
  StepSeconds(0.3f);
  EXPECT_FALSE(running->isPlaying());
  EXPECT_EQ(running->clip->name(), "Audios/wolf_run") << "a stopped source keeps its clip";

  // A fade-in rises to the stored level of its type.
  audio.PlayLoopAudio("wolf_run", AudioType::BG, 1, 0);
  EXPECT_EQ(running->volume(), 0);
  StepSeconds(1.1f);
  EXPECT_EQ(running->volume(), 1);
}

TEST_F(AudioMgrTest, LevelsApplyByTypeAndAreStoredOnlyBySave) {
  auto& audio = AudioMgr::Instance();
  EXPECT_EQ(audio.Vol(), 1);
  EXPECT_FLOAT_EQ(audio.EffectVol(), 0.7f);
  audio.PlayLoopAudio({"wolf_run"}, AudioType::BG);
  audio.PlayLoopAudio({"deer_death"}, AudioType::EFFECT);
  Step(2);
  audio.ChangeEffectVolume(0.3f);
  // The music's source, made first, keeps its level of 1 while the effect's follows the change at
  // once.
  EXPECT_EQ(audio.allAudioSources[0]->volume(), 1);
  EXPECT_FLOAT_EQ(audio.allAudioSources[1]->volume(), 0.3f);
  EXPECT_FALSE(Preferences::HasKey("EffectVolFile"));
  audio.Save();
  EXPECT_FLOAT_EQ(Preferences::GetFloat("EffectVolFile"), 0.3f);
  audio.MuteBG();
  EXPECT_EQ(audio.allAudioSources[0]->volume(), 0);
  // MuteBG reaches the store without a Save; the fallback of 1 makes a missing key fail here.
  EXPECT_EQ(Preferences::GetFloat("VolFile", 1), 0);
}

// Levels out of 0..1 in the store, as an edited or damaged file may hold them, are read within it.
TEST_F(AudioMgrTest, StoredLevelsAreReadWithinZeroToOne) {
  Preferences::SetFloat("VolFile", 7);
  Preferences::SetFloat("EffectVolFile", -2);
  auto& audio = AudioMgr::Instance();
  EXPECT_EQ(audio.Vol(), 1);
  EXPECT_EQ(audio.EffectVol(), 0);
  // Both fades last 0.1 s and start at 0. The effect is asked for first and gets source 0, which
  // leaves source 1 to the music.
  audio.PlayAudio("deer_death", AudioType::EFFECT, 0.1f, 0);
  audio.PlayLoopAudio("wolf_run", AudioType::BG, 0.1f, 0);
  StepSeconds(0.3f);
  EXPECT_EQ(audio.allAudioSources[1]->volume(), 1) << "the music rose to 1 and no further";
}

TEST_F(AudioMgrTest, AnActionPlaysAndStopsWithItsObject) {
  const auto deer = Spawn(R"(Object {
    AudioAction { isOnEnablePlay = true, isDestroyStop = true, clipName = "deer_death",
                  clipNames = { "deer_death" }, isLoop = true },
  })");
  Step(2);
  ASSERT_EQ(Playing().size(), 1);
  // The action loops, so silence here comes from switching the object off and not from the clip's
  // end.
  deer->SetActive(false);
  EXPECT_TRUE(Playing().empty());
}

}  // namespace
}  // namespace wolf::test
