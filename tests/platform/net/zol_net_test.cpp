#include "platform/net/zol_net.h"

#include <chrono>
#include <future>

#include "engine/net/tcp.h"
#include "platform/net/wire_peer.h"
#include "support/engine_test.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The scripts record what reaches them: events as numbers, packets as "type:size".
class ZolNetTest : public EngineTest {
 protected:
  ZolNetTest() {
    Lua(R"(
      events, packets, received = {}, {}, {}
      net = ZolNet.instance
      net.onNetEvent = function(event) events[#events + 1] = event end
      net.onReceivePacketEvent = function(packet)
        received[#received + 1] = packet
        packets[#packets + 1] = packet.Type .. ":" .. packet.Size
      end
    )");
  }

  std::string Events() { return *Lua("return table.concat(events, ',')").As<std::string>(); }
  std::string Packets() { return *Lua("return table.concat(packets, ',')").As<std::string>(); }
  bool WaitFor(const std::function<bool()>& condition, double seconds = 10) {
    return StepInRealTime([&] { Step(); }, condition, seconds);
  }
  bool WaitForEvents(const std::string& events) {
    return WaitFor([&] { return Events() == events; });
  }
  void Connect(const std::string& hosts, int port, bool isEncode = false) {
    Lua(fmt::format("net:Connect({}, {}, {})", hosts, port, isEncode));
  }
  // A connection that has passed the server shake. The peer is written from the wire format alone.
  std::unique_ptr<wire::Peer> Shaken(std::uint32_t seed = 0xC0FFEE, bool isEncode = false) {
    Connect("'127.0.0.1'", peers.port(), isEncode);
    auto peer = peers.Accept();
    EXPECT_TRUE(peer);
    if (!peer) return nullptr;
    peer->Shake(seed);
    if (!isEncode) {
      EXPECT_TRUE(WaitForEvents("0"));
    }
    return peer;
  }
  // Frames of `type` numbered from 0 in their first four bytes, until the game stops taking them (a
  // write that waits `patience` for room) or `most` have gone. How many were started.
  static int Flood(wire::Peer& peer, std::int32_t type, std::size_t size, int most,
                   std::chrono::milliseconds patience = 500ms) {
    wire::Bytes body(size, 0x5A);
    for (int n = 0; n < most; ++n) {
      for (int i = 0; i < 4; ++i) body[i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
      if (!peer.Send(type, body, patience)) return n + 1;
    }
    return most;
  }

  // A server at 127.0.0.2 on the port of `peers`, so that the host list {'127.0.0.2', '127.0.0.1'}
  // falls back from it to them; none when that port is taken there.
  std::unique_ptr<wire::Server> BesidePeers() {
    try {
      return std::make_unique<wire::Server>(8, "127.0.0.2", peers.port());
    } catch (const std::exception&) {
      return nullptr;
    }
  }

  wire::Server peers;
};

TEST_F(ZolNetTest, FallsBackToTheNextHostAndDeliversAfterTheShake) {
  Connect("{'127.0.0.2', '127.0.0.1'}", peers.port());  // Nothing listens on the first.
  auto peer = peers.Accept();
  ASSERT_TRUE(peer);
  Step(5);
  EXPECT_EQ(Events(), "");  // Connected, but the shake has not come.
  peer->Shake(12345);
  ASSERT_TRUE(WaitForEvents("0"));
  EXPECT_EQ(TakeInfos("[CONNECT ERROR]"), 1);

  // Five frames that arrive together reach the scripts as three, then two.
  Lua("ZolNet.noNet = true");
  for (int type = 1; type <= 5; ++type) peer->Send(type, wire::Bytes(type));
  ASSERT_TRUE(WaitFor([] { return ZolNet::instance().queuedPackets() == 5; }));
  Step(3);
  EXPECT_EQ(Packets(), "");
  Lua("ZolNet.noNet = false");
  Step();
  EXPECT_EQ(Packets(), "1:5,2:6,3:7");
  Step();
  EXPECT_EQ(Packets(), "1:5,2:6,3:7,4:8,5:9");

  // A sent packet is a copy: editing it afterwards changes nothing on the wire.
  Lua(R"(
    local p = Packet(42)
    p:WriteString("howl")
    net:Send(p)
    p:WriteInt(99)
  )");
  const auto sent = peer->Receive();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->type, 42);
  EXPECT_EQ(sent->body, wire::Text("howl"));
  EXPECT_THAT(LuaError("net:Send(received[1])"), HasSubstr("not storing"));

  peer->Close();
  ASSERT_TRUE(WaitForEvents("0,2"));
  EXPECT_EQ(TakeInfos("[NET] stream not available"), 1);
}

TEST_F(ZolNetTest, LastHostFailingGivesOneConnectError) {
  Connect("{'127.0.0.2', '127.0.0.3'}", peers.port());
  ASSERT_TRUE(WaitForEvents("1"));
  Step(10);
  EXPECT_EQ(Events(), "1");
  EXPECT_EQ(TakeInfos("[CONNECT ERROR]"), 2);
  EXPECT_THAT(LuaError("net:Connect({}, 1, false)"), HasSubstr("empty"));
  EXPECT_EQ(Events(), "1");
}

TEST_F(ZolNetTest, EncryptShakeComesBeforeConnect) {
  std::vector<std::unique_ptr<wire::Peer>> kept;  // So that no peer's end closes a connection.
  for (int round = 0; round < 2; ++round) {       // A second Connect waits for its own.
    Lua("events = {}");
    Connect("'127.0.0.1'", peers.port(), true);
    auto& peer = kept.emplace_back(peers.Accept());
    ASSERT_TRUE(peer);
    peer->Shake(7 + round);
    Step(5);
    EXPECT_EQ(Events(), "");
    peer->Send(5, wire::Bytes(4));
    ASSERT_TRUE(WaitForEvents("1"));
    EXPECT_EQ(TakeErrors("Encrypt Shake Error"), 1);
    peer->Send(0, wire::Bytes(2));  // Too short for its value.
    ASSERT_TRUE(WaitForEvents("1,1"));
    EXPECT_EQ(TakeErrors("Encrypt Shake Error"), 1);
    peer->Send(0, {0, 0, 0, 1});
    ASSERT_TRUE(WaitForEvents("1,1,0"));
    peer->Send(8, {});
    ASSERT_TRUE(WaitFor([&] { return Packets() == (round == 0 ? "8:4" : "8:4,8:4"); }));
    // The server hangs up; its close must not reach the next round's events.
    peer.reset();
    ASSERT_TRUE(WaitForEvents("1,1,0,2"));
  }
}

TEST_F(ZolNetTest, FramesSplitAtEveryByteAndLargeOnes) {
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  const wire::Bytes frame = wire::Peer::Framed(9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  std::string expected;
  for (std::size_t piece = 1; piece <= frame.size(); ++piece) {
    peer->SendEnciphered(frame, piece, 1ms);
    expected += (expected.empty() ? "" : ",") + std::string("9:14");
  }
  ASSERT_TRUE(WaitFor([&] { return Packets() == expected; }));
  Lua(R"(
    for _, p in ipairs(received) do
      local bytes = p:ReadBytes(10)
      assert(bytes:Get(1) == 1 and bytes:Get(10) == 10 and p:ReadByte() == 0)
    end
  )");

  // 1 MB, more than the first frame buffer holds; a small one after it reuses the larger buffer.
  wire::Bytes big(1 << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i % 251);
  peer->Send(77, big);
  peer->Send(78, {5});
  expected += ",77:1048580,78:5";
  ASSERT_TRUE(WaitFor([&] { return Packets() == expected; }));
  Lua(R"(
    local p = received[#received - 1]
    local bytes = p:ReadBytes(1048576)
    for _, i in ipairs({0, 250, 251, 1048575}) do assert(bytes:Get(i + 1) == i % 251, i) end
    assert(received[#received]:ReadByte() == 5)
  )");
}

TEST_F(ZolNetTest, PeerThatStallsOrVanishesMidFrame) {
  {
    auto peer = Shaken();
    ASSERT_TRUE(peer);
    wire::Bytes frame = wire::Peer::Framed(3, wire::Bytes(100));
    frame.resize(50);
    peer->SendEnciphered(frame);
    Step(5);
    const auto start = std::chrono::steady_clock::now();
    Lua("net:Close()");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    ASSERT_TRUE(WaitForEvents("0,2"));
    EXPECT_TRUE(peer->SeesEnd());
    Lua("net:Close()");  // Twice: nothing more.
    Step(5);
    EXPECT_EQ(Events(), "0,2");
  }
  TakeInfos("[CONNECT ERROR]");  // What the workers met after the close.
  Lua("events = {}");
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  wire::Bytes frame = wire::Peer::Framed(3, wire::Bytes(100));
  frame.resize(50);
  peer->SendEnciphered(frame);
  peer->Close();
  ASSERT_TRUE(WaitForEvents("0,2"));
  EXPECT_EQ(TakeInfos("[NET] stream.Read, Error [NET] stream not available"), 1);
  EXPECT_EQ(Packets(), "");
}

TEST_F(ZolNetTest, BadLengthsCloseWithAReason) {
  struct Case {
    std::function<void(wire::Peer&)> send;
    std::string reason;
  };
  const auto length = [](std::uint32_t value) {
    return wire::Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                       static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  };
  const Case cases[] = {
      {[&](wire::Peer& peer) { peer.Shake(1), peer.SendEnciphered(length(3)); }, "frame length 3"},
      {[&](wire::Peer& peer) { peer.Shake(1), peer.SendEnciphered(length(0xFFFFFFFF)); }, "frame length -1"},
      {[&](wire::Peer& peer) { peer.Shake(1), peer.SendEnciphered(length((16 << 20) + 1)); },
       "frame length 16777217"},
  };
  for (const Case& test : cases) {
    Lua("events = {}");
    Connect("'127.0.0.1'", peers.port());
    auto peer = peers.Accept();
    ASSERT_TRUE(peer);
    test.send(*peer);
    ASSERT_TRUE(WaitFor([&] { return Events().ends_with("2"); })) << test.reason;
    EXPECT_EQ(TakeInfos(test.reason), 1) << test.reason;
    EXPECT_TRUE(peer->SeesEnd());
  }
}

// A server that does not finish its shake is a host that failed to connect: its socket closes, the
// next host is tried, and CONNECT_ERROR comes once the last has failed. One that keeps silent is given
// shakeWait; a shake that can never pass fails at once. Once the shake has passed, the wait is over.
TEST_F(ZolNetTest, AServerThatDoesNotShakeIsAFailedConnect) {
  auto beside = BesidePeers();
  ASSERT_TRUE(beside);
  struct Case {
    const char* name;
    bool isEncode;
    std::function<void(wire::Peer&)> send;  // What the server at 127.0.0.2 does.
    bool atOnce;
    const char* reason;
    std::string before;  // Events that come before the failure.
  };
  const Case cases[] = {
      {"silent", false, [](wire::Peer&) {}, false, "the shake did not finish within 200 ms", ""},
      {"half a shake", false,
       [](wire::Peer& peer) {
         peer.SendEnciphered({0, 0, 0, 8, 0, 0});
       },
       false, "the shake did not finish within 200 ms", ""},
      {"9, 0", false, [](wire::Peer& peer) { peer.Shake(1, 9, 0); }, true, "wrong server shake: 9, 0", ""},
      {"8, 2", false, [](wire::Peer& peer) { peer.Shake(1, 8, 2); }, true, "wrong server shake: 8, 2", ""},
      {"no encrypt shake", true, [](wire::Peer& peer) { peer.Shake(1); }, false,
       "the shake did not finish within 200 ms", ""},
      {"a wrong encrypt shake", true,
       [](wire::Peer& peer) {
         peer.Shake(1);
         peer.Send(5, {0, 0, 0, 1});
       },
       false, "the shake did not finish within 200 ms", "1,"},
  };
  for (const Case& test : cases) {
    for (const bool fallback : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", test.name, fallback ? "then a good host" : "the only host"));
      ZolNet::shakeWait = test.atOnce ? 60s : 200ms;
      Lua("events = {}");
      const auto start = std::chrono::steady_clock::now();
      Connect(fallback ? "{'127.0.0.2', '127.0.0.1'}" : "'127.0.0.2'", peers.port(), test.isEncode);
      auto bad = beside->Accept();
      ASSERT_TRUE(bad);
      test.send(*bad);
      ASSERT_TRUE(WaitFor([&] { return bad->SeesEnd(1ms); }));
      const auto took = std::chrono::steady_clock::now() - start;
      if (test.atOnce) {
        EXPECT_LT(took, 10s);
      } else {
        EXPECT_GE(took, 200ms);
      }
      if (fallback) {
        auto good = peers.Accept();
        ASSERT_TRUE(good);
        good->Shake(2);
        if (test.isEncode) good->Send(0, {0, 0, 0, 9});
        ASSERT_TRUE(WaitForEvents(test.before + "0"));
        // Once the shake has passed, the connection outlasts the wait.
        if (!test.atOnce) {
          EXPECT_FALSE(WaitFor([] { return false; }, 0.5));
        }
        good->Send(6, {});
        ASSERT_TRUE(WaitFor([&] { return Packets().ends_with("6:4"); }));
        EXPECT_EQ(Events(), test.before + "0");
      } else {
        ASSERT_TRUE(WaitForEvents(test.before + "1"));
        Step(5);
        EXPECT_EQ(Events(), test.before + "1");
      }
      EXPECT_EQ(TakeInfos(test.reason), 1);
      EXPECT_EQ(TakeErrors("Encrypt Shake Error"), test.before.empty() ? 0 : 1);
      ZolNet::instance().Clear();
    }
  }
  TakeInfos("[CONNECT ERROR]");
}

// Whatever a script connects to, it hears of the outcome: an event, or an error at Connect. A host that
// cannot be reached is one failure of the list, and the next host is tried.
TEST_F(ZolNetTest, EveryConnectEndsInAnEventOrAnError) {
  for (const char* host : {"'nothing.invalid'", "''"}) {
    SCOPED_TRACE(host);
    Lua("events = {}");
    Connect(host, peers.port());
    ASSERT_TRUE(WaitForEvents("1"));
    EXPECT_FALSE(peers.Accept(50ms)) << "an empty name is no host, not this one";
    Connect(fmt::format("{{{}, '127.0.0.1'}}", host), peers.port());
    auto peer = peers.Accept();
    ASSERT_TRUE(peer);
    peer->Shake(1);
    ASSERT_TRUE(WaitForEvents("1,0"));
  }
  EXPECT_EQ(TakeInfos("[CONNECT ERROR]the host name is empty"), 2);
  TakeInfos("[CONNECT ERROR]");  // The resolver's own words, and the replaced connections' ends.
  // The port is the same for every host: each fails, and one CONNECT_ERROR follows.
  for (const int port : {0, -1, 65536 + peers.port()}) {
    SCOPED_TRACE(port);
    Lua("events = {}");
    Connect("{'127.0.0.1', 'localhost'}", port);
    ASSERT_TRUE(WaitForEvents("1"));
    EXPECT_FALSE(peers.Accept(50ms)) << "not the port that it comes to modulo 65536";
    EXPECT_EQ(TakeInfos(fmt::format("port {} lies outside 1 to 65535", port)), 2);
  }
  // A script's Close while the connect waits counts as that host's failure.
  wire::Server full(0);
  auto filler = wire::Dial(full.port());
  ASSERT_TRUE(filler);
  Lua("events = {}");
  Connect("'127.0.0.1'", full.port());
  Step(3);
  Lua("net:Close()");
  ASSERT_TRUE(WaitForEvents("1"));
  Step(5);
  EXPECT_EQ(Events(), "1");
  TakeInfos("[CONNECT ERROR]");
}

TEST_F(ZolNetTest, PacketsSentBeforeTheShakeWaitForIt) {
  Lua("net:Send(Packet(1))");  // No connection: nothing.
  Lua("net:Close()");
  Connect("'127.0.0.1'", peers.port());
  auto peer = peers.Accept();
  ASSERT_TRUE(peer);
  std::this_thread::sleep_for(200ms);  // The connect completes on the network thread.
  Step(5);
  Lua("local p = Packet(11); p:WriteInt(5); net:Send(p)");
  Step(5);
  peer->Shake(99);
  const auto packet = peer->Receive();
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->type, 11);
  EXPECT_EQ(packet->body, (wire::Bytes{0, 0, 0, 5}));
}

TEST_F(ZolNetTest, ClearAndSoftRestartRaiseNothing) {
  // A connect that the server has accepted when the script clears it revives nothing.
  Connect("'127.0.0.1'", peers.port());
  auto cleared = peers.Accept();
  ASSERT_TRUE(cleared);
  ZolNet::instance().Clear();
  cleared->Shake(1);
  EXPECT_TRUE(cleared->SeesEnd());
  Step(10);
  EXPECT_EQ(Events(), "");

  auto peer = Shaken();
  ASSERT_TRUE(peer);
  SingtonMng::Destroy();
  Step();
  EXPECT_TRUE(peer->SeesEnd());
  Step(10);
  EXPECT_EQ(Events(), "0");
  EXPECT_FALSE(SingtonMng::Contains<ZolNet>());
  Lua("assert(ZolNet.instance ~= net and ZolNet.instance.onNetEvent == nil)");
}

// Once a connection is replaced, by a new Connect or by Clear, nothing that it had queued reaches the
// scripts: not its packets, and not its CLOSE, which would read as the new connection closing.
TEST_F(ZolNetTest, AReplacedConnectionSaysNothingMore) {
  const auto queueAll = [&](wire::Peer& old, std::size_t events) {
    old.Send(9, {1, 2, 3, 4});
    old.Close();
    ASSERT_TRUE(WaitFor([&] { return ZolNet::instance().queuedEvents() == events; }));
    ASSERT_EQ(ZolNet::instance().queuedPackets(), 1u);
  };
  // A script that connects again on CONNECT, with the old connection's packet and CLOSE queued behind.
  Lua(fmt::format(R"(
    net.onNetEvent = function(event)
      events[#events + 1] = event
      if event == NetEventType.CONNECT and not again then
        again = true
        net:Connect("127.0.0.1", {}, false)
      end
    end
    ZolNet.noNet = true
  )",
                  peers.port()));
  Connect("'127.0.0.1'", peers.port());
  auto first = peers.Accept();
  ASSERT_TRUE(first);
  first->Shake(1);
  queueAll(*first, 2);  // CONNECT and CLOSE.
  Lua("ZolNet.noNet = false");
  Step(5);
  EXPECT_EQ(Events(), "0");
  EXPECT_EQ(Packets(), "");
  auto second = peers.Accept();
  ASSERT_TRUE(second);
  second->Shake(2);
  second->Send(8, {});
  ASSERT_TRUE(WaitFor([&] { return Packets() == "8:4"; }));
  EXPECT_EQ(Events(), "0,0");

  // Clear, with everything of the old one still queued.
  Lua("ZolNet.noNet = true");
  queueAll(*second, 1);  // CLOSE.
  ZolNet::instance().Clear();
  Lua("ZolNet.noNet = false");
  Step(5);
  EXPECT_EQ(Events(), "0,0");
  EXPECT_EQ(Packets(), "8:4");
  TakeInfos("[CONNECT ERROR]");
}

// A server that floods the game meets a bound of waiting packets: the game stops reading, so TCP holds
// the server back, and every packet that was sent still reaches the scripts, in order.
TEST_F(ZolNetTest, AFloodIsHeldBackAndNothingIsDropped) {
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  Lua(R"(
    expected, done = 0, false
    net.onReceivePacketEvent = function(packet)
      if packet.Type == 2 then done = true return end
      assert(packet:ReadInt() == expected, "out of order")
      expected = expected + 1
    end
    ZolNet.noNet = true
  )");
  constexpr int kMost = 3000;  // 190 MB: far more than loopback's buffers hold.
  const int sent = Flood(*peer, 5, 64 << 10, kMost);
  EXPECT_LT(sent, kMost) << "the game read every frame";
  EXPECT_LE(ZolNet::instance().queuedPackets(), ZolNet::kMostWaiting);
  EXPECT_LE(ZolNet::instance().queuedBytes(), ZolNet::kMostWaitingBytes + (64u << 10) + 4);

  Lua("ZolNet.noNet = false");
  std::thread rest([&] { peer->Send(2, {}, 60s); });  // What is left of the last frame, then the end.
  EXPECT_TRUE(WaitFor([&] { return *Lua("return done").As<bool>(); }, 60));
  rest.join();
  EXPECT_EQ(*Lua("return expected").As<int>(), sent);

  // Wrong encrypt shakes, each an event, meet the same bound.
  Lua("ZolNet.noNet = true");
  auto encoded = Shaken(3, true);
  ASSERT_TRUE(encoded);
  EXPECT_LT(Flood(*encoded, 5, 4096, 20000, 300ms), 20000);
  EXPECT_LE(ZolNet::instance().queuedEvents(), ZolNet::kMostWaiting);
  ZolNet::instance().Clear();
  TakeErrors("Encrypt Shake Error");
  TakeInfos("[CONNECT ERROR]");
}

// What a script sends while the connection is being made cannot go: it is dropped, with a warning.
TEST_F(ZolNetTest, APacketSentWhileConnectingIsDroppedWithAWarning) {
  wire::Server full(0);
  auto filler = wire::Dial(full.port());  // Fills the only place: the game's connect waits unanswered.
  ASSERT_TRUE(filler);
  std::this_thread::sleep_for(50ms);
  Connect("'127.0.0.1'", full.port());
  Step(3);
  Lua("local p = Packet(11); p:WriteInt(5); net:Send(p)");
  EXPECT_EQ(TakeWarnings("a packet of type 11 was sent while connecting"), 1);
  ASSERT_TRUE(full.Accept());  // The filler; the game's next try gets in.
  auto peer = full.Accept();
  ASSERT_TRUE(peer);
  peer->Shake(4);
  ASSERT_TRUE(WaitForEvents("0"));
  EXPECT_FALSE(peer->Receive(300ms));
  Lua("local p = Packet(12); p:WriteInt(6); net:Send(p)");
  const auto frame = peer->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->type, 12);
  EXPECT_EQ(frame->body, (wire::Bytes{0, 0, 0, 6}));
}

// A packet that cannot be sent is the script's error at Send, and the connection stays up.
TEST_F(ZolNetTest, APacketThatCannotBeSentIsAnErrorAtSend) {
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  peer->Send(4, {0, 0, 0, 1});
  ASSERT_TRUE(WaitFor([&] { return Packets() == "4:8"; }));
  const char* misuses[] = {
      "local p = Packet(7); p:Set(4, Engine.Bytes('\\0\\0\\0\\7'), 0); p:WriteInt(1); net:Send(p)",
      "net:Send(received[1])",
  };
  for (const char* misuse : misuses) {
    EXPECT_THAT(LuaError(misuse), HasSubstr("ZolNet.Send")) << misuse;
  }
  Lua("local p = Packet(8); p:WriteString('still here'); net:Send(p)");
  const auto frame = peer->Receive();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->type, 8);
  EXPECT_EQ(wire::TextOf(frame->body), "still here");
  Step(5);
  EXPECT_EQ(Events(), "0");
}

// A server that reads nothing meets a bound too: beyond it Send is the script's error, the connection
// stays up, and everything sent before reaches the server once it reads.
TEST_F(ZolNetTest, SendsToAServerThatDoesNotReadAreBounded) {
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  Lua(R"(
    local body = Engine.Bytes(string.rep("x", 4000))
    for i = 1, 30000 do
      local p = Packet(5)
      p:WriteInt(i)
      p:WriteBytes(body)
      local ok, message = pcall(net.Send, net, p)
      if not ok then refused, why = i, message break end
    end
  )");
  const int refused = Lua("return refused").As<int>().value_or(0);
  ASSERT_GT(refused, 0) << "every Send was taken";
  EXPECT_THAT(*Lua("return why").As<std::string>(), HasSubstr("ZolNet.Send"));
  for (int n = 1; n < refused; ++n) {
    const auto frame = peer->Receive();
    ASSERT_TRUE(frame) << n;
    ASSERT_EQ(frame->body[3] | frame->body[2] << 8, n);
  }
  Lua("local p = Packet(6); net:Send(p)");
  const auto after = peer->Receive();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->type, 6);
  Step(3);
  EXPECT_EQ(Events(), "0");
}

// noNet holds back what follows as soon as a callback sets it, also within the frame.
TEST_F(ZolNetTest, ACallbackThatSetsNoNetHoldsBackTheRestAtOnce) {
  auto peer = Shaken();
  ASSERT_TRUE(peer);
  Lua(R"(
    net.onReceivePacketEvent = function(packet)
      packets[#packets + 1] = packet.Type
      ZolNet.noNet = true
    end
    ZolNet.noNet = true
  )");
  for (std::int32_t type = 1; type <= 3; ++type) peer->Send(type, {});
  ASSERT_TRUE(WaitFor([] { return ZolNet::instance().queuedPackets() == 3; }));
  for (const char* expected : {"1", "1,2", "1,2,3"}) {
    Lua("ZolNet.noNet = false");
    Step();
    EXPECT_EQ(Packets(), expected);
  }
  Lua("ZolNet.noNet = false");
}

// The peer's keystream, written apart from the game's, against vectors from a third implementation.
TEST(WirePeerTest, KeystreamMatchesTheVectors) {
  struct Vector {
    std::uint32_t seed;
    std::size_t offset;
    const char* hex;
  };
  const Vector vectors[] = {
      {0x00000000, 0, "5de6f2fe19d4cc4f017f35368f4f0a48"},
      {0x00000000, 4088, "17f5a54a7486543d5b678d8119a58392"},
      {0x00000001, 10000, "b85ec3ed623e543ff5eecf36044848e7"},
      {0x12345678, 0, "abe96b9da70dcfe8a866616ab3e2765a"},
      {0x12345678, 10000, "ebb8ccfdf78a751c7866f834f53854f6"},
      {0xFFFFFFFF, 4088, "f2a27074802617f3fe6560b871483ef9"},
  };
  for (const Vector& vector : vectors) {
    wire::Keystream stream(vector.seed);
    for (std::size_t i = 0; i < vector.offset; ++i) stream.Next();
    std::string hex;
    for (int i = 0; i < 16; ++i) hex += fmt::format("{:02x}", stream.Next());
    EXPECT_EQ(hex, vector.hex) << vector.seed << " at " << vector.offset;
  }
}

TEST_F(ZolNetTest, ConnectsOverIpv6) {
  if (!wire::HasIpv6Loopback()) GTEST_SKIP() << "no IPv6 loopback";
  wire::Server v6(8, "::1");
  Connect("'::1'", v6.port());
  auto peer = v6.Accept();
  ASSERT_TRUE(peer);
  peer->Shake(3);
  ASSERT_TRUE(WaitForEvents("0"));
  EXPECT_EQ(TakeInfos("BeginConnect ipv6 async"), 1);
}

TEST(ConnectionProxyTest, CloseFromTwoThreadsRaisesOneClose) {
  wire::Server server;
  for (int round = 0; round < 10; ++round) {
    auto proxy = std::make_shared<ConnectionProxy>();
    std::atomic<int> connects = 0, closes = 0, errors = 0;
    proxy->onConnectEvent.Add([&] { ++connects; });
    proxy->onCloseEvent.Add([&] { ++closes; });
    proxy->onConnectErrorEvent.Add([&] { ++errors; });
    proxy->Connect("127.0.0.1", server.port());
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    peer->Shake(round);
    for (int i = 0; i < 2000 && connects == 0; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(connects, 1);
    std::thread other([&] { proxy->Close(); });
    proxy->Close();
    other.join();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(proxy->status(), ConnectionProxy::WorkingStatus::Close);
  }
  // Close before any Connect does nothing.
  ConnectionProxy idle;
  idle.Close();
  EXPECT_EQ(idle.status(), ConnectionProxy::WorkingStatus::None);
}

// A socket taken over with SetClient, as the console takes a tool's, was not connected by this side:
// a wrong shake, or none in time, closes it with onCloseEvent, on which its owner moves on.
TEST(ConnectionProxyTest, ATakenOverSocketThatDoesNotShakeCloses) {
  for (const bool wrong : {true, false}) {
    net::TcpListener listener("127.0.0.1", 0);
    std::promise<std::unique_ptr<net::TcpStream>> accepted;
    listener.StartAccepting(
        [&](std::unique_ptr<net::TcpStream> stream) { accepted.set_value(std::move(stream)); }, nullptr);
    auto tool = wire::Dial(listener.local().port);
    ASSERT_TRUE(tool);
    auto proxy = std::make_shared<ConnectionProxy>();
    std::atomic<int> closes = 0, errors = 0;
    proxy->onCloseEvent.Add([&] { ++closes; });
    proxy->onConnectErrorEvent.Add([&] { ++errors; });
    proxy->SetClient(accepted.get_future().get());
    if (wrong) {
      tool->Shake(5, 9, 0);
    } else {
      EXPECT_FALSE(proxy->CloseIfShakeOverdue(1s));
      std::this_thread::sleep_for(20ms);
      EXPECT_TRUE(proxy->CloseIfShakeOverdue(10ms));
    }
    EXPECT_TRUE(tool->SeesEnd());
    for (int i = 0; i < 2000 && closes + errors == 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(errors, 0);
  }
  TakeInfos("[CONNECT ERROR]");
}

}  // namespace
}  // namespace wolf::test
