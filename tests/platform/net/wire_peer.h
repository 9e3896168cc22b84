#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The far end of the game's wire, written from the protocol's description alone: plain POSIX sockets
// on loopback and a keystream of its own. It plays the game server (it listens, and shakes first) or
// the console tool (it connects, and shakes first).
namespace wolf::test::wire {

using Bytes = std::vector<std::uint8_t>;

// One direction's keystream: three additive lagged-Fibonacci generators of 64 words, stepped by the
// majority of their carries, set up from seed ^ 0x9E3779B9.
class Keystream {
 public:
  explicit Keystream(std::uint32_t seed = 0);
  std::uint8_t Next();
  void Apply(std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bytes[i] ^= Next();
  }

 private:
  struct Generator {
    std::uint32_t word[64];
    int lag1, lag2, index, carry;
    void Step();
  };
  Generator g_[3];
  std::uint32_t out_ = 0;
  int left_ = 0;  // Bytes of out_ not yet used.
};

struct Frame {
  std::int32_t type = 0;
  Bytes body;
};

// A big-endian 16-bit byte count and the bytes: a string in a frame's body.
Bytes Text(std::string_view text);
std::string TextOf(const Bytes& body);

// One TCP connection. Every wait has a deadline; a socket that the other side stops reading makes
// writes wait, which is what a flood measures.
class Peer {
 public:
  explicit Peer(int socket) : fd_(socket) {}
  ~Peer();
  Peer(const Peer&) = delete;

  // Sends the 12 bytes first, second, seed in the clear (8, 0, seed is the good shake) and starts both
  // keystreams from the seed.
  void Shake(std::uint32_t seed, std::uint32_t first = 8, std::uint32_t second = 0);
  // The bytes of a frame before they are enciphered: the length word (4 + the body), the type, the body.
  static Bytes Framed(std::int32_t type, const Bytes& body);
  // Enciphers `bytes` and sends them in pieces of `piece` bytes with a pause after each (0: at once);
  // for frames cut short or lengths of any kind. False when the socket did not take them.
  bool SendEnciphered(Bytes bytes, std::size_t piece = 0, std::chrono::milliseconds pause = {});
  // One enciphered frame. False when the socket did not take it all within `wait`: what it did not
  // take waits, and goes first with the next frame.
  bool Send(std::int32_t type, const Bytes& body, std::chrono::milliseconds wait = std::chrono::seconds(10));
  // The next frame, deciphered; none when it did not come within `wait` or the connection ended.
  std::optional<Frame> Receive(std::chrono::milliseconds wait = std::chrono::seconds(10));
  // True once the other side has closed: a read sees the end of the stream within `wait`.
  bool SeesEnd(std::chrono::milliseconds wait = std::chrono::seconds(10));
  void Close();

  // Frames that Send has begun: each is on the wire, or waits in part and goes first next time.
  int framesStarted() const { return started_; }

 private:
  bool Write(const std::uint8_t* bytes, std::size_t count, std::chrono::steady_clock::time_point deadline);
  // 1: all read; 0: the stream ended; -1: time ran out or the socket failed.
  int Read(std::uint8_t* into, std::size_t count, std::chrono::steady_clock::time_point deadline);

  int fd_;
  Keystream send_, receive_;
  Bytes pending_;  // The part of a frame that a timed-out Send left unsent; it goes first next time.
  int started_ = 0;
};

// A listening socket on a loopback address ("127.0.0.1", "127.0.0.2" or "::1"), for a game server.
class Server {
 public:
  // `backlog` 0 holds one connection that is not accepted; further connects then wait unanswered.
  // `port` 0 picks a free one. Throws when it cannot listen.
  explicit Server(int backlog = 8, const std::string& address = "127.0.0.1", int port = 0);
  ~Server();
  int port() const { return port_; }
  // The next connection, or none within `wait`.
  std::unique_ptr<Peer> Accept(std::chrono::milliseconds wait = std::chrono::seconds(10));

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A connection to 127.0.0.1:port, for a console tool; none when nothing answers.
std::unique_ptr<Peer> Dial(int port);

// Whether this machine can listen on ::1.
bool HasIpv6Loopback();

// The resident size of a process in KiB, from /proc; 0 once it has gone.
long ResidentKilobytes(int pid);

}  // namespace wolf::test::wire
