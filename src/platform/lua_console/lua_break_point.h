#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/util/singleton_registry.h"
#include "platform/net/connection_proxy.h"
#include "platform/net/sync_queue.h"

namespace wolf::net {
class TcpListener;
class TcpStream;
}  // namespace wolf::net

namespace wolf {

// The remote Lua console: a developer's tool on the same device connects to 127.0.0.1:13214, sends
// the 12-byte shake of the game-server protocol (8, 0, seed) and then frames of the same wire format.
// A type-99 frame holds Lua text for the main interpreter; every line that the scripts log or raise
// goes back as a type-301 frame; other types go to `msgIn`. One tool is served at a time. Nothing
// listens until a script calls StartDebug.
class LuaBreakPoint : public Component, public ISington {
 public:
  static constexpr std::int32_t kRunType = 99;
  static constexpr std::int32_t kLogType = 301;
  // The most bytes of text that one packet carries; longer lines are cut at a character boundary.
  static constexpr std::size_t kMaxText = Packet::BufferSize - Packet::kHeaderSize - 2;
  // A tool that has not sent its shake this long after it was taken over is closed, so that it cannot
  // hold the console from the tools behind it.
  static constexpr std::chrono::seconds kShakeWait{3};
  // Lines that wait for a tool which does not read: beyond them the oldest go, and one note says how
  // many went.
  static constexpr std::size_t kMostLines = 512;
  // Packets from the tool that wait for the frames, one each, or their bytes: beyond them the console
  // stops reading and TCP holds the tool back.
  static constexpr std::size_t kMostWaiting = 64;
  static constexpr std::size_t kMostWaitingBytes = 4u << 20;

  static void Describe(TypeBuilder<LuaBreakPoint, Component>& type);
  LuaBreakPoint();
  ~LuaBreakPoint() override;
  static LuaBreakPoint& instance() { return SingtonMng::GetMono<LuaBreakPoint>(); }
  static void OnRuntimeMethodLoad() { instance().StartDebug(); }  // Nothing calls it.
  static inline int listenPort = 13214;                           // 0 picks a free port; for tests.

  // Listens on loopback and adds the log hooks. Once.
  void StartDebug();
  void SingtonInit() override {}

  // Sends `text` as a packet of type `cmd` to the tool being served; nothing without one.
  static void Write(std::int32_t cmd, const std::string& text);
  // The oldest packet received and not yet handled, waiting for one while a tool is served; none once
  // it has gone. On the main thread it holds the frame.
  static std::optional<Packet> Read();

  bool hasDebugger() const { return false; }
  bool isServing() const { return client_ != nullptr; }
  int localPort() const;  // Of the listener; 0 before StartDebug.

  void Update() override;
  void OnDestroy() override;

  std::function<void(Packet)> msgIn;  // Every packet that is not of type 99.

 private:
  struct Hooks;

  void DebugerIn();
  void LuaLog(std::string_view line);
  void RunText(const std::string& text);

  // Filled by the network thread and the connection's workers; taken by the main thread. Declared
  // first, so that the listener and the connection, which fill them, go first.
  std::mutex handOver_;
  std::unique_ptr<net::TcpStream> tcpClient_;  // Accepted and waiting to be served.
  std::atomic<bool> clientClosed_ = false;
  SyncQueue<Packet> packetQueue_{[](const Packet& packet) { return packet.data.size(); }};

  std::shared_ptr<ConnectionProxy> client_;  // The tool being served; main thread only.
  std::chrono::steady_clock::time_point servedSince_;
  std::unique_ptr<Hooks> hooks_;
  std::unique_ptr<net::TcpListener> server_;
};

}  // namespace wolf
