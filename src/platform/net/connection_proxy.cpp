/*
 * Runs a connection from connect or takeover to close, with one receive and one send thread per
 * socket. Connect leads through OnConnected to Adopt, SetClient goes there directly, and Adopt
 * retires the old workers before starting new ones. The receive thread reads the shake, seeds both
 * ciphers and releases the send thread, which drains the queue that Send fills. Failures and Close
 * end in CloseIf, which picks the event. Counters for the attempt and the socket tell late callers
 * that their turn has passed. Lock order: mutex_ may be taken while sendMutex_ or receiveMutex_ is
 * held, not the reverse.
 */
#include "platform/net/connection_proxy.h"

#include <chrono>

#include "engine/base/build_settings.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/net/tcp.h"

namespace wolf {
namespace {

using Status = ConnectionProxy::WorkingStatus;

// The starting size of the receive buffer, not a limit; ReceiveHandler swaps in a larger buffer
// when a frame needs one.
constexpr std::size_t kFrameBufferSize = 204800;
constexpr auto kPause = std::chrono::milliseconds(1);  // After each frame and each drain of the queue.
constexpr char kNotAvailable[] = "[NET] stream not available";

// The first byte is the highest: 00 00 01 02 gives 258. Widening to unsigned before the shift
// keeps a first byte of 0x80 or more out of the sign bit of an int.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// Reads exactly `count` bytes of a shake or a length word; the failure's report, or nothing.
std::optional<std::string> ReadHeader(net::TcpStream& stream, std::uint8_t* into, int count, int sizeInt) {
  // TCP may deliver the bytes in pieces, so the loop goes on from what has arrived: after 5 of 12
  // bytes the next read asks for 7 at offset 5.
  int got = 0;
  while (got < count) {
    if (!stream.isConnected()) {
      return fmt::format("[NET]  stream.Read, Error nread({}) != size_int({}) ", got, sizeInt);
    }
    std::size_t read = 0;
    try {
      read = stream.ReadSome({into + got, static_cast<std::size_t>(count - got)});
    } catch (const std::exception& error) {
      return fmt::format("[NET] stream.Read, catch:{}", error.what());
    }
    // A read of nothing counts as a failure; otherwise the loop could spin without progress.
    if (read == 0) return fmt::format("[NET] stream.Read, catch:{}", kNotAvailable);
    got += static_cast<int>(read);
  }
  return std::nullopt;
}

// Fills the body across as many reads as it takes. A lost connection ends the loop instead of
// returning at once, and the count after it turns the shortfall into the report.
std::optional<std::string> ReadBody(net::TcpStream& stream, std::uint8_t* into, std::int32_t length) {
  std::int32_t got = 0;
  while (got < length && stream.isConnected()) {
    std::size_t read = 0;
    try {
      read = stream.ReadSome({into + got, static_cast<std::size_t>(length - got)});
    } catch (const std::exception& error) {
      return fmt::format("[NET] stream.Read, Error {} ", error.what());
    }
    if (read == 0) return fmt::format("[NET] stream.Read, Error {} ", kNotAvailable);
    got += static_cast<std::int32_t>(read);
  }
  if (got < length) return fmt::format("[NET] stream.Read, Error nread({}) != len({}) ", got, length);
  return std::nullopt;
}

}  // namespace

ConnectionProxy::ConnectionProxy() = default;

// Closes without going through CloseIf, so no event is raised. The status, the new generation and
// the shutdown must come before the wakes, and the wakes before the joins: a worker still waiting
// for packets or room would otherwise hold up the join.
ConnectionProxy::~ConnectionProxy() {
  DetachAll();
  {
    const std::lock_guard lock(mutex_);
    status_ = Status::Close;
    if (stream_) stream_->Shutdown();
    if (connect_) connect_->Cancel();
    ++generation_;
  }
  WakeSender();
  WakeReceiver();
  StopWorkers();
}

void ConnectionProxy::DetachAll() {
  onReceiveEvent.Clear();
  onConnectEvent.Clear();
  onConnectErrorEvent.Clear();
  onCloseEvent.Clear();
}

ConnectionProxy::WorkingStatus ConnectionProxy::status() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

// The flag belongs to the send side, hence the other lock. It stays true after a close, until
// Adopt takes the next socket.
bool ConnectionProxy::isShaked() const {
  const std::lock_guard lock(sendMutex_);
  return isShaked_;
}

// Marks the old socket's workers as outdated but does not join them; Adopt or the destructor does
// that. The status changes before the name is resolved, so packets sent during a slow lookup are
// refused rather than queued.
void ConnectionProxy::Connect(const std::string& host, std::int32_t port) {
  std::uint64_t attempt = 0;
  {
    const std::lock_guard lock(mutex_);
    host_ = host;
    port_ = port;
    status_ = Status::Connecting;
    attempt = ++attempt_;
    shakeFinished_ = false;
    connect_.reset();
    if (stream_) stream_->Shutdown();
    stream_.reset();
    ++generation_;
  }
  WakeSender();
  WakeReceiver();
  Log::Info("[ZolNet.Connect] Connect({}:{})", host, port);
  try {
    // The resolver would take 65536 + n for port n, and an empty name for this machine.
    if (port < 1 || port > 65535) throw Error("port {} lies outside 1 to 65535", port);
    if (host.empty()) throw Error("the host name is empty");
    auto connect = std::make_unique<net::TcpConnect>(host, port);  // Resolves, blocking.
    Log::Info(connect->hasIpv6() ? "[ZolNet.Connect]client.BeginConnect ipv6 async..."
                                 : "[ZolNet.Connect]client.BeginConnect async...");
    const std::lock_guard lock(mutex_);
    // Resolving ran without the lock, so another thread may have moved on. If this is attempt 1
    // and a second Connect has made attempt_ 2, this one leaves quietly and raises no event.
    if (attempt != attempt_ || status_ != Status::Connecting) return;  // Closed meanwhile.
    connect_ = std::move(connect);
    // The callback holds a weak pointer, so a pending connect does not keep the proxy alive. It
    // must not run inside Start, because OnConnected locks mutex_, which is held here.
    connect_->Start(
        [self = weak_from_this(), attempt](std::unique_ptr<net::TcpStream> client, const std::string& error) {
          if (const auto proxy = self.lock()) proxy->OnConnected(attempt, std::move(client), error);
        });
  } catch (const std::exception& error) {
    // Unwinding has released mutex_ by now, which CloseIf needs to lock again.
    HandleConnectError(error.what(), attempt);
  }
}

void ConnectionProxy::OnConnected(std::uint64_t attempt, std::unique_ptr<net::TcpStream> client,
                                  const std::string& error) {
  {
    const std::lock_guard lock(mutex_);
    if (attempt != attempt_ || status_ != Status::Connecting) return;  // Abandoned: the socket closes.
  }
  // No stream means the connect failed, and the error text says why. Passing the attempt keeps a
  // late failure from closing a newer connection.
  if (!client) return HandleConnectError(error, attempt);
  Log::Info("[ZolNet.Connect]client Connected...");
  Adopt(std::move(client), attempt);
}

void ConnectionProxy::SetClient(std::unique_ptr<net::TcpStream> client) { Adopt(std::move(client), {}); }

// Replaces the socket in two locked steps with the joins between them, since the old workers need
// mutex_ to notice that they are done. As things may change during the joins, the second step asks
// again whether the attempt still counts. Without an attempt, as from SetClient, the takeover
// always goes ahead.
bool ConnectionProxy::Adopt(std::unique_ptr<net::TcpStream> client, std::optional<std::uint64_t> attempt) {
  const auto stillWanted = [&] {
    return !attempt || (*attempt == attempt_ && status_ == Status::Connecting);
  };
  std::shared_ptr<net::TcpStream> stream(std::move(client));
  {
    const std::lock_guard lock(mutex_);
    if (!stillWanted()) return false;
    if (stream_) stream_->Shutdown();
    stream_.reset();
    ++generation_;  // The previous workers end and change nothing.
  }
  WakeSender();
  WakeReceiver();
  StopWorkers();
  {
    // Comes after the old send thread has ended, so that thread cannot take packets meant for the
    // new socket. Clearing isShaked_ holds the new sender back until its own cipher is seeded.
    const std::lock_guard lock(sendMutex_);
    sendQueue_.clear();
    hasQueue_ = true;
    isShaked_ = false;
  }
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(mutex_);
    if (!stillWanted()) return false;
    stream_ = stream;
    // The workers stop as soon as the status is not Working, so it must be set before they start.
    status_ = Status::Working;
    generation = generation_;
    madeByConnect_ = attempt.has_value();
    shakeFinished_ = false;
    standingSince_ = std::chrono::steady_clock::now();
  }
  // Each thread gets its own share of the stream, which therefore outlives the reset in CloseIf
  // while a read or write is in progress. StopWorkers has left both members empty; assigning to a
  // thread that is still joinable would end the program.
  receiveThread_ = std::thread(&ConnectionProxy::ReceiveHandler, this, stream, generation);
  sendThread_ = std::thread(&ConnectionProxy::SendHandler, this, stream, generation);
  return true;
}

