#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/bytes.h"
#include "platform/net/packet.h"
#include "platform/net/pike.h"

namespace wolf::net {
class TcpListener;
class TcpStream;
}  // namespace wolf::net

// The far side of a game-server connection, for tests: it speaks the wire format with its own cipher.
namespace wolf::test {

// One connection. Its socket is shut down after `lifetime` whatever happens, so that no read hangs.
class GamePeer {
 public:
  explicit GamePeer(std::unique_ptr<net::TcpStream> stream,
                    std::chrono::seconds lifetime = std::chrono::seconds(20));
  ~GamePeer();

  // The 12 bytes 8, 0, seed in the clear; both keystreams start from the seed.
  void SendShake(std::uint32_t seed, std::uint32_t first = 8, std::uint32_t second = 0);
  // A frame whose length word is 4 + the body, enciphered.
  static Bytes Frame(std::int32_t type, ByteView body);
  void SendFrame(std::int32_t type, ByteView body) { SendEnciphered(Frame(type, body)); }
  // Enciphers and sends, in pieces of `piece` bytes with a pause after each (0: at once).
  void SendEnciphered(Bytes bytes, std::size_t piece = 0, std::chrono::milliseconds pause = {});
  void SendPlain(ByteView bytes);
  // The next frame from the device, deciphered; none once the connection has ended.
  std::optional<Packet> ReadFrame();
  // True when the device closed its end: a read gives the end of the stream.
  bool SeesEnd();
  void Close();

 private:
  bool ReadExactly(std::uint8_t* into, std::size_t count);

  std::shared_ptr<net::TcpStream> stream_;
  Pike::Ctx send_, recv_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool closing_ = false;
  std::thread watchdog_;
};

// Accepts on a loopback address and a free port.
class GameServer {
 public:
  explicit GameServer(const std::string& address = "127.0.0.1");
  ~GameServer();

  int port() const;
  // The next connection; null when none came in time.
  std::unique_ptr<GamePeer> Accept(std::chrono::seconds timeout = std::chrono::seconds(10));

 private:
  std::unique_ptr<net::TcpListener> listener_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::unique_ptr<net::TcpStream>> waiting_;
};

// Whether this machine can listen on ::1.
bool HasIpv6Loopback();

}  // namespace wolf::test
