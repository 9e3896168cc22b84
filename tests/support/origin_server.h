#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/bytes.h"

namespace wolf::test {

// An HTTP/1.1 origin on a loopback port, written from the protocol's text on plain sockets: GET and
// HEAD, byte ranges ("bytes=N-" and "bytes=N-M"), validators (ETag, Last-Modified) and If-Range,
// redirects, fixed answers and replies cut short. Every reply closes its connection. Files come from
// the routes set here, else from `root` when one is given.
class OriginServer {
 public:
  // One version of a file. An empty validator is not sent.
  struct Version {
    Bytes body;
    std::string etag;          // Sent as given, quotes included: "\"v1\"".
    std::string lastModified;  // An HTTP date.
  };

  explicit OriginServer(std::filesystem::path root = {});
  ~OriginServer();
  OriginServer(const OriginServer&) = delete;

  std::string url(std::string_view path = "/file") const;

  void Serve(const std::string& path, Version version);
  // After the next `skip` replies of `path` that carry a body, the `replies` that follow close after
  // `bytes` bytes of it. When a version is given, it replaces the file once the first has been cut.
  void CutAfter(const std::string& path, std::int64_t bytes, int skip, int replies = 1,
                std::optional<Version> then = std::nullopt);
  // `path` answers `status` with `body` (and its length) for the next `replies` requests, then serves
  // its file again; a negative count answers so for good.
  void Answer(const std::string& path, int status, std::string body, int replies = -1);
  // `path` is moved for good to `to` (a path on this server, or a whole address).
  void Redirect(const std::string& path, const std::string& to, int status = 302);
  // Every path that does not begin with `prefix` is moved to the same path behind it, where the files
  // of `root` are served.
  void RedirectAllBelow(const std::string& prefix);
  // `path` answers 200 without a length and sends bytes until the client goes away.
  void Endless(const std::string& path);

  int requests() const { return requests_; }
  // The heads of the requests so far, in order of arrival.
  std::vector<std::string> heads() const;
  // The value of a header of the last request of `path` (of any path when empty), or "".
  std::string lastHeader(const std::string& path, const std::string& name) const;
  // "GET /path" of every request, in order.
  std::vector<std::string> lines() const;

 private:
  struct Route {
    std::optional<Version> version;
    std::int64_t cutAfter = -1;
    int cutReplies = 0;
    int cutSkip = 0;
    std::optional<Version> afterCut;
    int status = 0;
    std::string statusBody;
    int statusReplies = 0;
    std::string location;
    int redirectStatus = 0;
    bool endless = false;
  };
  struct Parsed {
    std::string method, target;
    std::map<std::string, std::string> headers;  // Names in lower case.
  };

  void AcceptLoop();
  void Handle(int socket);
  void Respond(int socket, const Parsed& request);

  std::filesystem::path root_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::string redirectPrefix_;
  std::vector<std::string> heads_;
  std::vector<std::pair<std::string, Parsed>> parsed_;
  std::vector<int> sockets_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace wolf::test