void ConnectionProxy::Send(const Packet& packet) {
  if (!packet.storing) throw Error("a received packet cannot be sent: it is not storing");
  // The size leaves out the length word: a body of one 32-bit value has size 8 and takes 12 bytes.
  // The 64-bit sum cannot overflow for a size near the top of its range.
  const std::int64_t count = std::int64_t{packet.Size()} + 4;
  if (count < Packet::kHeaderSize || count > static_cast<std::int64_t>(packet.data.size())) {
    throw Error("a packet of size {} does not fit its buffer of {} bytes", packet.Size(), packet.data.size());
  }
  // Read before sendMutex_ is taken, to keep the two locks apart.
  const Status now = status();
  const char* refused = now == Status::Close        ? "after the connection closed"
                        : now == Status::Connecting ? "while connecting"
                                                    : nullptr;
  // The copy holds the frame's bytes alone, not the whole buffer.
  Packet copy;
  // The type is copied as a field because the header is not written yet; the send thread calls
  // Finish on the copy, and the caller's packet stays unchanged.
  copy.size = packet.size;
  copy.type = packet.type;
  copy.storing = true;
  copy.data.assign(packet.data.begin(), packet.data.begin() + count);
  {
    const std::lock_guard lock(sendMutex_);
    if (!refused && !hasQueue_) refused = "before any connection stood";
    if (!refused) {
      // With a limit of 3, a note and 3 packets waiting, the oldest leaves, dropped_ goes up by 1
      // and the new one takes the last place, so the queue stays at 3.
      if (sendLimit_ && sendQueue_.size() >= sendLimit_) {
        if (!dropNote_) {
          throw Error("{} packets wait for a peer that reads none of them; this one is not sent",
                      sendQueue_.size());
        }
        sendQueue_.pop_front();
        ++dropped_;
      }
      sendQueue_.push_back(std::move(copy));
    }
  }
  // A connection that is being made has no keystream and no socket to take it.
  if (refused) return Log::Warning("a packet of type {} was sent {}; it is dropped", packet.Type(), refused);
  sendThreadEvent_.notify_all();
}

