#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/bytes.h"
#include "support/folders.h"
#include "support/process.h"

namespace wolf::net {
class TcpListener;
class TcpStream;
}  // namespace wolf::net

// HTTP servers on loopback ports for the tests of downloads.
namespace wolf::test {

// A real nginx serving `root` over http and, with a self-signed certificate, https.
class NginxServer {
 public:
  explicit NginxServer(const std::filesystem::path& root);
  ~NginxServer();

  std::string httpUrl(std::string_view path = "") const;
  std::string httpsUrl(std::string_view path = "") const;

 private:
  TempFolder folder_;
  int httpPort_ = 0, httpsPort_ = 0;
  std::unique_ptr<Process> process_;
};

// One file served by a server of our own that can misbehave in one way.
class RogueServer {
 public:
  enum class Fault {
    kNone,             // Honours ranges with 206.
    kIgnoresRange,     // The whole file with 200, whatever was asked.
    kAnswers416,       // 416 to any range request.
    kAnswers500,       // 500 with a body.
    kClosesEarly,      // Announces the length, sends half and closes.
    kHangs,            // Sends the headers and a little, then nothing.
    kSilent,           // Accepts and never answers.
    kNoLength,         // No length; the end of the connection ends the body.
    kWrongRangeStart,  // 206, but from byte 0.
  };

  RogueServer(Bytes file, Fault fault);
  ~RogueServer();

  std::string url(std::string_view path = "/file") const;
  int requests() const { return requests_; }
  std::string lastRange() const;    // The value after "bytes=", or "".
  std::string lastRequest() const;  // Its head and body.

 private:
  void Serve(std::shared_ptr<net::TcpStream> stream);
  void Respond(net::TcpStream& stream);

  Bytes file_;
  Fault fault_;
  std::unique_ptr<net::TcpListener> listener_;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string lastRange_, lastRequest_;
  std::vector<std::shared_ptr<net::TcpStream>> streams_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stopping_{false};
};

// A free loopback port, for a server that binds it itself.
int FreePort();

// Starts nginx with its files in `dir` and `http` inside its http block, after the temporary paths and
// the default type. The caller waits until it answers.
std::unique_ptr<Process> StartNginx(const std::filesystem::path& dir, std::string_view http);

}  // namespace wolf::test
