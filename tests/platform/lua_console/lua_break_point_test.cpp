#include "platform/lua_console/lua_break_point.h"

#include <chrono>
#include <future>

#include "core/lua_host/lua_entry.h"
#include "engine/net/tcp.h"
#include "engine/script/interpreter.h"
#include "engine/types/convert.h"
#include "platform/net/wire_peer.h"
#include "support/engine_test.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

std::string TextOf(Packet packet) { return packet.ReadString(); }
std::string TextOf(const wire::Frame& frame) { return wire::TextOf(frame.body); }

class LuaBreakPointTest : public EngineTest {
 protected:
  LuaBreakPointTest() {
    LuaBreakPoint::listenPort = 0;
    LuaEntry::instance().lua = std::make_unique<LuaSvr>();
    LuaEntry::instance().lua->BlockInit();
  }

  ScriptValue Host(std::string_view source) {
    return LuaEntry::instance().lua->interpreter().Run(source, "=test");
  }
  LuaBreakPoint& console() { return LuaBreakPoint::instance(); }

  // A tool that has connected and sent its shake, written from the wire format alone.
  std::unique_ptr<wire::Peer> Tool() {
    auto tool = wire::Dial(console().localPort());
    if (tool) tool->Shake(4242);
    return tool;
  }
  static void Send(wire::Peer& tool, std::int32_t type, std::string_view text) {
    tool.Send(type, wire::Text(text));
  }
  // The tool's next frame, while the frames go on.
  std::optional<wire::Frame> Reply(wire::Peer& tool) {
    auto frame = std::async(std::launch::async, [&] { return tool.Receive(); });
    StepInRealTime([&] { Step(); }, [&] { return frame.wait_for(0s) == std::future_status::ready; });
    return frame.get();
  }
  bool WaitFor(const std::function<bool()>& condition) {
    return StepInRealTime([&] { Step(); }, condition);
  }
  bool HostSays(std::string_view expression) {
    return Host(fmt::format("return {}", expression)).As<bool>().value_or(false);
  }
};

TEST_F(LuaBreakPointTest, ListensOnlyOnceStarted) {
  Step(3);
  EXPECT_EQ(console().localPort(), 0);
  console().StartDebug();
  EXPECT_EQ(TakeInfos("LuaBreakPoint START"), 1);
  EXPECT_NE(console().localPort(), 0);
  EXPECT_THROW(net::TcpListener("127.0.0.1", console().localPort()), std::exception);
}

TEST_F(LuaBreakPointTest, RunsTextsInOrderAndSendsBackLogsAndErrors) {
  console().StartDebug();
  auto tool = Tool();
  ASSERT_TRUE(tool);
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  EXPECT_EQ(TakeInfos("Debugger Connected"), 1);

  Send(*tool, 99, "n = 1");
  Send(*tool, 99, "n = n * 10 + 2");
  std::this_thread::sleep_for(200ms);  // Both arrive before the next frame.
  Step();
  EXPECT_TRUE(HostSays("n == 1"));
  Step();
  EXPECT_TRUE(HostSays("n == 12"));

  Send(*tool, 99, "print('first') print('second')");
  for (const char* line : {"first", "second"}) {
    const auto reply = Reply(*tool);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 301);
    EXPECT_EQ(TextOf(*reply), line);
  }

  Send(*tool, 99, "this is not lua");
  auto reply = Reply(*tool);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, 301);
  EXPECT_THAT(TextOf(*reply), HasSubstr("'=' expected near 'is'"));

  Send(*tool, 99, "error('howl')");
  reply = Reply(*tool);
  ASSERT_TRUE(reply);
  EXPECT_THAT(TextOf(*reply), HasSubstr("howl"));
  EXPECT_THAT(TextOf(*reply), HasSubstr("traceback"));
  EXPECT_EQ(TakeErrors("howl"), 1);

  // A line longer than a packet holds is cut, never inside a character.
  Host("print('a' .. string.rep('\xE7\x8B\xBC', 2000))");
  reply = Reply(*tool);
  ASSERT_TRUE(reply);
  const std::string cut = TextOf(*reply);
  EXPECT_EQ(cut.size(), 1 + 3 * 1361u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "\xE7\x8B\xBC");

  // Other types go to msgIn; Write sends any type.
  Host("LuaBreakPoint.instance.msgIn = function(p) got = p.Type .. ':' .. p:ReadString() end");
  Send(*tool, 5, "hello");
  ASSERT_TRUE(WaitFor([&] { return HostSays("got == '5:hello'"); }));
  Host("LuaBreakPoint.Write(77, 'to the tool')");
  reply = Reply(*tool);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, 77);
  EXPECT_EQ(TextOf(*reply), "to the tool");
}

TEST_F(LuaBreakPointTest, OneToolAtATimeAndQueuedPacketsGoWithIt) {
  Host("LuaBreakPoint.Write(301, 'nobody hears this')");  // No tool: nothing, no error.
  console().StartDebug();
  auto first = Tool();
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  EXPECT_EQ(TakeInfos("Debugger Connected"), 1);
  auto second = Tool();  // Waits until the first has gone.
  Host("LuaBreakPoint.instance.msgIn = function(p) count = (count or 0) + 1 end");
  Send(*first, 5, "a");
  Send(*first, 5, "b");
  Send(*first, 5, "c");
  std::this_thread::sleep_for(100ms);
  first->Close();
  std::this_thread::sleep_for(200ms);  // No frame runs until the close has been seen.
  ASSERT_TRUE(WaitFor([&] { return TakeInfos("Debugger Connected") == 1; }));  // The second one.
  Step(5);
  EXPECT_TRUE(HostSays("count == nil"));  // The first tool's packets were dropped with it.
  Send(*second, 5, "d");
  ASSERT_TRUE(WaitFor([&] { return HostSays("count == 1"); }));
  TakeInfos("[CONNECT ERROR]");
}