// The note runs on the send thread with sendMutex_ held, so it must not call Send, isShaked or
// Close on this proxy. It has to return a storing packet, since Finish writes no header for
// another kind.
void ConnectionProxy::SetSendLimit(std::size_t most, std::function<Packet(std::size_t dropped)> note) {
  const std::lock_guard lock(sendMutex_);
  sendLimit_ = most;
  dropNote_ = std::move(note);
}

void ConnectionProxy::ResumeReceiving() {
  { const std::lock_guard lock(receiveMutex_); }
  receiveRoom_.notify_all();
}

// Returns true when a frame may be read and false when the worker should end. mayReceive is called
// with receiveMutex_ held, so calling ResumeReceiving from inside it would deadlock.
bool ConnectionProxy::WaitForRoom(std::uint64_t generation) {
  if (!mayReceive) return IsRunning(generation);
  std::unique_lock lock(receiveMutex_);
  // The recheck is a safety net only: every change that matters wakes this wait.
  while (IsRunning(generation) && !mayReceive()) receiveRoom_.wait_for(lock, std::chrono::milliseconds(100));
  return IsRunning(generation);
}

void ConnectionProxy::Close() { CloseIf({}); }

bool ConnectionProxy::FinishShake() {
  const std::lock_guard lock(mutex_);
  if (status_ != Status::Working) return false;
  shakeFinished_ = true;
  return true;
}

// Decides under the lock but closes after releasing it. The generation keeps a socket adopted in
// between untouched, and unshaken makes CloseIf check again that the shake has not finished
// meanwhile. With a wait of 5 seconds, a socket that has stood for 3 is left alone.
bool ConnectionProxy::CloseIfShakeOverdue(std::chrono::steady_clock::duration wait) {
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(mutex_);
    if (status_ != Status::Working || shakeFinished_ ||
        std::chrono::steady_clock::now() - standingSince_ < wait) {
      return false;
    }
    generation = generation_;
  }
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  Log::Info(fmt::format("[CONNECT ERROR][NET] the shake did not finish within {} ms", milliseconds));
  return CloseIf({.generation = generation, .unshaken = true});
}

