#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/singleton_registry.h"
#include "platform/net/connection_proxy.h"
#include "platform/net/sync_queue.h"

namespace wolf {

enum class NetEventType { CONNECT = 0, CONNECT_ERROR = 1, CLOSE = 2 };
void Describe(EnumBuilder<NetEventType>& type);

// The scripts' game-server connection, a registry singleton. Connect tries the hosts in order;
// connection events and packets arrive on worker threads and reach the scripts on the main thread, at
// most three events and then three packets a frame.
//
//   ZolNet.instance.onNetEvent = function(event) ... end          -- NetEventType
//   ZolNet.instance.onReceivePacketEvent = function(packet) ... end
//   ZolNet.instance:Connect({"a.example", "b.example"}, 9000, false)
//
// CONNECT follows the server shake, or with isEncode the server's first frame, of type 0, which the
// scripts never see. CONNECT_ERROR comes once every host has failed, or for each wrong first frame; a
// host whose server sends a wrong shake, or none within shakeWait, has failed.
// CLOSE comes when a connection that stood ends. Once Clear or a new Connect has replaced a connection,
// the scripts hear nothing more of it, not even what it had queued. A flood meets a bound of waiting
// events and packets, at which the game stops reading; nothing received is dropped.
class ZolNet : public Component, public ISington {
 public:
  static void Describe(TypeBuilder<ZolNet, Component>& type);
  static ZolNet& instance() { return SingtonMng::GetMono<ZolNet>(); }
  ~ZolNet() override;

  void SingtonInit() override;  // Empties both queues.

  // Throws for an empty list.
  void Connect(const std::vector<std::string>& hosts, std::int32_t port, bool isEncode);
  void Connect(const std::string& host, std::int32_t port, bool isEncode) {
    Connect(std::vector<std::string>{host}, port, isEncode);
  }
  // A copy; nothing without a connection. Throws for a packet that cannot be sent, or when kMostUnsent
  // wait for a server that reads nothing; the connection stays up.
  void Send(const Packet& packet);
  void Close();  // Nothing without a connection.
  // Drops the connection, closing it without an event, and whatever it had queued for the scripts.
  void Clear();

  void Update() override;
  // The receive side reads no further frame while this many events and packets wait for the scripts,
  // or packets of this many bytes: TCP then holds the server back. Nothing received is dropped.
  static constexpr std::size_t kMostWaiting = 256;
  static constexpr std::size_t kMostWaitingBytes = 4u << 20;
  // Packets that may wait for a server that reads none; Send throws for one more.
  static constexpr std::size_t kMostUnsent = 4096;
  std::size_t queuedPackets() const { return packetQueue.size(); }
  std::size_t queuedEvents() const { return eventQueue.size(); }
  std::size_t queuedBytes() const { return packetQueue.weight(); }
  void OnDestroy() override { Clear(); }

  std::function<void(NetEventType)> onNetEvent;
  std::function<void(Packet)> onReceivePacketEvent;
  static inline bool noNet = false;  // While true, nothing reaches the scripts; the queues keep it.
  // A server whose shake (with isEncode, the encrypt shake too) has not come this long after its
  // socket stood is a host that failed to connect: it is closed, and the next host is tried. A server
  // sends its shake at once, so this leaves room for the round trips and resends of a slow phone
  // network. Tests shorten it.
  static inline std::chrono::milliseconds shakeWait = std::chrono::seconds(10);

 private:
  struct Session;

  // Declared before `cp`, which its handlers fill until it is gone.
  SyncQueue<NetEventType> eventQueue;
  SyncQueue<Packet> packetQueue{[](const Packet& packet) { return packet.data.size(); }};
  std::shared_ptr<ConnectionProxy> cp;
};

}  // namespace wolf
