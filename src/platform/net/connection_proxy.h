#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/multicast.h"
#include "platform/net/packet.h"
#include "platform/net/pike.h"

namespace wolf::net {
class TcpConnect;
class TcpStream;
}  // namespace wolf::net

namespace wolf {

// The transport of one game-server connection: it connects, or takes over a connected socket, reads
// the 12-byte server shake (8, 0, seed; in the clear), seeds one cipher context per direction from it,
// and then runs a receive thread and a send thread that turn frames into packets and back. A frame is
// a 32-bit length (4 + body), a 32-bit type and the body, every byte enciphered. docs/network.md
// describes the wire.
//
// It reports through four callbacks and touches no script or scene object; its callbacks run on its
// worker threads (onReceiveEvent, onConnectEvent) or on whichever thread closes it (the other two).
// Make it with std::make_shared; destroying it closes it without an event and joins its threads.
class ConnectionProxy : public std::enable_shared_from_this<ConnectionProxy> {
 public:
  enum class WorkingStatus { None = 0, Connecting = 1, Working = 2, Close = 3 };

  ConnectionProxy();
  ~ConnectionProxy();
  ConnectionProxy(const ConnectionProxy&) = delete;

  // Resolves `host` on this thread and connects on the network thread; a failure closes (Connecting:
  // onConnectErrorEvent), and so do a port outside 1 to 65535 and an empty name. A previous socket is
  // closed first. A wrong server shake fails the connect in the same way.
  void Connect(const std::string& host, std::int32_t port);
  // Takes over a connected socket (a peer that will send the shake) and starts both threads. Packets
  // queued for an earlier socket are dropped.
  void SetClient(std::unique_ptr<net::TcpStream> client);
  // Queues a copy of a storing packet; it is sent once the shake has passed. While connecting, before
  // the first SetClient or once closed it cannot go: it is dropped with a warning. Throws, sending
  // nothing, for a packet that is not storing or whose size does not fit its buffer.
  void Send(const Packet& packet);
  // Bounds the send queue at `most` packets, for a peer that may stop reading. With a `note`, a packet
  // beyond it drops the oldest waiting one, and before the next packet that goes out the send thread
  // sends `note(count)` in place of the `count` dropped. Without one, Send throws for a packet beyond
  // it. Before SetClient.
  void SetSendLimit(std::size_t most, std::function<Packet(std::size_t dropped)> note);
  // Closes the socket and raises onCloseEvent (while Working) or onConnectErrorEvent (while
  // Connecting), once, after the lock is released. Any thread, any number of times.
  void Close();

  // The shake finishes with the server shake, or, with ownerShake, only at FinishShake: the owner has a
  // shake of its own on top, in the first frames. Set before Connect.
  bool ownerShake = false;
  // False, changing nothing, when the connection no longer stands.
  bool FinishShake();
  // A connection made by Connect whose shake has not finished `wait` after its socket stood failed to
  // connect: the reason is logged, the socket closed, and onConnectErrorEvent raised, as for a connect
  // that failed. One taken over with SetClient raises onCloseEvent. True when it closed. Any thread.
  bool CloseIfShakeOverdue(std::chrono::steady_clock::duration wait);

  WorkingStatus status() const;
  bool isShaked() const;
  const std::string& host() const { return host_; }
  std::int32_t port() const { return port_; }

  // Handlers run under one lock; DetachAll waits for a running one, and none runs after it.
  void DetachAll();

  // While this answers false, the receive thread reads no further frame, and TCP holds the peer back.
  // It is asked before each frame, and again after each ResumeReceiving. Set before Connect or
  // SetClient; it runs on the receive thread.
  std::function<bool()> mayReceive;
  // Any thread, after making room.
  void ResumeReceiving();

 private:
  std::recursive_mutex handlersLock_;

 public:
  Multicast<const Packet&> onReceiveEvent{handlersLock_};
  Multicast<> onConnectEvent{handlersLock_};
  Multicast<> onConnectErrorEvent{handlersLock_};
  Multicast<> onCloseEvent{handlersLock_};

 private:
  void OnConnected(std::uint64_t attempt, std::unique_ptr<net::TcpStream> client, const std::string& error);
  bool Adopt(std::unique_ptr<net::TcpStream> client, std::optional<std::uint64_t> attempt);
  void ReceiveHandler(std::shared_ptr<net::TcpStream> stream, std::uint64_t generation);
  void SendHandler(std::shared_ptr<net::TcpStream> stream, std::uint64_t generation);
  // Both log the reason and close, unless the connect attempt or the workers' generation that
  // failed is no longer the current one.
  void HandleConnectError(const std::string& reason, std::optional<std::uint64_t> attempt = {});
  void HandleRunningError(const std::string& reason, std::uint64_t generation);
  struct Only {
    std::optional<std::uint64_t> attempt, generation;
    bool unshaken = false;  // Only while the shake has not finished, and as a failed connect.
  };
  bool CloseIf(Only only);
  void HandleShakeError(const std::string& reason, std::uint64_t generation);
  bool IsRunning(std::uint64_t generation) const;
  void WakeSender();
  void WakeReceiver() { ResumeReceiving(); }
  bool WaitForRoom(std::uint64_t generation);
  void StopWorkers();

  mutable std::mutex mutex_;  // The proxy's lock: status, socket, connect and generation.
  WorkingStatus status_ = WorkingStatus::None;
  std::string host_;
  std::int32_t port_ = 0;
  std::unique_ptr<net::TcpConnect> connect_;
  std::shared_ptr<net::TcpStream> stream_;
  std::uint64_t attempt_ = 0;     // Of the current Connect; an older completion changes nothing.
  std::uint64_t generation_ = 0;  // Of the current socket's workers.
  bool madeByConnect_ = false;    // The current socket: Connect made it, SetClient did not.
  bool shakeFinished_ = false;
  std::chrono::steady_clock::time_point standingSince_;

  // The send side: the queue, the send event and the send context, under one lock.
  mutable std::mutex sendMutex_;
  std::condition_variable sendThreadEvent_;
  std::deque<Packet> sendQueue_;
  std::size_t sendLimit_ = 0;  // 0: none.
  std::function<Packet(std::size_t)> dropNote_;
  std::size_t dropped_ = 0;  // Since the last note.
  bool hasQueue_ = false;
  bool isShaked_ = false;
  Pike::Ctx m_sendContext;
  Pike::Ctx m_recvContext;  // The receive thread's alone.

  std::mutex receiveMutex_;  // Orders ResumeReceiving after the receive thread's test for room.
  std::condition_variable receiveRoom_;

  std::thread receiveThread_;
  std::thread sendThread_;
};

}  // namespace wolf