// The one place that turns a close into an event. Conditions are tested and the status changed
// under one lock, so of several threads closing the same connection one raises the event and the
// rest get false. A proxy that has never connected keeps its status None and raises nothing.
bool ConnectionProxy::CloseIf(Only only) {
  Multicast<>* chosen = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (only.attempt && *only.attempt != attempt_) return false;
    if (only.generation && *only.generation != generation_) return false;
    if (only.unshaken && (status_ != Status::Working || shakeFinished_)) return false;
    // Shutting down before dropping the pointer matters, as the workers hold shares of the stream
    // and the reset alone would not close it.
    if (stream_) stream_->Shutdown();
    stream_.reset();
    if (connect_) connect_->Cancel();
    if (status_ == Status::Working) {
      // A server that never finished its shake is a host that could not be connected to.
      chosen = only.unshaken && madeByConnect_ ? &onConnectErrorEvent : &onCloseEvent;
    } else if (status_ == Status::Connecting) {
      chosen = &onConnectErrorEvent;
    }
    if (chosen) status_ = Status::Close;
  }
  WakeSender();
  WakeReceiver();
  if (chosen) {
    std::size_t unsent = 0;
    {
      const std::lock_guard lock(sendMutex_);
      unsent = std::exchange(sendQueue_, {}).size();
    }
    if (unsent > 0) Log::Warning("{} packets were not sent: the connection closed", unsent);
  }
  // Called with neither mutex_ nor sendMutex_ held, so a handler may ask for the status or connect
  // again.
  if (chosen) (*chosen)();
  return chosen != nullptr;
}

void ConnectionProxy::HandleConnectError(const std::string& reason, std::optional<std::uint64_t> attempt) {
  Log::Info("[CONNECT ERROR]" + reason);
  CloseIf({.attempt = attempt});
}

void ConnectionProxy::HandleRunningError(const std::string& reason, std::uint64_t generation) {
  Log::Info("[CONNECT ERROR]" + reason);
  CloseIf({.generation = generation});
}

// Differs from HandleRunningError in the event: for a socket made by Connect this raises
// onConnectErrorEvent, for one taken over onCloseEvent.
void ConnectionProxy::HandleShakeError(const std::string& reason, std::uint64_t generation) {
  Log::Info("[CONNECT ERROR]" + reason);
  CloseIf({.generation = generation, .unshaken = true});
}

// Both tests are needed: CloseIf changes the status but not the generation, while a replaced
// socket changes the generation although the status may be Working again.
bool ConnectionProxy::IsRunning(std::uint64_t generation) const {
  const std::lock_guard lock(mutex_);
  return generation == generation_ && status_ == Status::Working;
}

// Call it after the state has changed and without holding mutex_ or sendMutex_. The sender locks
// mutex_ inside its wait condition, so holding mutex_ here could deadlock.
void ConnectionProxy::WakeSender() {
  // Taking the lock orders this after a waiter's test of its condition, so the wake is not lost.
  { const std::lock_guard lock(sendMutex_); }
  sendThreadEvent_.notify_all();
}

// Call it without the proxy's locks, after the generation has moved on and the workers were woken;
// a joined worker may need those locks to reach its end.
void ConnectionProxy::StopWorkers() {
  for (std::thread* worker : {&receiveThread_, &sendThread_}) {
    if (!worker->joinable()) continue;
    if (worker->get_id() == std::this_thread::get_id()) {
      worker->detach();  // Never happens: the workers hold no owner of the proxy.
    } else {
      worker->join();
    }
  }
}

