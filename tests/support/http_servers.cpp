/*
 * Gives download tests two kinds of HTTP server. One writes a configuration for a real nginx,
 * starts it on ports that were free a moment ago and tries again on others if a bind fails. The
 * other accepts connections itself, answers each on its own thread and bends the reply according
 * to its fault; its destructor stops accepting, shuts the sockets and joins the threads.
 */
#include "support/http_servers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/base/error.h"
#include "engine/net/tcp.h"

namespace wolf::test {
namespace {

// Tries a TCP connection for about a second (200 waits of 5 ms). The result is 0 while pending, 1
// when connected and 2 when refused, so a refusal ends the wait early. It proves a listener, not
// that HTTP or TLS works behind it.
bool Answers(int port) {
  try {
    std::atomic<int> result{0};
    // Declared after result, so it is destroyed before the variable that its callback writes to.
    net::TcpConnect connect("127.0.0.1", port);
    connect.Start(
        [&](std::unique_ptr<net::TcpStream> stream, const std::string&) { result = stream ? 1 : 2; });
    for (int i = 0; i < 200 && result == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return result == 1;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Port 0 lets the system choose. The temporary listener is destroyed at the end of the statement,
// which gives the port up again before the caller has it.
int FreePort() { return net::TcpListener("127.0.0.1", 0).local().port; }

std::unique_ptr<Process> StartNginx(const std::filesystem::path& dir, std::string_view http) {
  // The stream is a temporary, so the file is flushed and closed before nginx starts. With the
  // daemon and master process off, nginx stays the very process that was started here, and its
  // paths all lie in `dir`. Doubled braces are fmt's escape for single ones.
  std::ofstream(dir / "nginx.conf") << fmt::format(R"(
daemon off;
master_process off;
error_log {0}/error.log;
pid {0}/nginx.pid;
events {{}}
http {{
  client_body_temp_path {0}/body;
  proxy_temp_path {0}/proxy;
  fastcgi_temp_path {0}/fastcgi;
  uwsgi_temp_path {0}/uwsgi;
  scgi_temp_path {0}/scgi;
  default_type application/octet-stream;
{1}}}
)",
                                                   dir.string(), http);
  const std::string nginx = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
  return std::make_unique<Process>(
      std::vector<std::string>{nginx, "-p", dir.string(), "-c", (dir / "nginx.conf").string()});
}

// A port that FreePort handed out may be taken by another test's listener before nginx binds it; that
// listener would then answer the probes in nginx's place. nginx writes its pid file only once it holds
// every port, and logs each bind that failed.
bool NginxFailedToBind(const std::filesystem::path& dir) {
  // A log that does not exist yet reads as empty text and so counts as no failure.
  std::ifstream log(dir / "error.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  return text.find("bind()") != std::string::npos;
}

NginxServer::NginxServer(const std::filesystem::path& root) {
  const auto& dir = folder_.path();
  // -nodes leaves the key without a passphrase, which nginx could not ask for here.
  const ProcessResult certificate = RunProcess(
      {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
       "-keyout", (dir / "key.pem").string(), "-out", (dir / "cert.pem").string()});
  if (certificate.exitCode != 0) throw Error("openssl: {}", certificate.err);
  std::string output;
  for (int attempt = 0; attempt < 5; ++attempt) {
    httpPort_ = FreePort();
    httpsPort_ = FreePort();
    // Files left by the previous attempt would mislead this one: the old log still tells of a
    // failed bind, and an old pid file would pass for a finished start.
    std::filesystem::remove(dir / "error.log");
    std::filesystem::remove(dir / "nginx.pid");
    process_ = StartNginx(dir, fmt::format(R"(
  access_log off;
  server {{ listen 127.0.0.1:{0}; root {2}; }}
  server {{ listen 127.0.0.1:{1} ssl; root {2}; ssl_certificate {3}/cert.pem; ssl_certificate_key {3}/key.pem; }}
)",
                                           httpPort_, httpsPort_, root.string(), dir.string()));
    // Up to 400 rounds with 10 ms between them, so at least 4 seconds before an attempt is given
    // up. The pid file is checked before the probes, because until it exists another listener may
    // be the one answering.
    for (int i = 0; i < 400; ++i) {
      if (NginxFailedToBind(dir)) break;  // A port was taken: start again on others.
      if (std::filesystem::exists(dir / "nginx.pid") && Answers(httpPort_) && Answers(httpsPort_)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Taken before the process object goes, so that the final error can show what the last attempt
    // printed.
    output = process_->outputSoFar();
    process_.reset();
  }
  throw Error("nginx did not start: {}", output);
}

// Members are destroyed in reverse order: process_ goes before folder_, which holds the files
// nginx was started on.
NginxServer::~NginxServer() = default;

std::string NginxServer::httpUrl(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", httpPort_, path);
}
std::string NginxServer::httpsUrl(std::string_view path) const {
  // Uses the host name, not the address, to match the CN=localhost of the certificate.
  return fmt::format("https://localhost:{}{}", httpsPort_, path);
}

RogueServer::RogueServer(Bytes file, Fault fault)
    : file_(std::move(file)), fault_(fault), listener_(std::make_unique<net::TcpListener>("127.0.0.1", 0)) {
  // Accepting starts in the body because the callback uses the mutex and the lists, which are
  // declared after listener_ and do not exist while it is being initialised.
  listener_->StartAccepting(
      [this](std::unique_ptr<net::TcpStream> stream) {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        std::shared_ptr<net::TcpStream> shared(std::move(stream));
        streams_.push_back(shared);
        threads_.emplace_back([this, shared] { Serve(shared); });
      },
      [](const std::string&) {});
}

RogueServer::~RogueServer() {
  listener_->Stop();
  stopping_ = true;
  const std::lock_guard lock(mutex_);
  // Ends the reads in which kHangs and kSilent wait for the client to leave; without it the joins
  // would wait for that client.
  for (const auto& stream : streams_) stream->Shutdown();
  for (std::thread& thread : threads_) thread.join();
}

std::string RogueServer::url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", listener_->local().port, path);
}

std::string RogueServer::lastRange() const {
  const std::lock_guard lock(mutex_);
  return lastRange_;
}

std::string RogueServer::lastRequest() const {
  const std::lock_guard lock(mutex_);
  return lastRequest_;
}

void RogueServer::Serve(std::shared_ptr<net::TcpStream> stream) {
  // An exception that left a thread's function would end the whole test program.
  try {
    Respond(*stream);
  } catch (const std::exception&) {
    // The client went away.
  }
  stream->Shutdown();  // Ends the body of a reply without a length.
}

void RogueServer::Respond(net::TcpStream& stream) {
  {
    std::string head;
    std::uint8_t buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const std::size_t count = stream.ReadSome(buffer);
      if (count == 0) return;
      head.append(reinterpret_cast<const char*>(buffer), count);
    }
    // A body that follows, as of a form POST.
    if (const auto at = head.find("Content-Length: "); at != std::string::npos) {
      // 16 is the length of "Content-Length: "; stoul stops at the line's end.
      const std::size_t length = std::stoul(head.substr(at + 16));
      // Part of the body may have come with the head, so what lies beyond the blank line is
      // counted first.
      while (head.size() - (head.find("\r\n\r\n") + 4) < length) {
        const std::size_t count = stream.ReadSome(buffer);
        if (count == 0) return;
        head.append(reinterpret_cast<const char*>(buffer), count);
      }
    }
    // Counted once the request is complete; a client that leaves halfway adds nothing.
    ++requests_;
    std::int64_t from = 0;
    std::string range;
    if (const auto at = head.find("Range: bytes="); at != std::string::npos) {
      // 13 is the length of "Range: bytes=". From "Range: bytes=400-" this keeps "400-", and stoll
      // reads 400 up to the dash. Replies run from there to the end of the file.
      range = head.substr(at + 13, head.find("\r\n", at) - at - 13);
      from = std::stoll(range);
    }
    {
      const std::lock_guard lock(mutex_);
      lastRange_ = range;
      lastRequest_ = head;
    }
    const auto send = [&](std::string_view text) { stream.WriteAll(AsBytes(text)); };
    const auto sendFile = [&](std::int64_t start, std::int64_t end) {
      stream.WriteAll(ByteView(file_).subspan(start, end - start));
    };
    const auto size = static_cast<std::int64_t>(file_.size());
    const bool ranged = !range.empty();
    using enum Fault;
    switch (fault_) {
      case kSilent:
        while (stream.ReadSome(buffer) > 0) {
        }
        return;
      case kAnswers500:
        send(
            "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 11\r\nConnection: close\r\n\r\nbroken "
            "body");
        return;
      case kAnswers416:
        // A request without a range gets the normal reply below, so a client that drops its range
        // can still succeed.
        if (ranged) {
          send(
              fmt::format("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */{}\r\n"
                          "Content-Length: 5\r\nConnection: close\r\n\r\nnope!",
                          size));
          return;
        }
        break;
      case kNoLength:
        send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        sendFile(0, size);
        return;
      case kClosesEarly: {
        // The announced length is that of the full remainder. For 1000 bytes, a plain request is
        // promised 1000 and gets 500; a resume from 500 is promised 500 and gets 250.
        const std::int64_t start = ranged ? from : 0;
        send(fmt::format(
            "HTTP/1.1 {}\r\nContent-Length: {}\r\n{}Connection: close\r\n\r\n",
            ranged ? "206 Partial Content" : "200 OK", size - start,
            ranged ? fmt::format("Content-Range: bytes {}-{}/{}\r\n", start, size - 1, size) : ""));
        sendFile(start, start + (size - start) / 2);
        return;
      }
      case kHangs:
        send(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", size));
        // At most 100 bytes, then the connection stays open until the client leaves or the
        // destructor shuts it.
        sendFile(0, std::min<std::int64_t>(size, 100));
        while (stream.ReadSome(buffer) > 0) {
        }
        return;
      case kWrongRangeStart:
        if (ranged) {
          send(fmt::format(
              "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-{}/{}\r\nContent-Length: {}\r\n"
              "Connection: close\r\n\r\n",
              size - 1, size, size));
          sendFile(0, size);
          return;
        }
        break;
      case kIgnoresRange:
      case kNone:
        break;
    }
    // For a file of 1000 bytes, a start of 400 gives "bytes 400-999/1000" with a length of 600. A
    // start of 1000 has nothing left to send and gets the 416 below.
    if (ranged && fault_ != kIgnoresRange && from < size) {
      send(fmt::format(
          "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes {}-{}/{}\r\nContent-Length: {}\r\n"
          "Connection: close\r\n\r\n",
          from, size - 1, size, size - from));
      sendFile(from, size);
    } else if (ranged && fault_ != kIgnoresRange) {
      send(fmt::format(
          "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */{}\r\nContent-Length: 0\r\n"
          "Connection: close\r\n\r\n",
          size));
    } else {
      send(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", size));
      sendFile(0, size);
    }
  }
}

}  // namespace wolf::test
