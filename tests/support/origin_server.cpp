/*
 * An HTTP server on raw sockets whose behaviour is set per path while it runs. One thread accepts
 * and starts a thread per connection, which parses a single request, records it, answers it and
 * closes. Respond copies the route's settings under the mutex and sends without holding it, so
 * tests can change routes or read the records meanwhile. The destructor wakes the blocked calls by
 * shutting the sockets down, then joins.
 */
#include "support/origin_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "engine/base/error.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for a negative char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return std::string(text);
}

// Loops because send may take part of the bytes. MSG_NOSIGNAL turns a vanished client into a false
// result with no SIGPIPE.
bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// A view without bounds checks: from + count must lie within the bytes, which must outlive it.
std::string_view Text(const Bytes& bytes, std::int64_t from, std::int64_t count) {
  return {reinterpret_cast<const char*>(bytes.data()) + from, static_cast<std::size_t>(count)};
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 416:
      return "Range Not Satisfiable";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// A single range of "bytes=first-last", "bytes=first-" or "bytes=-suffix" against a body of `size`:
// [from, to) of it, none for a range that this server does not take (it then sends the whole body), or
// an empty range when nothing of it can be satisfied.
std::optional<std::pair<std::int64_t, std::int64_t>> ParseRange(const std::string& value, std::int64_t size) {
  if (!value.starts_with("bytes=") || value.find(',') != std::string::npos) return std::nullopt;
  const std::string spec = value.substr(6);
  const auto dash = spec.find('-');
  if (dash == std::string::npos) return std::nullopt;
  // stoll throws on text that is no number, as in "bytes=-", and that ends as a range not taken.
  try {
    const std::string first = spec.substr(0, dash);
    const std::string last = spec.substr(dash + 1);
    if (first.empty()) {
      // "bytes=-100" of 1000 gives [900, 1000); a suffix longer than the body gives all of it.
      const std::int64_t suffix = std::min<std::int64_t>(std::stoll(last), size);
      return std::pair{size - suffix, size};
    }
    const std::int64_t from = std::stoll(first);
    // The last position in the header is inclusive, hence + 1: "bytes=200-299" gives [200, 300).
    // An end beyond the body is cut to its size.
    const std::int64_t to = last.empty() ? size : std::min<std::int64_t>(std::stoll(last) + 1, size);
    if (from >= size) return std::pair<std::int64_t, std::int64_t>{0, 0};
    return std::pair{from, to};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

OriginServer::OriginServer(fs::path root) : root_(std::move(root)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw Error("no socket for the test server");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  // Port 0 lets the system choose; getsockname then writes the chosen port back into address, from
  // which port_ is read.
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    // The destructor does not run when the constructor throws, which is why the socket is closed
    // by hand just before.
    throw Error("the test server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

OriginServer::~OriginServer() {
  // Set before the shutdown that wakes accept, so that the loop finds it and returns. Once the
  // acceptor is joined, no further socket or thread can be added.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  ::close(listener_);
  std::vector<std::thread> threads;
  {
    const std::lock_guard lock(mutex_);
    for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    // Moved out so that the joins happen without the mutex: each connection thread takes it once
    // more to remove its socket, and a join under the lock would never end.
    threads = std::move(threads_);
  }
  for (std::thread& thread : threads) thread.join();
}

std::string OriginServer::url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

void OriginServer::Serve(const std::string& path, Version version) {
  const std::lock_guard lock(mutex_);
  // Replaces the version alone; cuts, statuses and redirects set for the path stay.
  routes_[path].version = std::move(version);
}

// With bytes 100, skip 1 and replies 2 on a body of 1000, the first reply is whole, the next two
// stop after 100 bytes and the fourth is whole again. `then`, if given, becomes the served version
// after the first cut.
void OriginServer::CutAfter(const std::string& path, std::int64_t bytes, int skip, int replies,
                            std::optional<Version> then) {
  const std::lock_guard lock(mutex_);
  Route& route = routes_[path];
  route.cutAfter = bytes;
  route.cutSkip = skip;
  route.cutReplies = replies;
  route.afterCut = std::move(then);
}

// After `replies` answers the path goes back to normal; with 0 the status stays.
void OriginServer::Answer(const std::string& path, int status, std::string body, int replies) {
  const std::lock_guard lock(mutex_);
  Route& route = routes_[path];
  route.status = status;
  route.statusBody = std::move(body);
  route.statusReplies = replies;
}

void OriginServer::Redirect(const std::string& path, const std::string& to, int status) {
  const std::lock_guard lock(mutex_);
  Route& route = routes_[path];
  route.location = to;
  route.redirectStatus = status;
}

// With "/mirror", a request for "/a.txt" is sent on to "/mirror/a.txt". Routes are looked up with
// the prefix, files under root_ without it.
void OriginServer::RedirectAllBelow(const std::string& prefix) {
  const std::lock_guard lock(mutex_);
  redirectPrefix_ = prefix;
}

void OriginServer::Endless(const std::string& path) {
  const std::lock_guard lock(mutex_);
  routes_[path].endless = true;
}

std::vector<std::string> OriginServer::heads() const {
  const std::lock_guard lock(mutex_);
  return heads_;
}

std::vector<std::string> OriginServer::lines() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& [path, request] : parsed_) lines.push_back(request.method + " " + path);
  return lines;
}

std::string OriginServer::lastHeader(const std::string& path, const std::string& name) const {
  const std::lock_guard lock(mutex_);
  // Searches from the newest request; an empty path matches any. The first match decides, even
  // when it lacks the header, so an older request's value is not returned for it.
  for (auto request = parsed_.rbegin(); request != parsed_.rend(); ++request) {
    if (!path.empty() && request->first != path) continue;
    const auto found = request->second.headers.find(Lower(name));
    return found == request->second.headers.end() ? "" : found->second;
  }
  return "";
}

void OriginServer::AcceptLoop() {
  while (!stopping_) {
    const int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) {
      // An interrupted accept is tried again; another error ends the loop.
      if (stopping_ || errno != EINTR) return;
      continue;
    }
    // Held until both the socket and its thread are listed, so the destructor sees either both or
    // neither.
    const std::lock_guard lock(mutex_);
    if (stopping_) {
      ::close(socket);
      return;
    }
    sockets_.push_back(socket);
    threads_.emplace_back([this, socket] {
      Handle(socket);
      ::shutdown(socket, SHUT_RDWR);
      // Removal and close share one lock, so a descriptor in sockets_ is still open. Otherwise the
      // destructor could shut down a number that the system had already given to something else.
      const std::lock_guard lock(mutex_);
      std::erase(sockets_, socket);
      ::close(socket);
    });
  }
}

void OriginServer::Handle(int socket) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return;
    head.append(buffer, static_cast<std::size_t>(count));
    // Bounds a head that never ends; the connection closes without a reply.
    if (head.size() > 65536) return;
  }
  // Keeps the line end of the last header and drops the blank line, so that each header line, the
  // last included, ends in the "\r\n" that the loop below looks for.
  head.resize(head.find("\r\n\r\n") + 2);
  Parsed request;
  std::size_t at = head.find("\r\n");
  const std::string line = head.substr(0, at);
  const auto space = line.find(' ');
  const auto second = line.find(' ', space + 1);
  if (space == std::string::npos || second == std::string::npos) return;
  request.method = line.substr(0, space);
  request.target = line.substr(space + 1, second - space - 1);
  // `at` stands on the line end before the next field. For "GET /a HTTP/1.1" it starts at 15;
  // "Host: x" spans 17 to 24, and with 26 characters in all the loop then stops.
  while (at + 2 < head.size()) {
    const std::size_t end = head.find("\r\n", at + 2);
    const std::string field = head.substr(at + 2, end - at - 2);
    if (const auto colon = field.find(':'); colon != std::string::npos)
      request.headers[Lower(field.substr(0, colon))] = Trim(field.substr(colon + 1));
    at = end;
  }
  const std::string path = request.target.substr(0, request.target.find('?'));
  {
    // Recorded before the reply goes out, so a test that has its reply finds the request in the
    // lists.
    const std::lock_guard lock(mutex_);
    heads_.push_back(head);
    parsed_.emplace_back(path, request);
  }
  ++requests_;
  Respond(socket, request);
}