void ConnectionProxy::ReceiveHandler(std::shared_ptr<net::TcpStream> stream, std::uint64_t generation) {
  std::uint8_t length[4];
  Bytes frame(kFrameBufferSize);

  // The shake is three 32-bit words in the clear. The 8 passed last appears in the failure text
  // alone; 12 bytes are read.
  if (auto failure = ReadHeader(*stream, frame.data(), 12, 8))
    return HandleRunningError(*failure, generation);
  const std::uint32_t first = BigEndian(&frame[0]);
  const std::uint32_t second = BigEndian(&frame[4]);
  if (first != 8 || second != 0) {
    // No frame can be read from such a peer: the connect has failed.
    return HandleShakeError(fmt::format("[NET] wrong server shake: {}, {}", first, second), generation);
  }
  const std::uint32_t seed = BigEndian(&frame[8]);
  Pike::ctx_init(seed, m_recvContext);
  {
    // Seeding and setting the flag under one lock means a sender that sees isShaked_ also sees the
    // finished context. The receive context needs no lock, as this thread alone uses it.
    const std::lock_guard lock(sendMutex_);
    Pike::ctx_init(seed, m_sendContext);
    isShaked_ = true;
  }
  sendThreadEvent_.notify_all();
  Log::Info("[ZolNet.Connect]client Shake Finish...");
  {
    const std::lock_guard lock(mutex_);
    // The connection may have closed or been replaced since the shake arrived; the connect event
    // must not follow its close.
    if (generation != generation_ || status_ != Status::Working) return;
    shakeFinished_ = !ownerShake;
  }
  // Runs before the frame loop, so handlers see this event ahead of the first packet.
  onConnectEvent();

  while (WaitForRoom(generation)) {
    if (auto failure = ReadHeader(*stream, length, 4, 4)) return HandleRunningError(*failure, generation);
    // The cipher runs on from the length word into the body, so both must pass through the context
    // once and in wire order; a skipped or repeated byte would garble what follows.
    Pike::ctx_encode(m_recvContext, length, 4);
    const auto size = static_cast<std::int32_t>(BigEndian(length));
    // Checked before the buffer grows, so a bad length cannot cause a huge allocation. A word of
    // FF FF FF FF reads as -1 and fails the lower bound; 4 is a frame with a type and no body.
    if (size < 4 || size > build_settings::kMaxFrameBytes) {
      return HandleRunningError(
          fmt::format("[NET] frame length {} lies outside 4 to {}", size, build_settings::kMaxFrameBytes),
          generation);
    }
    if (frame.size() < static_cast<std::size_t>(size)) frame = Bytes(size);
    if (auto failure = ReadBody(*stream, frame.data(), size)) return HandleRunningError(*failure, generation);
    Pike::ctx_encode(m_recvContext, frame.data(), size);
    Packet packet;
    // Copies the frame out of the buffer, which the next round overwrites.
    packet.Set(size, frame, 0);
    if (!IsRunning(generation)) return;
    onReceiveEvent(packet);
    std::this_thread::sleep_for(kPause);
  }
}

void ConnectionProxy::SendHandler(std::shared_ptr<net::TcpStream> stream, std::uint64_t generation) {
  std::unique_lock lock(sendMutex_);
  while (true) {
    // Waiting for isShaked_ as well as a packet lets Send queue early without anything going out
    // before the cipher is seeded.
    sendThreadEvent_.wait(lock, [&] { return !IsRunning(generation) || (isShaked_ && !sendQueue_.empty()); });
    if (!IsRunning(generation)) return;
    while (!sendQueue_.empty()) {
      Packet packet;
      // The note takes a turn of its own and leaves the queue alone: after 2 drops note(2) goes
      // out, then the oldest packet still waiting. Resetting the count here lets later drops go
      // into a later note.
      if (dropped_ > 0 && dropNote_) {
        packet = dropNote_(std::exchange(dropped_, 0));  // In the place of what was dropped.
      } else {
        packet = std::move(sendQueue_.front());
        sendQueue_.pop_front();
      }
      // Enciphering and writing happen unlocked, so a slow peer does not block Send. The error
      // path needs this too, since CloseIf takes sendMutex_.
      lock.unlock();
      try {
        packet.Finish();
        // Send checked the size; the note is made here.
        const std::int32_t count = packet.Size() + 4;
        if (count < Packet::kHeaderSize || count > static_cast<std::int32_t>(packet.data.size())) {
          throw Error("a packet of size {} does not fit its buffer", packet.Size());
        }
        // The context is set up before isShaked_ and only this thread uses it afterwards.
        Pike::ctx_encode(m_sendContext, packet.data.data(), count);
        stream->WriteAll({packet.data.data(), static_cast<std::size_t>(count)});
      } catch (const std::exception& error) {
        return HandleRunningError(error.what(), generation);
      }
      lock.lock();
    }
    lock.unlock();
    std::this_thread::sleep_for(kPause);
    lock.lock();
  }
}

}  // namespace wolf
