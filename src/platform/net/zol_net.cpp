#include "platform/net/zol_net.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<ZolNet, NetEventType> kTypes;

constexpr int kPerFrame = 3;  // Events, and then packets, handed to the scripts each frame.

}  // namespace

// One Connect call. Its handlers run under the proxy's handler lock, one at a time, so the host index
// and the encoder mark need no lock of their own.
struct ZolNet::Session {
  std::vector<std::string> hosts;
  std::size_t index = 0;
  std::int32_t port = 0;
  bool isEncode = false;
  bool encoder = false;  // The encrypt shake has passed.
};

void Describe(EnumBuilder<NetEventType>& type) {
  type.Script()
      .Value("CONNECT", NetEventType::CONNECT)
      .Value("CONNECT_ERROR", NetEventType::CONNECT_ERROR)
      .Value("CLOSE", NetEventType::CLOSE);
}

void ZolNet::Describe(TypeBuilder<ZolNet, Component>& type) {
  type.StaticProperty("instance", []() -> ZolNet* { return &instance(); })
      .Field("onNetEvent", &ZolNet::onNetEvent, kScript)
      .Field("onReceivePacketEvent", &ZolNet::onReceivePacketEvent, kScript)
      .Field("noNet", &ZolNet::noNet, kScript)
      .Method("SingtonInit", &ZolNet::SingtonInit)
      .Method("Connect", [](ZolNet& self, const std::vector<std::string>& hosts, std::int32_t port,
                            bool isEncode) { self.Connect(hosts, port, isEncode); })
      .Method("Connect", [](ZolNet& self, const std::string& host, std::int32_t port,
                            bool isEncode) { self.Connect(host, port, isEncode); })
      .Method("Send", &ZolNet::Send)
      .Method("Close", &ZolNet::Close);
}

ZolNet::~ZolNet() { Clear(); }

void ZolNet::SingtonInit() {
  eventQueue.Clear();
  packetQueue.Clear();
}

void ZolNet::Connect(const std::vector<std::string>& hosts, std::int32_t port, bool isEncode) {
  if (hosts.empty()) throw Error("ZolNet.Connect: the host list is empty");
  Clear();
  auto session = std::make_shared<Session>(Session{.hosts = hosts, .port = port, .isEncode = isEncode});
  cp = std::make_shared<ConnectionProxy>();
  ConnectionProxy* proxy = cp.get();  // The handlers run inside the proxy's own calls.
  cp->SetSendLimit(kMostUnsent, nullptr);
  cp->ownerShake = isEncode;  // CONNECT waits for the encrypt shake, and so does shakeWait.
  cp->mayReceive = [this] {
    return eventQueue.size() + packetQueue.size() < kMostWaiting && packetQueue.weight() < kMostWaitingBytes;
  };

  cp->onCloseEvent.Add([this] { eventQueue.Push(NetEventType::CLOSE); });
  cp->onConnectErrorEvent.Add([this, session, proxy] {
    if (++session->index < session->hosts.size()) {
      proxy->Connect(session->hosts[session->index], session->port);
    } else {
      eventQueue.Push(NetEventType::CONNECT_ERROR);
    }
  });
  cp->onConnectEvent.Add([this, session] {
    if (!session->isEncode) eventQueue.Push(NetEventType::CONNECT);
  });
  cp->onReceiveEvent.Add([this, session, proxy](const Packet& packet) {
    if (!session->isEncode || session->encoder) return packetQueue.Push(packet);
    // The encrypt shake: a frame of type 0 whose body holds one 32-bit value, read and dropped.
    if (packet.Type() == 0 && packet.Size() >= 8) {
      if (!proxy->FinishShake()) return;  // Too late: shakeWait has run out.
      session->encoder = true;
      eventQueue.Push(NetEventType::CONNECT);
    } else {
      Log::Error("Encrypt Shake Error");
      eventQueue.Push(NetEventType::CONNECT_ERROR);
    }
  });
  cp->Connect(hosts.front(), port);
}

void ZolNet::Send(const Packet& packet) {
  if (cp) cp->Send(packet);
}

void ZolNet::Close() {
  if (cp) cp->Close();
}

void ZolNet::Clear() {
  if (cp) {
    cp->DetachAll();
    // Destroying it closes the socket and joins its workers, which end at once on a closed socket.
    std::shared_ptr<ConnectionProxy> closing = std::move(cp);
    closing->Close();
  }
  // What it had queued goes with it: once replaced, a connection says nothing more. Its handlers are
  // detached, so nothing of it can be queued after this.
  eventQueue.Clear();
  packetQueue.Clear();
}

void ZolNet::Update() {
  // A server that never shakes would leave the scripts waiting for ever: its host has failed.
  if (cp) cp->CloseIfShakeOverdue(shakeWait);
  // noNet is read before each item: a callback that sets it holds back what follows at once.
  for (int i = 0; i < kPerFrame && !noNet; ++i) {
    const auto event = eventQueue.TryPop();
    if (!event) break;
    if (onNetEvent) onNetEvent(*event);
  }
  for (int i = 0; i < kPerFrame && !noNet; ++i) {
    const auto packet = packetQueue.TryPop();
    if (!packet) break;
    if (onReceivePacketEvent) onReceivePacketEvent(*packet);
  }
  // A callback may have replaced or cleared the connection; the current one may read again.
  if (cp) cp->ResumeReceiving();
}

}  // namespace wolf
