/*
 * Plays the other end of the game's connections over plain sockets, with a keystream of its own
 * that does not call Pike. Server or Dial yields a Peer, whose Shake sends the seed in clear and
 * starts one keystream per direction; it has to come before ciphered traffic. After that, bytes
 * must be enciphered and deciphered exactly once and in wire order, which is why an unfinished
 * frame is kept in pending_ in its enciphered form.
 */
#include "platform/net/wire_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

namespace wolf::test::wire {
namespace {

using Clock = std::chrono::steady_clock;

// One step of a shift register: the XOR of bits 31, 6, 4, 2, 1 and 0 enters at bit 31 as the rest
// moves right, so 1 becomes 0x80000000.
std::uint32_t Shift(std::uint32_t x) {
  const std::uint32_t feedback = (x >> 31 ^ x >> 6 ^ x >> 4 ^ x >> 2 ^ x >> 1 ^ x) & 1;
  return x >> 1 | feedback << 31;
}

void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t WordAt(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// Milliseconds left until `deadline`, for poll.
int Left(Clock::time_point deadline) {
  // poll takes a negative timeout as "wait forever", so a deadline that has passed must give 0.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

void Keystream::Generator::Step() {
  index = (index + 1) & 63;
  // Adding 64 keeps the difference from going below zero: index 0 with lag 58 gives slot 6.
  const std::uint32_t a = word[(index - lag1 + 64) & 63];
  const std::uint32_t b = word[(index - lag2 + 64) & 63];
  word[index] = a + b;
  // An unsigned sum that wrapped is smaller than its operands: 0xFFFFFFFF + 2 gives 1, so the
  // carry is 1.
  carry = word[index] < a || word[index] < b ? 1 : 0;
}

Keystream::Keystream(std::uint32_t seed) {
  const std::uint32_t s = seed ^ 0x9E3779B9u;
  // The three registers need different starts from one seed: s itself, s with neighbouring bits
  // swapped, and s with the halves of each byte swapped and then inverted, so a byte 0x12 becomes
  // 0xDE.
  const std::uint32_t pairs = (s & 0x55555555u) << 1 | (s >> 1 & 0x55555555u);
  const std::uint32_t nibbles = ~((s & 0x0F0F0F0Fu) << 4 | (s >> 4 & 0x0F0F0F0Fu));
  const std::uint32_t starts[3] = {s, pairs, nibbles};
  const int lags[3][2] = {{55, 24}, {57, 7}, {58, 19}};
  for (int g = 0; g < 3; ++g) {
    std::uint32_t f = Shift(starts[g]);
    for (std::uint32_t& word : g_[g].word) {
      // A full 32 shifts replace the whole register between one word and the next.
      for (int i = 0; i < 32; ++i) f = Shift(f);
      word = f;
    }
    g_[g].lag1 = lags[g][0];
    g_[g].lag2 = lags[g][1];
    // The first Step moves on to slot 0.
    g_[g].index = 63;
    g_[g].carry = 0;
  }
}

std::uint8_t Keystream::Next() {
  if (left_ == 0) {
    const int carries = g_[0].carry + g_[1].carry + g_[2].carry;
    const int majority = carries >= 2 ? 1 : 0;
    bool step[3];
    // When the carries agree, all three generators step; otherwise just the two in the majority
    // do. Carries 1, 0, 0 leave the first where it is, and its current word is used again in the
    // XOR.
    for (int g = 0; g < 3; ++g) step[g] = carries == 0 || carries == 3 || g_[g].carry == majority;
    for (int g = 0; g < 3; ++g) {
      if (step[g]) g_[g].Step();
    }
    out_ = g_[0].word[g_[0].index] ^ g_[1].word[g_[1].index] ^ g_[2].word[g_[2].index];
    left_ = 4;
  }
  // Keystream words are used low byte first, unlike the big-endian words of the frames.
  const auto byte = static_cast<std::uint8_t>(out_ >> (8 * (4 - left_)));
  --left_;
  return byte;
}

Bytes Text(std::string_view text) {
  Bytes body{static_cast<std::uint8_t>(text.size() >> 8), static_cast<std::uint8_t>(text.size())};
  body.insert(body.end(), text.begin(), text.end());
  return body;
}

std::string TextOf(const Bytes& body) {
  if (body.size() < 2) return {};
  const std::size_t count = std::size_t{body[0]} << 8 | body[1];
  // The count is capped at the bytes present, so {0, 5, 'a', 'b'} gives "ab".
  return std::string(body.begin() + 2, body.begin() + 2 + std::min(count, body.size() - 2));
}

Peer::~Peer() { Close(); }

void Peer::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Peer::Shake(std::uint32_t seed, std::uint32_t first, std::uint32_t second) {
  Bytes shake;
  for (const std::uint32_t word : {first, second, seed}) PutWord(shake, word);
  // Both directions start from the same seed but advance with their own traffic, so they cannot
  // share one keystream.
  send_ = Keystream(seed);
  receive_ = Keystream(seed);
  Write(shake.data(), shake.size(), Clock::now() + std::chrono::seconds(10));
}

Bytes Peer::Framed(std::int32_t type, const Bytes& body) {
  Bytes frame;
  PutWord(frame, static_cast<std::uint32_t>(4 + body.size()));
  PutWord(frame, static_cast<std::uint32_t>(type));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// Sends raw bytes without adding a header, so a test can cut a frame anywhere. It does not flush
// pending_, so no frame from Send may be left unfinished when it is called.
bool Peer::SendEnciphered(Bytes bytes, std::size_t piece, std::chrono::milliseconds pause) {
  send_.Apply(bytes.data(), bytes.size());
  if (piece == 0) piece = bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t count = std::min(piece, bytes.size() - at);
    if (!Write(bytes.data() + at, count, Clock::now() + std::chrono::seconds(10))) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

bool Peer::Send(std::int32_t type, const Bytes& body, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  // The rest of the last frame must go first, as the receiver is still inside it. If it does not
  // fit in time, the new frame is neither enciphered nor counted in started_, and the caller may
  // offer it again.
  if (!pending_.empty()) {
    if (!Write(pending_.data(), pending_.size(), deadline)) return false;
  }
  Bytes frame = Framed(type, body);
  send_.Apply(frame.data(), frame.size());
  pending_ = std::move(frame);
  ++started_;
  return Write(pending_.data(), pending_.size(), deadline);
}

bool Peer::Write(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < count && fd_ >= 0) {
    pollfd ready{fd_, POLLOUT, 0};
    if (::poll(&ready, 1, Left(deadline)) <= 0) break;
    // MSG_DONTWAIT keeps a large send from blocking past the deadline, and MSG_NOSIGNAL turns a
    // closed connection into an error instead of a SIGPIPE that would end the test program.
    const ssize_t wrote = ::send(fd_, bytes + done, count - done, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  // The address tells that this is the kept frame. What went out is dropped: if 40,000 of 65,544
  // bytes were taken, 25,544 stay for the next Send.
  if (&bytes[0] == pending_.data()) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  }
  return done == count;
}

// Returns 1 when count bytes have arrived, 0 when the other side has ended the connection, and -1
// on a timeout, another error or a closed socket.
int Peer::Read(std::uint8_t* into, std::size_t count, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < count) {
    pollfd ready{fd_, POLLIN, 0};
    if (fd_ < 0 || ::poll(&ready, 1, Left(deadline)) <= 0) return -1;
    const ssize_t got = ::recv(fd_, into + done, count - done, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got < 0) return errno == ECONNRESET ? 0 : -1;
    if (got == 0) return 0;
    done += static_cast<std::size_t>(got);
  }
  return 1;
}

std::optional<Frame> Peer::Receive(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::uint8_t header[8];
  if (Read(header, 4, deadline) != 1) return std::nullopt;
  receive_.Apply(header, 4);
  const std::uint32_t length = WordAt(header);
  // Checked before the body is allocated; a length below 4 would also wrap in length - 4.
  if (length < 4 || length > (16u << 20)) throw std::runtime_error("a frame length outside 4 to 16 MiB");
  if (Read(header + 4, 4, deadline) != 1) return std::nullopt;
  receive_.Apply(header + 4, 4);
  Frame frame{.type = static_cast<std::int32_t>(WordAt(header + 4)), .body = Bytes(length - 4)};
  if (!frame.body.empty() && Read(frame.body.data(), frame.body.size(), deadline) != 1) return std::nullopt;
  receive_.Apply(frame.body.data(), frame.body.size());
  return frame;
}

// Data that arrives before the end is read and dropped, under one deadline for the whole wait.
bool Peer::SeesEnd(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::uint8_t byte = 0;
  while (true) {
    const int result = Read(&byte, 1, deadline);
    if (result == 0) return true;
    if (result < 0) return false;
  }
}

Server::Server(int backlog, const std::string& address, int port) {
  sockaddr_storage storage{};
  socklen_t size = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    size = sizeof *v4;
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    size = sizeof *v6;
  } else {
    throw std::runtime_error("not a numeric address: " + address);
  }
  auto* any = reinterpret_cast<sockaddr*>(&storage);
  fd_ = ::socket(storage.ss_family, SOCK_STREAM, 0);
  // getsockname reports the port actually bound, which matters when port 0 lets the system choose.
  if (fd_ < 0 || ::bind(fd_, any, size) != 0 || ::listen(fd_, backlog) != 0 ||
      ::getsockname(fd_, any, &size) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("cannot listen on " + address);
  }
  port_ = ntohs(storage.ss_family == AF_INET ? v4->sin_port : v6->sin6_port);
}

Server::~Server() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Peer> Server::Accept(std::chrono::milliseconds wait) {
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return nullptr;
  const int socket = ::accept(fd_, nullptr, nullptr);
  if (socket < 0) return nullptr;
  // Without TCP_NODELAY the system could hold small writes back and merge them, undoing the pieces
  // of SendEnciphered.
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return std::make_unique<Peer>(socket);
}

std::unique_ptr<Peer> Dial(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (socket >= 0) ::close(socket);
    return nullptr;
  }
  return std::make_unique<Peer>(socket);
}

bool HasIpv6Loopback() {
  try {
    Server probe(1, "::1");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the VmRSS entry that Linux gives in kB, or returns 0 when there is none, as for a process
// that is gone.
long ResidentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

}  // namespace wolf::test::wire
