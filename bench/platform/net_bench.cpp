/*
 * Measures three things on loopback: the cipher alone, framed traffic in both directions through a
 * connection proxy, and a 256 MiB download set against curl, both fetching from a local nginx. For
 * the traffic, the server's end is played by hand with cipher contexts of its own, one for each
 * direction, which run on from round to round and so must meet the same bytes in the same order as
 * the proxy's. Rates and times come from the best round, while memory growth keeps the worst.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/error.h"
#include "engine/net/tcp.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "platform/http/http_break_point_loader.h"
#include "platform/net/connection_proxy.h"
#include "platform/net/pike.h"
#include "support/bench.h"

namespace wolf::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void MeasureCipher() {
  Pike::Ctx ctx;
  Pike::ctx_init(0x12345678, ctx);
  // 16 MiB, enciphered in place on each call while the context runs on. At 0.1 s a call the figure
  // would be 168 MB/s.
  Bytes buffer(1 << 24);
  const double seconds =
      Measure([&] { Pike::ctx_encode(ctx, buffer.data(), static_cast<std::int32_t>(buffer.size())); });
  Report("net.cipher", static_cast<double>(buffer.size()) / seconds / 1e6, "MB/s");
}

// Appends the highest byte first, the order of the wire: 77 becomes 00 00 00 4D.
void PutWord(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Frames through one connection on loopback, both ways, against a server thread that enciphers and
// deciphers as the wire format says. Receiving is paced by the pause after each frame; 64 KiB frames
// show what that leaves, 4 KiB packets what the send thread costs.
void MeasureConnection() {
  constexpr int kFrames = 300;
  constexpr std::size_t kBody = 64 << 10;
  constexpr int kPackets = 20000;
  // Port 0 lets the system pick a free one, which the proxy then reads from local().
  net::TcpListener listener("127.0.0.1", 0);
  std::mutex mutex;
  std::condition_variable arrived;
  std::unique_ptr<net::TcpStream> accepted;
  listener.StartAccepting(
      [&](std::unique_ptr<net::TcpStream> stream) {
        const std::lock_guard lock(mutex);
        accepted = std::move(stream);
        arrived.notify_all();
      },
      [](const std::string&) {});
  auto proxy = std::make_shared<ConnectionProxy>();
  std::atomic<int> received = 0;
  std::atomic<bool> connected = false;
  proxy->onConnectEvent.Add([&] { connected = true; });
  proxy->onReceiveEvent.Add([&](const Packet&) { ++received; });
  proxy->Connect("127.0.0.1", listener.local().port);
  std::unique_lock lock(mutex);
  // The predicate is checked before waiting, so a stream accepted before this point is not missed.
  if (!arrived.wait_for(lock, std::chrono::seconds(10), [&] { return accepted != nullptr; }))
    throw Error("no connection came");
  std::shared_ptr<net::TcpStream> server(std::move(accepted));
  lock.unlock();

  // One context for each direction, both keyed with 77, the last word of the handshake. The
  // handshake itself goes out in plain bytes, and no frame may be sent before the proxy reports
  // that it is connected.
  Pike::Ctx send, recv;
  Bytes shake;
  for (const std::uint32_t word : {8u, 0u, 77u}) PutWord(shake, word);
  Pike::ctx_init(77, send);
  Pike::ctx_init(77, recv);
  server->WriteAll(shake);
  while (!connected) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Bytes frame;
  // The length leaves out its own four bytes: the second word and the body make 65,540, and the
  // whole frame is 65,544 bytes.
  PutWord(frame, 4 + kBody);
  PutWord(frame, 5);
  frame.resize(8 + kBody, 0x5A);
  // The best of a few rounds, since the pause after each frame is at the mercy of the machine's load.
  constexpr int kRounds = 5;
  double receiveSeconds = INFINITY, sendSeconds = INFINITY;
  for (int round = 0; round < kRounds; ++round) {
    // The round before ended only once all its frames were counted, so no late frame slips into
    // the new count.
    received = 0;
    const auto start = Clock::now();
    std::thread flood([&] {
      Bytes copy;
      for (int i = 0; i < kFrames; ++i) {
        // Enciphering works in place, so each frame starts from a fresh copy of the plain one.
        copy = frame;
        Pike::ctx_encode(send, copy.data(), static_cast<std::int32_t>(copy.size()));
        server->WriteAll(copy);
      }
    });
    while (received < kFrames) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The clock is read when the last frame has reached the handler. The join comes after it, but
    // before the next round's thread takes up `send` again.
    receiveSeconds = std::min(receiveSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    flood.join();
  }
  Report("net.connection.receive_64k", kFrames * static_cast<double>(kBody) / receiveSeconds / 1e6, "MB/s");

  // A packet filled to its full buffer size: the body takes what the header leaves.
  Packet packet(6);
  packet.WriteBytes(Bytes(Packet::BufferSize - Packet::kHeaderSize, 0xA5));
  for (int round = 0; round < kRounds; ++round) {
    // Reads and deciphers all that the proxy sends. Without a reader the socket's buffers would
    // fill and sending would stall.
    std::thread drain([&] {
      Bytes length(4), body;
      const auto readExactly = [&](std::uint8_t* into, std::size_t count) {
        // One read may return less than was asked for, so it repeats until `count` bytes are in; 0
        // bytes means that the other side closed.
        for (std::size_t got = 0; got < count;) {
          const std::size_t some = server->ReadSome({into + got, count - got});
          if (some == 0) throw Error("the connection ended");
          got += some;
        }
      };
      for (int i = 0; i < kPackets; ++i) {
        readExactly(length.data(), 4);
        // The length is enciphered too, so it is deciphered before its value sizes the body. The
        // same call serves both directions of the cipher, and the context must pass over length
        // and body in order, without a gap.
        Pike::ctx_encode(recv, length.data(), 4);
        // The bytes 00 00 10 00 give a body of 4,096 bytes. The casts keep the top byte's shift
        // out of the sign bit.
        body.resize(std::uint32_t{length[0]} << 24 | std::uint32_t{length[1]} << 16 |
                    std::uint32_t{length[2]} << 8 | length[3]);
        readExactly(body.data(), body.size());
        Pike::ctx_encode(recv, body.data(), static_cast<std::int32_t>(body.size()));
      }
    });
    const auto start = Clock::now();
    for (int i = 0; i < kPackets; ++i) proxy->Send(packet);
    // The time runs until the server has deciphered the last packet, not merely until the last
    // Send returns.
    drain.join();
    sendSeconds = std::min(sendSeconds, std::chrono::duration<double>(Clock::now() - start).count());
  }
  Report("net.connection.send_4k", kPackets / sendSeconds, "packets/s");
  proxy->DetachAll();
  proxy.reset();
  // The accept handler refers to the mutex, the condition and `accepted`, which are destroyed
  // before the listener, so accepting stops while they still exist.
  listener.Stop();
}

int Run(const std::vector<std::string>& command) { return RunProgram(command).status; }

// nginx on a free loopback port, serving one folder.
class Nginx {
 public:
  explicit Nginx(const fs::path& folder) {
    // The listener is a temporary that closes at the end of this statement, which leaves its port
    // number for nginx to bind.
    port_ = net::TcpListener("127.0.0.1", 0).local().port;
    // With the daemon and the master process off, nginx stays in the forked process, so `pid_` is
    // the one to kill. Doubled braces are fmt's escape for single ones.
    std::ofstream(folder / "nginx.conf") << fmt::format(
        "daemon off; master_process off; error_log {0}/error.log; pid {0}/nginx.pid; events {{}}\n"
        "http {{ access_log off; sendfile on; client_body_temp_path {0}/b; proxy_temp_path {0}/p;\n"
        "  fastcgi_temp_path {0}/f; uwsgi_temp_path {0}/u; scgi_temp_path {0}/s;\n"
        "  server {{ listen 127.0.0.1:{1}; root {0}/www; }} }}\n",
        folder.string(), port_);
    pid_ = fork();
    if (pid_ == 0) {
      const std::string conf = (folder / "nginx.conf").string(), prefix = folder.string();
      const char* nginx = fs::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
      execlp(nginx, nginx, "-p", prefix.c_str(), "-c", conf.c_str(), nullptr);
      // Reached only if exec fails. It ends the child without running the exit handlers it shares
      // with the parent.
      std::_Exit(127);
    }
    // Tries for 5 s or a little more. An HTTP error page counts as started, since curl exits with
    // 0 for it unless told otherwise.
    for (int i = 0; i < 500; ++i) {
      if (Run({"curl", "-s", "-o", "/dev/null", url("/")}) != 7) return;  // 7: could not connect.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw Error("nginx did not start");
  }
  ~Nginx() {
    kill(pid_, SIGKILL);
    // Collects the killed process, so that no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
  std::string url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

 private:
  int port_ = 0;
  pid_t pid_ = 0;
};

// The highest resident size so far, in KiB on Linux. It never falls, so a difference of two calls
// shows only growth beyond the earlier peak.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void MeasureDownload() {
  constexpr std::size_t kSize = 256u << 20;
  const fs::path folder = fs::temp_directory_path() / fmt::format("wolfpack-download-bench-{}", getpid());
  fs::create_directories(folder / "www");
  {
    std::ofstream file(folder / "www/big.bin", std::ios::binary);
    Bytes block(1 << 20);
    for (std::size_t i = 0; i < kSize / block.size(); ++i) {
      // j is a multiple of 4,096, so the low byte is that of i alone: block 3 has a 3 at the start
      // of each 4 KiB, and the 256 blocks all differ.
      for (std::size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<std::uint8_t>(i + j);
      file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    }
  }
  {
    // The inner scope ends nginx before its folder is removed.
    const Nginx nginx(folder);
    const std::string url = nginx.url("/big.bin");
    double curlSeconds = INFINITY, ourSeconds = INFINITY;
    long growth = 0;
    for (int round = 0; round < 3; ++round) {
      fs::remove(folder / "curl.bin");
      auto start = Clock::now();
      if (Run({"curl", "-s", "-o", (folder / "curl.bin").string(), url}) != 0) throw Error("curl failed");
      curlSeconds = std::min(curlSeconds, std::chrono::duration<double>(Clock::now() - start).count());

      // Without the last round's file in place, each round has to fetch all the bytes.
      fs::remove(folder / "ours.bin");
      const long before = PeakKilobytes();
      auto loader = SceneObject::Create("Download")->AddComponent<HTTPBreakPointLoader>();
      loader->url = url;
      loader->to = (folder / "ours.bin").string();
      bool done = false, failed = false;
      loader->suc = [&] { done = true; };
      loader->err = [&] { failed = true; };
      start = Clock::now();
      loader->Init();
      loader->BeginLoad();
      // The loader is given frames while it works, as in the game, with a pause of 1 ms between
      // them.
      while (!done && !failed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame::Step(1.0f / 60);
      }
      if (failed) throw Error("the download failed");
      ourSeconds = std::min(ourSeconds, std::chrono::duration<double>(Clock::now() - start).count());
      growth = std::max(growth, PeakKilobytes() - before);
      if (fs::file_size(folder / "ours.bin") != kSize) throw Error("the download has the wrong size");
      Destroy(&loader->object());
      Frame::Step(1.0f / 60);
    }
    ReportAgainstFloor("net.download_256mb", ourSeconds, curlSeconds);
    Report("net.download_256mb.peak_memory_growth", static_cast<double>(growth) / 1024, "MB");
  }
  fs::remove_all(folder);
}

const Group kCipher{"net.cipher", &MeasureCipher};
const Group kConnection{"net.connection", &MeasureConnection};
const Group kDownload{"net.download", &MeasureDownload};

}  // namespace
}  // namespace wolf::bench
