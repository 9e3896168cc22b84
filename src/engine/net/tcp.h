#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

// TCP for the layers above, on one process-wide network thread that completes connects and accepts.
// Failures throw Error with the system's text.
namespace wolf::net {

struct Endpoint {
  std::string address;
  int port = 0;
};

// A connected socket. Reads and writes block the calling thread; one thread may read while another
// writes, and Shutdown, from any thread, makes both return at once.
class TcpStream {
 public:
  struct Impl;
  explicit TcpStream(std::unique_ptr<Impl> impl);
  ~TcpStream();

  // Bytes read into `buffer`, waiting for at least one; 0 once the peer has closed its side.
  std::size_t ReadSome(std::span<std::uint8_t> buffer);
  void WriteAll(ByteView bytes);
  // Ends both directions. Any thread, any number of times.
  void Shutdown();
  // False once Shutdown ran or a read or write found the connection lost.
  bool isConnected() const;
  Endpoint remote() const;

 private:
  std::unique_ptr<Impl> impl_;
};

// A connect to every address of a host in turn, completing on the network thread.
class TcpConnect {
 public:
  // Empty `stream` and the failure's text when no address answered.
  using Done = std::function<void(std::unique_ptr<TcpStream> stream, const std::string& error)>;

  // Resolves `host` on this thread, blocking; throws when it has no address.
  TcpConnect(std::string_view host, int port);
  ~TcpConnect();  // Cancels.

  bool hasIpv6() const { return hasIpv6_; }  // Whether any address of the host is IPv6.
  // Connects to the addresses in turn, with send coalescing off. `done` runs once on the network
  // thread, unless Cancel comes first. Once only.
  void Start(Done done);
  // Abandons the connect; `done` will not start after this, though it may be running.
  void Cancel();

 private:
  struct State;
  std::shared_ptr<State> state_;
  bool hasIpv6_ = false;
};

// A listening socket, accepting on the network thread.
class TcpListener {
 public:
  using Accepted = std::function<void(std::unique_ptr<TcpStream> stream)>;
  using Failed = std::function<void(const std::string& error)>;

  // Listens on a numeric address; port 0 picks a free one. Throws when it cannot.
  TcpListener(std::string_view address, int port);
  ~TcpListener();  // Stops.

  Endpoint local() const;
  // Accepts one connection after another; a failure ends accepting and is reported once.
  void StartAccepting(Accepted accepted, Failed failed);
  // After it returns, no callback is running or will run.
  void Stop();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace wolf::net
