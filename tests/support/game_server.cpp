/*
 * Plays the server's end of a game connection for tests. The listener's callback queues sockets
 * under a mutex, Accept wraps the oldest in a peer, and the peer sends and reads frames with a
 * separate cipher state for each direction. SendShake has to come before enciphered traffic, since
 * it seeds both states.
 */
#include "support/game_server.h"

#include "engine/net/tcp.h"

namespace wolf::test {
namespace {

void PutBigEndian(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

GamePeer::GamePeer(std::unique_ptr<net::TcpStream> stream, std::chrono::seconds lifetime)
    : stream_(std::move(stream)) {
  // The thread holds its own share of the stream. The predicate also covers a destructor that sets
  // closing_ before the wait begins, so that its notice cannot be missed.
  watchdog_ = std::thread([this, lifetime, stream = stream_] {
    std::unique_lock lock(mutex_);
    if (!ended_.wait_for(lock, lifetime, [&] { return closing_; })) stream->Shutdown();
  });
}

GamePeer::~GamePeer() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  ended_.notify_all();
  watchdog_.join();
}

void GamePeer::SendShake(std::uint32_t seed, std::uint32_t first, std::uint32_t second) {
  Bytes shake;
  // On the wire the seed comes last: the defaults give 00 00 00 08, then 00 00 00 00, then the
  // seed.
  for (std::uint32_t word : {first, second, seed}) PutBigEndian(shake, word);
  Pike::ctx_init(seed, send_);
  Pike::ctx_init(seed, recv_);
  SendPlain(shake);
}

Bytes GamePeer::Frame(std::int32_t type, ByteView body) {
  Bytes frame;
  PutBigEndian(frame, static_cast<std::uint32_t>(4 + body.size()));
  PutBigEndian(frame, static_cast<std::uint32_t>(type));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

void GamePeer::SendEnciphered(Bytes bytes, std::size_t piece, std::chrono::milliseconds pause) {
  // Enciphered whole before it is cut, so the pieces carry one unbroken keystream: 10 bytes with a
  // piece of 4 go out as 4, 4 and 2.
  Pike::ctx_encode(send_, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  if (piece == 0) return SendPlain(bytes);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    SendPlain(ByteView(bytes).subspan(at, std::min(piece, bytes.size() - at)));
    std::this_thread::sleep_for(pause);
  }
}

void GamePeer::SendPlain(ByteView bytes) { stream_->WriteAll(bytes); }

bool GamePeer::ReadExactly(std::uint8_t* into, std::size_t count) {
  std::size_t got = 0;
  try {
    while (got < count) {
      const std::size_t read = stream_->ReadSome({into + got, count - got});
      if (read == 0) return false;
      got += read;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::optional<Packet> GamePeer::ReadFrame() {
  std::uint8_t length[4];
  if (!ReadExactly(length, 4)) return std::nullopt;
  Pike::ctx_encode(recv_, length, 4);
  const auto size =
      static_cast<std::int32_t>(std::uint32_t{length[0]} << 24 | std::uint32_t{length[1]} << 16 |
                                std::uint32_t{length[2]} << 8 | length[3]);
  // The size counts the type word, hence at least 4. A length word with its top bit set turns
  // negative in the cast and is refused here too.
  if (size < 4 || size > (1 << 24)) return std::nullopt;
  Bytes frame(size);
  if (!ReadExactly(frame.data(), frame.size())) return std::nullopt;
  Pike::ctx_encode(recv_, frame.data(), size);
  Packet packet;
  packet.Set(size, frame, 0);
  return packet;
}

bool GamePeer::SeesEnd() {
  // A failed read counts as the end as well. A byte that does arrive is consumed without moving
  // recv_ on, so ReadFrame cannot follow a false result.
  std::uint8_t byte = 0;
  return !ReadExactly(&byte, 1);
}

void GamePeer::Close() { stream_->Shutdown(); }

GameServer::GameServer(const std::string& address)
    : listener_(std::make_unique<net::TcpListener>(address, 0)) {
  listener_->StartAccepting(
      [this](std::unique_ptr<net::TcpStream> stream) {
        {
          const std::lock_guard lock(mutex_);
          waiting_.push_back(std::move(stream));
        }
        arrived_.notify_all();
      },
      [](const std::string&) {});
}

// listener_ is the first member and so destroyed last; stopping it here comes before the queue and
// mutex that its callback uses are gone.
GameServer::~GameServer() { listener_->Stop(); }

int GameServer::port() const { return listener_->local().port; }

std::unique_ptr<GamePeer> GameServer::Accept(std::chrono::seconds timeout) {
  std::unique_lock lock(mutex_);
  if (!arrived_.wait_for(lock, timeout, [&] { return !waiting_.empty(); })) return nullptr;
  auto stream = std::move(waiting_.front());
  waiting_.pop_front();
  return std::make_unique<GamePeer>(std::move(stream));
}

bool HasIpv6Loopback() {
  try {
    net::TcpListener listener("::1", 0);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace wolf::test