// The first that applies wins: redirect, fixed status, endless body, set version, file under
// root_, 404.
void OriginServer::Respond(int socket, const Parsed& request) {
  const std::string path = request.target.substr(0, request.target.find('?'));
  const bool head = request.method == "HEAD";
  // Names must be given in lower case, as Handle stored them.
  const auto header = [&](const std::string& name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
  };
  const auto reply = [&](int status, const std::string& fields, std::string_view body, bool withLength) {
    std::string text = fmt::format("HTTP/1.1 {} {}\r\n{}", status, Reason(status), fields);
    if (withLength) text += fmt::format("Content-Length: {}\r\n", body.size());
    text += "Connection: close\r\n\r\n";
    // A HEAD request gets the same fields, length included, but no body.
    if (!head) text += body;
    SendAll(socket, text);
  };

  Route route;
  std::optional<Version> version;
  std::string redirectTo;
  {
    const std::lock_guard lock(mutex_);
    if (!redirectPrefix_.empty() && !path.starts_with(redirectPrefix_)) redirectTo = redirectPrefix_ + path;
    if (const auto found = routes_.find(path); found != routes_.end()) {
      Route& stored = found->second;
      route = stored;
      // Counts down on the stored route after the copy was made, so the last counted reply still
      // carries the status and the next request is served normally.
      if (stored.status != 0 && stored.statusReplies > 0 && --stored.statusReplies == 0) stored.status = 0;
    }
    version = route.version;
  }
  // The prefix redirect comes before the path's own and uses 302.
  if (!redirectTo.empty() || route.redirectStatus != 0) {
    const std::string to = redirectTo.empty() ? route.location : redirectTo;
    const int status = redirectTo.empty() ? route.redirectStatus : 302;
    return reply(status, fmt::format("Location: {}\r\n", to), "moved", true);
  }
  if (route.status != 0) {
    // A 204 has neither a body nor a length.
    if (route.status == 204) return reply(204, "", "", false);
    return reply(route.status, "Content-Type: text/plain\r\n", route.statusBody, true);
  }
  if (route.endless) {
    if (!SendAll(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") || head) return;
    const std::string block(65536, 'x');
    // Ends when the client leaves or the destructor shuts the socket.
    while (!stopping_ && SendAll(socket, block)) {
    }
    return;
  }
  if (!version && !root_.empty()) {
    std::string_view inside = path;
    if (!redirectPrefix_.empty()) inside.remove_prefix(redirectPrefix_.size());
    // relative_path drops the leading slash; joined with an absolute path, root_ would be replaced
    // altogether.
    const fs::path file = root_ / fs::path(inside).relative_path();
    std::error_code error;
    if (path.find("..") == std::string::npos && fs::is_regular_file(file, error)) {
      std::ifstream in(file, std::ios::binary);
      // Read anew for each request and without validators, so an If-Range never matches a file
      // from root_ and the whole body is sent.
      version = Version{.body = Bytes(std::istreambuf_iterator<char>(in), {})};
    }
  }
  if (!version) return reply(404, "Content-Type: text/plain\r\n", "not found", true);

  const Bytes& body = version->body;
  const auto size = static_cast<std::int64_t>(body.size());
  std::string validators;
  if (!version->etag.empty()) validators += fmt::format("ETag: {}\r\n", version->etag);
  if (!version->lastModified.empty())
    validators += fmt::format("Last-Modified: {}\r\n", version->lastModified);
  validators += "Accept-Ranges: bytes\r\n";

  // If-Range: the range is honoured only while the validator still names this version; an entity tag
  // compares strongly, a date exactly.
  std::optional<std::pair<std::int64_t, std::int64_t>> range;
  if (const std::string asked = header("range"); !asked.empty() && request.method == "GET") {
    const std::string condition = header("if-range");
    bool current = true;
    if (!condition.empty()) {
      if (condition.starts_with("\"") || condition.starts_with("W/")) {
        current = !condition.starts_with("W/") && !version->etag.empty() &&
                  !version->etag.starts_with("W/") && condition == version->etag;
      } else {
        current = !version->lastModified.empty() && condition == version->lastModified;
      }
    }
    if (current) range = ParseRange(asked, size);
  }
  // Covers the {0, 0} from a start beyond the end, and "bytes=-0", which gives an empty range at
  // the end of the body.
  if (range && range->first >= range->second)
    return reply(416, fmt::format("Content-Range: bytes */{}\r\n", size), "", true);

  const std::int64_t from = range ? range->first : 0;
  const std::int64_t to = range ? range->second : size;
  std::string fields = validators;
  if (range) fields += fmt::format("Content-Range: bytes {}-{}/{}\r\n", from, to - 1, size);
  // Fixed before any cut, so a cut reply falls short of its announced length and the client can
  // notice.
  fields += fmt::format("Content-Length: {}\r\n", to - from);
  std::int64_t send = to - from;
  bool cut = false;
  {
    const std::lock_guard lock(mutex_);
    Route& stored = routes_[path];
    // HEAD requests use up neither counter. A body no longer than cutAfter goes out whole and
    // leaves cutReplies as it was.
    if (!head && stored.cutSkip > 0) {
      --stored.cutSkip;
    } else if (!head && stored.cutReplies > 0 && stored.cutAfter < send) {
      send = stored.cutAfter;
      cut = true;
      --stored.cutReplies;
    }
  }
  std::string text = fmt::format("HTTP/1.1 {} {}\r\n{}Connection: close\r\n\r\n", range ? 206 : 200,
                                 Reason(range ? 206 : 200), fields);
  if (!head) text += Text(body, from, send);
  SendAll(socket, text);
  if (cut) {
    // The swap happens before Handle returns and the connection is shut, so a client that resumes
    // after seeing the end meets the new version. The exchange empties afterCut, which makes this
    // happen once per CutAfter.
    const std::lock_guard lock(mutex_);
    Route& stored = routes_[path];
    if (stored.afterCut) stored.version = std::exchange(stored.afterCut, std::nullopt);
  }
}

}  // namespace wolf::test