TEST_F(LuaBreakPointTest, ReadWaitsForAPacketOrTheEnd) {
  console().StartDebug();
  auto tool = Tool();
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  std::thread later([&] {
    std::this_thread::sleep_for(100ms);
    Send(*tool, 5, "late");
    std::this_thread::sleep_for(100ms);
    tool->Close();
  });
  const auto packet = LuaBreakPoint::Read();
  ASSERT_TRUE(packet);
  EXPECT_EQ(TextOf(*packet), "late");
  EXPECT_EQ(LuaBreakPoint::Read(), std::nullopt);  // The tool has gone.
  later.join();
  TakeInfos("[CONNECT ERROR]");
}

// A process that connects and never shakes is closed after a few seconds, and the tool waiting behind
// it is served.
TEST_F(LuaBreakPointTest, AToolThatDoesNotShakeIsClosed) {
  console().StartDebug();
  auto silent = wire::Dial(console().localPort());
  ASSERT_TRUE(silent);
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  auto tool = wire::Dial(console().localPort());
  ASSERT_TRUE(tool);
  tool->Shake(9);
  tool->Send(99, wire::Text("x = 7"));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return HostSays("x == 7"); }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(silent->SeesEnd(1s));
  EXPECT_EQ(TakeWarnings("sent no shake"), 1);
  EXPECT_EQ(TakeInfos("Debugger Connected"), 2);
  TakeInfos("[CONNECT ERROR]");
}

// A tool that shakes and then reads nothing while the scripts log: what waits for it is bounded, the
// oldest lines go, and one note in the place of each run of them says how many.
TEST_F(LuaBreakPointTest, LinesForAToolThatDoesNotReadAreBounded) {
  console().StartDebug();
  auto tool = wire::Dial(console().localPort());
  ASSERT_TRUE(tool);
  tool->Shake(11);
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  constexpr int kLines = 40000;  // 40 MB of text: more than loopback's buffers hold.
  Host(fmt::format("for i = 1, {} do print(i .. ' ' .. string.rep('w', 1000)) end", kLines));

  std::vector<int> numbers;
  int dropped = 0;
  while (auto frame = tool->Receive(2s)) {
    const std::string text = wire::TextOf(frame->body);
    if (text.find("lines were dropped") != std::string::npos) {
      const int run = std::stoi(text.substr(text.find_first_of("0123456789")));
      EXPECT_GT(run, 0);
      // The lines on either side of the note are that many apart.
      numbers.push_back((numbers.empty() ? 0 : numbers.back()) + run);
      dropped += run;
    } else {
      EXPECT_EQ(std::stoi(text), (numbers.empty() ? 0 : numbers.back()) + 1) << "a line is missing";
      numbers.push_back(std::stoi(text));
    }
    if (!numbers.empty() && numbers.back() == kLines) break;
  }
  EXPECT_GT(dropped, kLines / 2);
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.back(), kLines);  // The newest lines stay.
}

// A tool that sends faster than the console handles, one packet a frame, meets a bound as well: the
// console stops reading and TCP holds the tool back. Every packet is handled, in order.
TEST_F(LuaBreakPointTest, AToolThatFloodsIsHeldBack) {
  console().StartDebug();
  auto tool = wire::Dial(console().localPort());
  ASSERT_TRUE(tool);
  tool->Shake(12);
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  Host(R"(
    expected = 0
    LuaBreakPoint.instance.msgIn = function(p) assert(p:ReadInt() == expected) expected = expected + 1 end
  )");
  wire::Bytes body(64 << 10);
  const auto number = [&](int n) {
    body[2] = static_cast<std::uint8_t>(n >> 8), body[3] = static_cast<std::uint8_t>(n);
  };
  int sent = 0;  // Frames started; the last one may wait in part.
  while (sent < 3000) {
    number(sent);
    if (!tool->Send(5, body, 500ms)) break;
    ++sent;
  }
  EXPECT_LT(sent, 3000) << "the console read every frame";
  number(sent + 1);
  std::thread rest([&] { tool->Send(5, body, 60s); });  // The rest of the frame that waited, and one more.
  ASSERT_TRUE(StepInRealTime([&] { Step(); },
                             [&] { return HostSays(fmt::format("expected == {}", sent + 2)); }, 120));
  rest.join();
}

TEST_F(LuaBreakPointTest, DestroyingTheConsoleRemovesItsHooks) {
  std::vector<std::string> heard;
  Interpreter::logHook = [&](std::string_view line) { heard.emplace_back(line); };
  console().StartDebug();
  auto tool = Tool();
  ASSERT_TRUE(WaitFor([&] { return console().isServing(); }));
  Host("print('both hear this')");
  EXPECT_EQ(TextOf(*Reply(*tool)), "both hear this");
  SingtonMng::Destroy();
  Step();
  EXPECT_TRUE(tool->SeesEnd());
  EXPECT_FALSE(SingtonMng::Contains<LuaBreakPoint>());
  LuaEntry::instance().lua = std::make_unique<LuaSvr>();
  LuaEntry::instance().lua->BlockInit();
  Host("print('only the first hook')");
  EXPECT_EQ(heard, (std::vector<std::string>{"both hear this", "only the first hook"}));
  Interpreter::logHook = nullptr;
}

}  // namespace
}  // namespace wolf::test
