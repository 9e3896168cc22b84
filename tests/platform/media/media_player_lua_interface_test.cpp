#include "platform/media/media_player_lua_interface.h"

#include "support/engine_test.h"
#include "support/films.h"

namespace wolf::test {
namespace {

// A player and its facade, driven from Lua as the game's scripts drive them.
class MediaPlayerLuaInterfaceTest : public EngineTest {
 protected:
  MediaPlayerLuaInterfaceTest() {
    auto object =
        Spawn(R"(Object { name = 'Film', VideoPlayer {}, MediaPlayerLuaInterface { ctrl = '.' } })");
    SetGlobal("media", object->GetComponent<MediaPlayerLuaInterface>().get());
    SetGlobal("film", MakeFilm().get());  // Half a second.
    Lua("finished = 0; player = media.ctrl");
  }
};

TEST_F(MediaPlayerLuaInterfaceTest, PlaysAReadyPlayerAtOnceAndFinishesAtTheEnd) {
  Lua("player.clip = film");
  Step();
  Lua(R"(assert(player.state == Engine.VideoState.Ready)
         media:Play(function() finished = finished + 1 end)
         assert(player.state == Engine.VideoState.Playing, "at once"))");
  StepSeconds(0.4f);
  Lua("assert(finished == 0 and player.isPlaying)");
  StepSeconds(0.2f);
  Lua("assert(finished == 1 and player.state == Engine.VideoState.Ended)");

  // Played again with no finish: the old one is replaced by nothing.
  Lua("media:Play()");
  StepSeconds(0.6f);
  Lua("assert(finished == 1 and player.state == Engine.VideoState.Ended)");

  // A finish that plays once more replaces itself while it runs.
  Lua(R"(rounds = 0
         local function again()
           rounds = rounds + 1
           if rounds < 3 then media:Play(again) end
         end
         media:Play(again))");
  StepSeconds(1.7f);
  Lua("assert(rounds == 3 and player.state == Engine.VideoState.Ended, rounds)");
}

TEST_F(MediaPlayerLuaInterfaceTest, PlayBeforeReadyWaitsForTheReadyEventAndReplacesEarlierHandlers) {
  Lua(R"(readied, ended, first, second = 0, 0, 0, 0
         player.onReady = function() readied = readied + 1 end
         player.onEnd = function() ended = ended + 1 end
         media:Play(function() first = first + 1 end)
         media:Play(function() second = second + 1 end)
         assert(player.state == Engine.VideoState.NotReady)
         player.clip = film)");
  Step();
  Lua("assert(player.state == Engine.VideoState.Playing, 'the ready event started it')");
  StepSeconds(0.6f);
  Lua(R"(assert(second == 1, "the last finish is called")
         assert(first == 0 and readied == 0 and ended == 0, "earlier handlers were replaced"))");
}

TEST_F(MediaPlayerLuaInterfaceTest, AFacadeWithoutAPlayerIsAnErrorThatNamesIt) {
  Lua("media.ctrl = nil");
  EXPECT_THAT(LuaError("media:Play(function() end)"), testing::HasSubstr("MediaPlayerLuaInterface"));
}

}  // namespace
}  // namespace wolf::test
