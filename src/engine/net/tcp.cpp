/*
 * Runs reads and writes on the calling thread, while connects and accepts complete on one
 * background thread driving a shared io_context. Connects and listeners keep their working state
 * in a shared_ptr that pending handlers hold too, so the public object can be destroyed while a
 * handler is still queued. A mutex in that state guards the callbacks: cancelling or stopping
 * clears them under it, and a handler that wakes later finds nothing to call. A finished
 * connection is moved into a TcpStream, which the callback receives and owns.
 */
#include "engine/net/tcp.h"

// The thread sanitizer cannot follow fences. Asio's scheduler hands every handler over under its mutex,
// which orders the handler's memory as well, so its fences may go in that build.
#if defined(__SANITIZE_THREAD__)
#define ASIO_DISABLE_FENCED_BLOCK
#endif
#include <asio.hpp>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace wolf::net {
namespace {

using asio::ip::tcp;

// Completes connects and accepts. It lives until the process ends; stopping it drops what is pending.
class NetworkThread {
 public:
  // The members are initialised in declaration order, so the context and the guard exist before
  // the thread uses them. Without the guard, run() would return as soon as no work was pending,
  // and later posts would never run.
  NetworkThread() : work_(asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
  ~NetworkThread() {
    work_.reset();
    // Makes run() return even with operations pending; otherwise the join below could wait for a
    // connect or accept that never completes.
    io_.stop();
    thread_.join();
  }
  asio::io_context& io() { return io_; }

 private:
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

asio::io_context& Io() {
  static NetworkThread thread;
  return thread.io();
}

Endpoint ToEndpoint(const tcp::endpoint& endpoint) {
  return {endpoint.address().to_string(), endpoint.port()};
}

}  // namespace

// Reads, writes and shutdown only read the socket object, so they may run on several threads at once;
// it is closed by the destructor alone.
struct TcpStream::Impl {
  explicit Impl(tcp::socket socket) : socket(std::move(socket)) {
    // A peer may be gone already. The error overload then yields a default endpoint instead of
    // throwing, and the connection shows as lost on the first read or write.
    asio::error_code ignored;
    remote = ToEndpoint(this->socket.remote_endpoint(ignored));
  }

  tcp::socket socket;
  std::atomic<bool> connected{true};
  Endpoint remote;
};

TcpStream::TcpStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TcpStream::~TcpStream() {
  Shutdown();
  asio::error_code ignored;
  impl_->socket.close(ignored);
}

std::size_t TcpStream::ReadSome(std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return 0;
  asio::error_code error;
  const std::size_t count = impl_->socket.read_some(asio::buffer(buffer.data(), buffer.size()), error);
  // The peer has ended only its sending side, so `connected` stays true and writing may still
  // work.
  if (error == asio::error::eof) return 0;
  if (error) {
    impl_->connected = false;
    throw Error(error.message());
  }
  return count;
}

void TcpStream::WriteAll(ByteView bytes) {
  asio::error_code error;
  // Loops until everything is sent; when it fails, part of the bytes may already have gone out.
  asio::write(impl_->socket, asio::buffer(bytes.data(), bytes.size()), error);
  if (error) {
    impl_->connected = false;
    throw Error(error.message());
  }
}

void TcpStream::Shutdown() {
  // Cleared before the socket is shut down, so a reader woken by the shutdown already sees
  // isConnected() false.
  impl_->connected = false;
  asio::error_code ignored;
  impl_->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

bool TcpStream::isConnected() const { return impl_->connected; }

Endpoint TcpStream::remote() const { return impl_->remote; }

struct TcpConnect::State {
  State() : socket(Io()) {}

  std::mutex mutex;
  Done done;  // Empty once taken or cancelled.
  bool cancelled = false;
  std::vector<tcp::endpoint> endpoints;
  tcp::socket socket;  // Touched on the network thread alone.
};

TcpConnect::TcpConnect(std::string_view host, int port) : state_(std::make_shared<State>()) {
  tcp::resolver resolver(Io());
  asio::error_code error;
  const auto addresses = resolver.resolve(std::string(host), std::to_string(port), error);
  if (error) throw Error(error.message());
  if (addresses.empty()) throw Error("'{}' has no address", host);
  for (const auto& address : addresses) {
    // Filled before Start can post anything, so the network thread later reads the list without
    // the lock.
    state_->endpoints.push_back(address.endpoint());
    hasIpv6_ = hasIpv6_ || address.endpoint().address().is_v6();
  }
}

void TcpConnect::Start(Done done) {
  {
    const std::lock_guard lock(state_->mutex);
    // A Start after Cancel, or while an earlier one is pending, is dropped and its `done` is never
    // called.
    if (state_->cancelled || state_->done) return;
    state_->done = std::move(done);
  }
  asio::post(Io(), [state = state_] {
    asio::async_connect(
        state->socket, state->endpoints, [state](const asio::error_code& error, const tcp::endpoint&) {
          Done done;
          {
            const std::lock_guard lock(state->mutex);
            // Taken under the lock but called after it is released, so `done` may itself cancel or
            // destroy the TcpConnect without deadlock. A moved-from std::function has no specified
            // value, hence the explicit nullptr.
            done = std::move(state->done);
            state->done = nullptr;
          }
          if (!done) return;
          std::unique_ptr<TcpStream> stream;
          if (!error) {
            asio::error_code ignored;
            state->socket.set_option(tcp::no_delay(true), ignored);
            stream = std::make_unique<TcpStream>(std::make_unique<TcpStream::Impl>(std::move(state->socket)));
          }
          Guarded([&] { done(std::move(stream), error ? error.message() : std::string()); });
        });
  });
}

TcpConnect::~TcpConnect() { Cancel(); }

void TcpConnect::Cancel() {
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    state_->done = nullptr;
  }
  asio::post(Io(), [state = state_] {
    asio::error_code ignored;
    // Ends a pending connect with an error, whose handler then finds `done` empty. After a
    // successful connect the socket has been moved out, so the stream is not affected.
    state->socket.close(ignored);
  });
}

struct TcpListener::State {
  State() : acceptor(Io()) {}

