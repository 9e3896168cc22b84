/*
 * Encodes small synthetic films in memory and checks them at three levels: the decoder alone,
 * films drawn from Lua recipes by the content pack, and the player component inside a stepped
 * scene. The tests recognise a frame by its colours: the upper half has a colour that follows from
 * the frame number, the lower half a fixed one, so a wrong or late picture shows up as a wrong
 * colour. The player tests set a clip or URL, step the engine so that the film is read, and then
 * compare state, clock, callback counts and the picture on the raw image.
 */
#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/video/video_codec.h"
#include "engine/video/video_player.h"
#include "support/engine_test.h"
#include "support/films.h"

namespace wolf::test {
namespace {

// Rows count from the bottom of a bitmap, so three quarters of the height lies in the upper half:
// in a picture 48 pixels high this samples row 36, and Bottom samples row 12.
Color32 Top(const Bitmap& picture) { return picture.Get(picture.width() / 2, picture.height() * 3 / 4); }
Color32 Bottom(const Bitmap& picture) { return picture.Get(picture.width() / 2, picture.height() / 4); }

// A new decoder already stands on frame 0, so Next is called only from the second frame on: a film
// of 40 frames gives 39 successful calls, and the one after them reports the end.
TEST(VideoCodecTest, DecodesEveryFrameThatWasEncoded) {
  // The last film is a single 2 x 2 picture, for which the very first call of Next must already
  // report the end.
  for (const Film film : {Film{}, Film{.width = 64, .height = 48, .frames = 40, .framesPerSecond = 30},
                          Film{.width = 2, .height = 2, .frames = 1}}) {
    SCOPED_TRACE(testing::Message() << film.width << " x " << film.height);
    VideoDecoder decoder(EncodeFilm(film));
    EXPECT_EQ(decoder.width(), film.width);
    EXPECT_EQ(decoder.height(), film.height);
    EXPECT_EQ(decoder.frameRate(), film.framesPerSecond);
    Bitmap picture;
    for (int frame = 0; frame < film.frames; ++frame) {
      if (frame > 0) {
        ASSERT_TRUE(decoder.Next());
      }
      ASSERT_EQ(decoder.frame(), frame);
      decoder.Read(picture);
      ASSERT_EQ(picture.width(), film.width);
      if (film.height < 4) continue;  // Too small to hold two colours apart in 4:2:0.
      EXPECT_TRUE(LooksLike(Top(picture), FilmTop(frame))) << "frame " << frame;
      EXPECT_TRUE(LooksLike(Bottom(picture), kFilmBottom)) << "frame " << frame;
    }
    EXPECT_FALSE(decoder.Next());
    EXPECT_FALSE(decoder.Next()) << "the end stays the end";

    // Rewinding has to work from the end of the stream too, and the first picture can then be read
    // without a call of Next.
    decoder.Rewind();
    EXPECT_EQ(decoder.frame(), 0);
    decoder.Read(picture);
    if (film.height >= 4) {
      EXPECT_TRUE(LooksLike(Top(picture), FilmTop(0)));
    }
  }
}

// Two separate encodings must match byte for byte, so nothing that changes from run to run, such
// as a clock or a random stream number, may get into the output.
TEST(VideoCodecTest, TheSamePicturesGiveTheSameBytes) { EXPECT_EQ(EncodeFilm({}), EncodeFilm({})); }

TEST(VideoCodecTest, RefusesWhatIsNoIntactFilm) {
  const Bytes film = EncodeFilm({});
  const auto cut = [&](std::size_t size) {
    return Bytes(film.begin(), film.begin() + static_cast<long>(size));
  };
  // A page is a header of 27 bytes, its segment table, then the segments.
  std::size_t firstPage = 27 + film[26];
  // Byte 26 of the header counts the segments and each table entry is the length of one. A page
  // with a single segment of 42 bytes would thus take 27 + 1 + 42 = 70 bytes.
  for (int segment = 0; segment < film[26]; ++segment) firstPage += film[27 + segment];
  // The first page is enough to recognise the stream as Theora but holds no picture, so a film cut
  // there fails with another message than bytes that are no film at all.
  const struct {
    const char* what;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {"nothing", {}, "no Theora video"},
      {"text", ToBytes("plainly not a film, but long enough to look for pages in"), "no Theora video"},
      {"the first page alone", cut(firstPage), "ends before its first frame"},
      {"half a header", cut(film.size() / 8), "ends before its first frame"},
  };
  for (const auto& bad : cases) {
    // The constructor itself must throw, since it reads up to the first frame. Only Error is
    // caught here; an exception of another type ends the test as a failure.
    try {
      VideoDecoder decoder(bad.bytes);
      ADD_FAILURE() << bad.what << " was read";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(bad.error)) << bad.what;
    }
  }
  // 4:2:0 stores one colour sample for each 2 x 2 pixels, which is why sizes must be even. The
  // height is even here, so the refusal rests on the width alone.
  EXPECT_THROW(EncodeVideo({.width = 3, .height = 4}, [](int, Bitmap&) {}), Error) << "odd widths cannot be";
}

TEST(VideoCodecTest, ADamagedMiddleLosesFramesButNeverCrashes) {
  const Bytes film = EncodeFilm({.width = 64, .height = 48, .frames = 48});
  // Flip bytes all over the stream after its headers, each time in a fresh copy; a page whose
  // checksum fails is dropped, and the decoder goes on with the next.
  for (std::size_t at = film.size() / 4; at < film.size(); at += film.size() / 23) {
    // The loop starts a quarter into the stream and moves on by a twenty-third of it, which makes
    // about 18 damaged copies.
    Bytes damaged = film;
    // XOR with a value other than zero changes the byte whatever it was, so no copy stays intact
    // by chance.
    damaged[at] ^= 0x5a;
    try {
      VideoDecoder decoder(damaged);
      // Counting starts at one because the constructor has already decoded the first frame.
      int frames = 1;
      Bitmap picture;
      while (decoder.Next()) {
        decoder.Read(picture);
        ++frames;
      }
      // Only upper bounds can be checked, as the number of lost frames depends on where the damage
      // fell. Neither the count nor the frame number may run past the 48 frames of the film.
      EXPECT_LE(frames, 48);
      EXPECT_LE(decoder.frame(), 47);
    } catch (const Error&) {
      // A damaged first frame is refused outright; that is fine too.
    }
  }
  // Cut short: the frames before the cut still play.
  VideoDecoder decoder(Bytes(film.begin(), film.begin() + static_cast<long>(film.size() / 2)));
  // No exception is caught for the shortened film: its headers and first frame lie before the cut,
  // so opening it has to succeed.
  int frames = 1;
  while (decoder.Next()) ++frames;
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 48);
}

