#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/net/tcp.h"
#include "pack/pack.h"
#include "platform/net/wire_peer.h"
#include "support/process.h"

// The game as a player runs it, against a peer that floods it or stops reading, with its memory read
// from outside: the resident size that the system reports for it.
namespace wolf::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class PeerProgramTest : public testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // Its quarantine keeps what is freed, so the resident size grows with any churn.
    GTEST_SKIP() << "the address sanitizer's game says nothing by its resident size";
#endif
  }
  // The game's content with `title` in place of the title script, which the launcher shows first.
  std::unique_ptr<Process> Play(const std::string& title) {
    const fs::path content = temp / "content";
    fs::copy(SourceFolder() / "content", content, fs::copy_options::recursive);
    WriteTree(content, {{"framework/scripts/title.lua", title}});
    pack::Pack({.contentFolder = content, .dataFolder = temp / "data"});
    return std::make_unique<Process>(std::vector<std::string>{
        BuildFolder() / "wolfpack", "--no-draw", "--data", temp / "data", "--save", temp / "save"});
  }
  // Waits for a line of the game's output that holds `text`.
  static bool Says(const Process& game, std::string_view text, std::chrono::seconds wait = 30s) {
    const auto deadline = Clock::now() + wait;
    while (game.outputSoFar().find(text) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
  // The largest growth of the game's resident size over `period`, in MiB, while `work` runs.
  template <class Work>
  static double GrowthWhile(const Process& game, std::chrono::seconds period, Work work) {
    const long before = wire::ResidentKilobytes(game.pid());
    long most = before;
    const auto end = Clock::now() + period;
    while (Clock::now() < end) {
      work();
      most = std::max(most, wire::ResidentKilobytes(game.pid()));
    }
    return static_cast<double>(most - before) / 1024;
  }

  TempFolder temp;
};

// A server that sends 64 KiB frames as fast as the game takes them, for eight seconds, to scripts that
// take each one. What waits is held at the game's bound, the rest waits in the server's socket, and the
// packets that the scripts have handled are freed as they come: the game's memory stays flat. Every
// frame reaches the scripts, in order.
TEST_F(PeerProgramTest, AFloodingServerLeavesTheGamesMemoryFlat) {
  wire::Server server;
  auto game = Play(fmt::format(R"(
local M = {{}}
function M.Show()
  local net, expected = ZolNet.instance, 0
  net.onReceivePacketEvent = function(packet)
    if packet.Type == 2 then print("probe: end after " .. expected) return end
    local n = packet:ReadInt()
    if n ~= expected then print("probe: got " .. n .. " for " .. expected) end
    expected = n + 1
  end
  net:Connect("127.0.0.1", {}, false)
end
return M
)",
                               server.port()));
  auto peer = server.Accept(60s);
  ASSERT_TRUE(peer);
  peer->Shake(0x5EED);
  wire::Bytes body(64 << 10, 0x77);
  const auto flood = [&] {
    const int n = peer->framesStarted();
    for (int i = 0; i < 4; ++i) body[i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
    peer->Send(5, body, 50ms);
  };
  GrowthWhile(*game, 1s, flood);  // The first buffers fill.
  const double growth = GrowthWhile(*game, 8s, flood);
  EXPECT_LT(growth, 32) << "MiB";
  const int frames = peer->framesStarted();
  ASSERT_TRUE(peer->Send(2, {}, 120s));  // What waited of the last frame, and the end.
  ASSERT_TRUE(Says(*game, "probe: end after", 120s));
  EXPECT_THAT(game->outputSoFar(), testing::HasSubstr(fmt::format("probe: end after {}\n", frames)));
  EXPECT_THAT(game->outputSoFar(), testing::Not(testing::HasSubstr("probe: got")));
}

// A console tool that shakes and reads nothing while the scripts log 6,000 lines a second: what waits for
// it stays small.
TEST_F(PeerProgramTest, AConsoleToolThatDoesNotReadLeavesTheGamesMemoryFlat) {
  try {
    net::TcpListener("127.0.0.1", 13214);
  } catch (const std::exception&) {
    GTEST_SKIP() << "the console's port is taken";
  }
  auto game = Play(R"(
local M = {}
function M.Show()
  LuaBreakPoint.instance:StartDebug()
  local line = string.rep("w", 200)
  LuaHelper.ListenUpdate(function()
    for i = 1, 100 do print(line) end
  end)
  print("probe: listening")
end
return M
)");
  ASSERT_TRUE(Says(*game, "probe: listening", 60s));
  auto tool = wire::Dial(13214);
  ASSERT_TRUE(tool);
  tool->Shake(0x7001);
  const auto wait = [] { std::this_thread::sleep_for(50ms); };
  GrowthWhile(*game, 2s, wait);  // The socket's buffers fill.
  EXPECT_LT(GrowthWhile(*game, 8s, wait), 32) << "MiB";
  const auto frame = tool->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->type, 301);
}

}  // namespace
}  // namespace wolf::test