  // Keeps one accept pending at a time and renews it from its own handler. `self` is captured so
  // that the state outlives the listener while an accept waits.
  void AcceptNext(const std::shared_ptr<State>& self) {
    acceptor.async_accept([self](const asio::error_code& error, tcp::socket socket) {
      const std::lock_guard lock(self->mutex);
      if (self->stopped) return;
      if (error) {
        if (self->failed) Guarded([&] { self->failed(error.message()); });
        return;
      }
      if (self->accepted) {
        Guarded([&] {
          self->accepted(std::make_unique<TcpStream>(std::make_unique<TcpStream::Impl>(std::move(socket))));
        });
      }
      // Called with the mutex still held; Asio never runs a completion handler inside the call
      // that starts it, so the lock is not taken twice.
      self->AcceptNext(self);
    });
  }

  std::mutex mutex;  // Held while a callback runs.
  bool stopped = false;
  Accepted accepted;
  Failed failed;
  tcp::acceptor acceptor;
  Endpoint local;
};

TcpListener::TcpListener(std::string_view address, int port) : state_(std::make_shared<State>()) {
  asio::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address(std::string(address), error),
                               static_cast<std::uint16_t>(port));
  if (error) throw Error("'{}' is no address: {}", address, error.message());
  auto& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  // Has to come before bind to have any effect on it. Each step is skipped once one has failed, so
  // `error` keeps the first failure.
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw Error("cannot listen on {}:{}: {}", address, port, error.message());
  // Asked of the socket after bind, so a request for port 0 reports the port really chosen.
  state_->local = ToEndpoint(acceptor.local_endpoint());
}

TcpListener::~TcpListener() { Stop(); }

Endpoint TcpListener::local() const { return state_->local; }

void TcpListener::StartAccepting(Accepted accepted, Failed failed) {
  {
    const std::lock_guard lock(state_->mutex);
    state_->accepted = std::move(accepted);
    state_->failed = std::move(failed);
  }
  asio::post(Io(), [state = state_] { state->AcceptNext(state); });
}

void TcpListener::Stop() {
  {
    // Callbacks run under this mutex, so taking it waits for a running one to finish.
    const std::lock_guard lock(state_->mutex);
    if (state_->stopped) return;
    state_->stopped = true;
    state_->accepted = nullptr;
    state_->failed = nullptr;
  }
  // Closed on the network thread, which may be accepting on it; waited for, so that the port is free
  // once Stop returns.
  const auto close = [state = state_] {
    asio::error_code ignored;
    state->acceptor.close(ignored);
  };
  // Waiting here would block the very thread that has to run the posted close, for instance when a
  // connect's `done` stops a listener.
  if (Io().get_executor().running_in_this_thread()) return close();
  std::promise<void> closed;
  // Capturing locals by reference works because this call does not return before set_value has
  // run.
  asio::post(Io(), [&] {
    close();
    closed.set_value();
  });
  closed.get_future().wait();
}

}  // namespace wolf::net
