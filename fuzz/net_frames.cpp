// The game-server connection as a server can drive it: a real loopback socket, the shake, then the
// input's bytes enciphered as frames. Every frame up to the first bad length must reach the scripts'
// side whole and in order, and its fields must read without harm; then the connection must close.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/base/build_settings.h"
#include "engine/base/error.h"
#include "engine/net/tcp.h"
#include "platform/net/connection_proxy.h"
#include "platform/net/pike.h"
#include "support/harness.h"

namespace {

using namespace wolf;
using namespace std::chrono_literals;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// The frames, each its type and body, that a correct reader takes from this plain text.
std::vector<Bytes> FramesIn(ByteView plain) {
  std::vector<Bytes> frames;
  std::size_t at = 0;
  while (plain.size() - at >= 4) {
    const auto length = static_cast<std::int32_t>(BigEndian(plain.data() + at));
    if (length < 4 || length > build_settings::kMaxFrameBytes) break;
    if (plain.size() - at - 4 < static_cast<std::size_t>(length)) break;
    frames.emplace_back(plain.begin() + at + 4, plain.begin() + at + 4 + length);
    at += 4 + length;
  }
  return frames;
}

// Reads every field of a received packet in a fixed rotation, as a careless script might.
void ReadAll(Packet packet) {
  for (int i = 0; i < 40; ++i) {
    try {
      switch (i % 6) {
        case 0:
          packet.ReadInt();
          break;
        case 1:
          packet.ReadString();
          break;
        case 2:
          packet.ReadShort();
          break;
        case 3:
          packet.ReadBlock();
          break;
        case 4:
          packet.ReadChar();
          break;
        default:
          packet.ReadBytes(i);
          break;
      }
    } catch (const Error&) {
    }
  }
}

// A seed word and three frames that a server might send.
std::vector<Bytes> MakeSeeds() {
  Bytes seed{0x12, 0x34, 0x56, 0x78};
  for (const std::int32_t type : {0, 7, -3}) {
    Packet packet(type);
    packet.WriteInt(type * 1000);
    packet.WriteString("howl");
    packet.WriteBlock(Bytes{1, 2, 3});
    packet.Finish();
    const Bytes& frame = packet.GetBytes();
    seed.insert(seed.end(), frame.begin(), frame.begin() + 4 + packet.Size());
  }
  return {seed};
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

class Server {
 public:
  Server() : listener_("127.0.0.1", 0) {
    listener_.StartAccepting(
        [this](std::unique_ptr<net::TcpStream> stream) {
          {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(stream));
          }
          arrived_.notify_all();
        },
        [](const std::string& error) { fuzz::Fail("the loopback listener failed: " + error); });
  }
  int port() const { return listener_.local().port; }
  std::unique_ptr<net::TcpStream> Accept() {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, 10s, [&] { return !waiting_.empty(); })) fuzz::Fail("no connection came");
    auto stream = std::move(waiting_.front());
    waiting_.pop_front();
    return stream;
  }

 private:
  net::TcpListener listener_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::unique_ptr<net::TcpStream>> waiting_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static Server server;
  const std::uint32_t seed = BigEndian(data);
  Bytes plain(data + 4, data + size);
  const std::vector<Bytes> expected = FramesIn(plain);

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Bytes> received;
  bool closed = false;
  auto proxy = std::make_shared<ConnectionProxy>();
  proxy->onReceiveEvent.Add([&](const Packet& packet) {
    ReadAll(packet);
    const std::lock_guard lock(mutex);
    received.push_back(packet.GetBytes());
  });
  const auto close = [&] {
    {
      const std::lock_guard lock(mutex);
      closed = true;
    }
    changed.notify_all();
  };
  proxy->onCloseEvent.Add(close);
  proxy->onConnectErrorEvent.Add(close);
  proxy->Connect("127.0.0.1", server.port());
  const auto peer = server.Accept();

  Bytes wire;
  for (const std::uint32_t word : {8u, 0u, seed}) {
    for (int shift = 24; shift >= 0; shift -= 8) wire.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  Pike::Ctx cipher;
  Pike::ctx_init(seed, cipher);
  Pike::ctx_encode(cipher, plain.data(), static_cast<std::int32_t>(plain.size()));
  wire.insert(wire.end(), plain.begin(), plain.end());
  try {
    peer->WriteAll(wire);
  } catch (const Error&) {
    // The game may close on a bad length before it has read the rest.
  }
  peer->Shutdown();

  {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, 20s, [&] { return closed; })) fuzz::Fail("the connection did not close");
  }
  proxy.reset();  // Joins the workers.
  fuzz::Check(received == expected, "the frames received differ from the frames sent");
  return 0;
}