using VideoRecipeTest = EngineTest;

TEST_F(VideoRecipeTest, ThePackDrawsAndEncodesFilms) {
  UseContent({{"resources/Films/dusk.video.lua", R"(
    return VideoRecipe { width = 64, height = 48, fps = 10, seconds = 1, quality = 60,
      sky = { "#c03020", "#2040c0" },
      layers = { { shape = "disc", color = "#ffffff", radius = 6, from = { 10, 24 }, to = { 54, 24 } } } })"}});
  // The load path is the content path without the "resources/" folder and the ".video.lua" ending.
  const auto clip = Resources::Load<VideoClip>("Films/dusk");
  ASSERT_TRUE(clip);
  VideoDecoder decoder(clip->data);
  EXPECT_EQ(decoder.width(), 64);
  EXPECT_EQ(decoder.height(), 48);
  EXPECT_EQ(decoder.frameRate(), 10);
  Bitmap picture;
  decoder.Read(picture);
  // Row 46 of 48 is near the top and row 1 near the bottom. Both sky colours carry 0xc0 = 192 in
  // the channel tested, which leaves room above 150 for losses in the encoding.
  EXPECT_GT(picture.Get(32, 46).r, 150) << "the sky's top is red";
  EXPECT_GT(picture.Get(32, 1).b, 150) << "its bottom blue";
  // Green tells disc from sky: the white disc has 255, while the sky runs between 0x30 = 48 and
  // 0x40 = 64. With radius 6 around x = 10 the disc ends at 16, far from the second sample at 54.
  EXPECT_GT(picture.Get(10, 24).g, 220) << "the disc starts on the left";
  EXPECT_LT(picture.Get(54, 24).g, 120);
  while (decoder.Next()) {
  }
  // One second at 10 frames a second gives 10 frames, numbered 0 to 9.
  EXPECT_EQ(decoder.frame(), 9);
  decoder.Read(picture);
  EXPECT_GT(picture.Get(54, 24).g, 220) << "and ends on the right";

  const std::pair<const char*, const char*> mistakes[] = {
      {"layers = { { shape = 'cube', color = '#fff' } }", "'cube' is no shape"},
      {"layers = { { shape = 'disc', color = 'dusk' } }", "'dusk' is no colour"},
      {"seconds = 100", "at most 30 seconds"},
      {"width = 33", "even"},
      {"sky = { '#000' }", "the sky is { top colour, bottom colour }"},
  };
  for (const auto& [recipe, message] : mistakes) {
    EXPECT_THAT(
        [&] {
          // Doubled braces are literal ones for fmt, so "width = 33" becomes "return { width = 33
          // }". UseContent itself throws, so a bad recipe is reported before anything loads the
          // film.
          UseContent({{"resources/bad.video.lua", fmt::format("return {{ {} }}", recipe)}});
        },
        testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
  }
}

// Puts the player and its raw image on one object and counts the callbacks, so that tests can tell
// how often the film got ready or ended.
class VideoPlayerTest : public EngineTest {
 protected:
  VideoPlayerTest() {
    screen = Spawn(R"(Object { name = 'Screen', RectTransform { sizeDelta = { 36, 20 } }, RawImage {},
                               VideoPlayer { targetRawImage = '.' } })");
    player = screen->GetComponent<VideoPlayer>();
    player->onReady = [this] { ++readies; };
    player->onEnd = [this] { ++ends; };
  }

  // Reads the picture back from the raw image and not from the player, which covers the way to the
  // screen too. It may be called only once a picture is shown, as the texture is not checked for
  // null.
  Color32 Shown() const { return Top(screen->GetComponent<RawImage>()->texture()->bitmap()); }

  Ref<SceneObject> screen;
  Ref<VideoPlayer> player;
  // The counters run on through a whole test and are not reset, so later checks expect totals,
  // such as two ends after a replay.
  int readies = 0, ends = 0;
};

TEST_F(VideoPlayerTest, GetsReadyInTheNextFrameAndPlaysOnTheUnscaledClock) {
  Step();
  EXPECT_EQ(player->state(), VideoState::kNotReady) << "nothing to play";
  player->clip = MakeFilm();  // 12 frames at 24 a second: half a second.
  EXPECT_EQ(player->state(), VideoState::kNotReady) << "read in the next update";
  Step();
  ASSERT_EQ(player->state(), VideoState::kReady);
  EXPECT_EQ(readies, 1);
  EXPECT_EQ(player->width(), 36);
  EXPECT_TRUE(LooksLike(Shown(), FilmTop(0))) << "the first picture shows while ready";

  // With the game's time scale at zero, playback can only advance if the player uses the unscaled
  // clock.
  Time::SetTimeScale(0);
  player->Play();
  StepSeconds(0.25f);
  EXPECT_EQ(player->state(), VideoState::kPlaying);
  EXPECT_NEAR(player->time(), 0.25, 0.02);
  // The expected frame is worked out from the player's own time: 0.25 s would be frame 6, but a
  // time slightly below that is still frame 5.
  EXPECT_EQ(player->frame(), static_cast<int>(player->time() * 24));
  EXPECT_TRUE(LooksLike(Shown(), FilmTop(player->frame())));

  player->Pause();
  const int paused = player->frame();
  StepSeconds(0.5f);
  EXPECT_EQ(player->state(), VideoState::kPaused);
  EXPECT_EQ(player->frame(), paused);
  EXPECT_EQ(ends, 0);

  player->Play();
  ASSERT_TRUE(StepUntil([&] { return ends == 1; }, 40));
  EXPECT_EQ(player->state(), VideoState::kEnded);
  // Frame 11 starts at 11/24 = 0.458 s and stays until 0.5 s; ending as soon as it appears would
  // cut it short.
  EXPECT_NEAR(player->time(), 0.5, 0.02) << "the last picture had its twenty-fourth of a second";
  EXPECT_TRUE(LooksLike(Shown(), FilmTop(11)));
  Step(10);
  EXPECT_EQ(ends, 1) << "the end comes once";

  // The rewind happens inside Play, so frame and picture are checked without a step in between.
  player->Play();  // After the end: from the start.
  EXPECT_EQ(player->frame(), 0);
  EXPECT_TRUE(LooksLike(Shown(), FilmTop(0)));
  ASSERT_TRUE(StepUntil([&] { return ends == 2; }, 40));
  EXPECT_EQ(readies, 1) << "the film was read once";
}

TEST_F(VideoPlayerTest, PlayBeforeReadyPlaysOnceReadyAndLoopingEndsEachRound) {
  player->clip = MakeFilm();
  player->isLooping = true;
  player->Play();
  EXPECT_EQ(player->state(), VideoState::kNotReady);
  Step();
  // The early Play is remembered: the step that reads the film goes straight on to playing, yet
  // still reports ready once.
  EXPECT_EQ(player->state(), VideoState::kPlaying);
  EXPECT_EQ(readies, 1);
  StepSeconds(1.3f);
  // The time starts again with each round: 1.3 s is two rounds of 0.5 s, with 0.3 s played of the
  // third.
  EXPECT_EQ(ends, 2) << "two rounds of half a second";
  EXPECT_EQ(player->state(), VideoState::kPlaying);
  EXPECT_NEAR(player->time(), 0.3, 0.03);
  EXPECT_TRUE(LooksLike(Shown(), FilmTop(player->frame())));

  player->Stop();
  EXPECT_EQ(player->state(), VideoState::kReady);
  EXPECT_EQ(player->frame(), 0);

  // Another clip starts over: not ready until it is read.
  player->clip = MakeFilm({.width = 64, .height = 48, .frames = 4});
  Step();
  // Ready and not playing, because Stop also ended the earlier request to play.
  EXPECT_EQ(player->state(), VideoState::kReady);
  EXPECT_EQ(player->width(), 64);
  EXPECT_EQ(player->texture()->width(), 64) << "the texture takes the new size";
  EXPECT_EQ(readies, 2);
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFilmIsALoggedErrorAndStaysNotReady) {
  auto damaged = Make<VideoClip>();
  damaged->SetName("broken");
  // Begins like an Ogg page, so the reader has to look further than the first four bytes to refuse
  // it.
  damaged->data = ToBytes("OggS, and then nothing that a reader could use");
  WriteFileAtomically(temp / "film.ogv", EncodeFilm({}));
  const struct {
    Ref<VideoClip> clip;
    std::string url;
    const char* error;
  } cases[] = {
      {damaged, "", "cannot play the clip 'broken': no Theora video"},
      {nullptr, (temp / "absent.ogv").string(), "absent.ogv"},
      {nullptr, (temp / "film.ogv").string(), nullptr},
  };
  // One player goes through all the cases in order. The good film must come last, since the
  // failures before it expect that nothing has been ready yet.
  for (const auto& film : cases) {
    player->clip = film.clip;
    player->url = film.url;
    player->Play();
    Step(2);
    if (film.error) {
      // Two steps follow Play but just one error is expected, so a failed film is not tried and
      // logged again in each frame.
      EXPECT_EQ(TakeErrors(film.error), 1) << film.error;
      EXPECT_EQ(player->state(), VideoState::kNotReady);
      EXPECT_EQ(readies, 0);
    } else {
      EXPECT_EQ(player->state(), VideoState::kPlaying) << "a file plays like a clip";
    }
  }
}

TEST_F(VideoPlayerTest, ShowsOnARenderersMaterial) {
  auto cube =
      Spawn(R"(Object { MeshRenderer { sharedMaterial = Material { shader = 'Unlit/Transparent' } } })");
  // The target has to be set before the step that reads the film, after which the material is
  // expected to hold the texture.
  player->targetRenderer = cube->GetComponent<Renderer>();
  player->clip = MakeFilm();
  Step();
  ASSERT_EQ(player->state(), VideoState::kReady);
  EXPECT_EQ(cube->GetComponent<Renderer>()->material()->mainTexture(), player->texture());
  EXPECT_EQ(screen->GetComponent<RawImage>()->texture(), player->texture()) << "and on the raw image too";
}

}  // namespace
}  // namespace wolf::test
