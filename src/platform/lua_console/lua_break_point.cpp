#include "platform/lua_console/lua_break_point.h"

#include "core/lua_host/lua_entry.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/net/tcp.h"
#include "engine/script/interpreter.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

const RegisterTypes<LuaBreakPoint> kTypes;

using LineHandler = std::function<void(std::string_view)>;

// One handler chained behind whatever a hook held before; removing it restores that.
struct HookLink {
  LineHandler previous;
  std::shared_ptr<LineHandler> handler;
  void operator()(std::string_view line) const {
    if (previous) previous(line);
    if (*handler) (*handler)(line);
  }
};

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string_view CutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

struct LuaBreakPoint::Hooks {
  explicit Hooks(LineHandler line) : handler(std::make_shared<LineHandler>(std::move(line))) {
    for (LineHandler* hook : {&Interpreter::logHook, &Interpreter::errorHook})
      *hook = HookLink{*hook, handler};
  }
  ~Hooks() {
    *handler = nullptr;  // A link that others have chained behind stays, inert.
    for (LineHandler* hook : {&Interpreter::logHook, &Interpreter::errorHook}) {
      if (const auto* link = hook->target<HookLink>(); link && link->handler == handler)
        *hook = link->previous;
    }
  }
  std::shared_ptr<LineHandler> handler;
};

void LuaBreakPoint::Describe(TypeBuilder<LuaBreakPoint, Component>& type) {
  type.StaticProperty("instance", []() -> LuaBreakPoint* { return &instance(); })
      .Field("msgIn", &LuaBreakPoint::msgIn, kScript)
      .Property("hasDebugger", &LuaBreakPoint::hasDebugger)
      .Method("StartDebug", &LuaBreakPoint::StartDebug)
      .Method("SingtonInit", &LuaBreakPoint::SingtonInit)
      .Function("Write", &LuaBreakPoint::Write)
      .Function("Read", &LuaBreakPoint::Read);
}

LuaBreakPoint::LuaBreakPoint() = default;

LuaBreakPoint::~LuaBreakPoint() { OnDestroy(); }

void LuaBreakPoint::StartDebug() {
  Log::Info("===========LuaBreakPoint START=========");
  if (server_) return;
  packetQueue_.Clear();
  try {
    server_ = std::make_unique<net::TcpListener>("127.0.0.1", listenPort);
    const net::Endpoint local = server_->local();
    Log::Info("{}:{}", local.address, local.port);
    server_->StartAccepting(
        [this](std::unique_ptr<net::TcpStream> stream) {
          const net::Endpoint remote = stream->remote();
          Log::Info("{}:{} Connected!", remote.address, remote.port);
          const std::lock_guard lock(handOver_);
          tcpClient_ = std::move(stream);  // Replaces one that is still waiting.
        },
        [](const std::string& error) { Log::Error("LuaBreakPoint: accepting failed: {}", error); });
  } catch (const std::exception& error) {
    server_.reset();
    Log::Error("LuaBreakPoint: {}", error.what());
  }
  if (!hooks_) hooks_ = std::make_unique<Hooks>([this](std::string_view line) { LuaLog(line); });
}

int LuaBreakPoint::localPort() const { return server_ ? server_->local().port : 0; }

void LuaBreakPoint::Update() {
  if (!server_) return;
  if (client_ && clientClosed_) {
    client_.reset();  // Its workers have ended or end at once: the socket is closed.
    packetQueue_.Clear();
  }
  if (!client_) {
    std::unique_ptr<net::TcpStream> waiting;
    {
      const std::lock_guard lock(handOver_);
      waiting = std::move(tcpClient_);
    }
    if (waiting) {
      Log::Info("==============Debugger Connected==============");
      clientClosed_ = false;
      servedSince_ = std::chrono::steady_clock::now();
      client_ = std::make_shared<ConnectionProxy>();
      client_->mayReceive = [this] {
        return packetQueue_.size() < kMostWaiting && packetQueue_.weight() < kMostWaitingBytes;
      };
      client_->SetSendLimit(kMostLines, [](std::size_t dropped) {
        Packet note(kLogType);
        note.WriteString(
            fmt::format("[LuaBreakPoint] {} lines were dropped: the tool did not read them", dropped));
        return note;
      });
      client_->onReceiveEvent.Set([this](const Packet& packet) { packetQueue_.Push(packet); });
      client_->onCloseEvent.Set([this] {
        clientClosed_ = true;
        packetQueue_.Clear();
        packetQueue_.Wake();
      });
      client_->SetClient(std::move(waiting));
    }
  }
  if (client_ && !clientClosed_ && !client_->isShaked() &&
      std::chrono::steady_clock::now() - servedSince_ > kShakeWait) {
    Log::Warning("LuaBreakPoint: the tool sent no shake within {} s; it is closed", kShakeWait.count());
    client_->Close();
  }
  if (auto packet = packetQueue_.TryPop()) {
    if (client_) client_->ResumeReceiving();
    if (packet->Type() == kRunType) {
      RunText(packet->ReadString());
    } else if (msgIn) {
      msgIn(*packet);
    }
  }
}

void LuaBreakPoint::RunText(const std::string& text) {
  if (!SingtonMng::Contains<LuaEntry>() || !LuaEntry::instance().lua) {
    return Write(kLogType, "no Lua host is running");
  }
  try {
    // An error while it runs reaches the error hook, and through it the tool.
    LuaEntry::instance().lua->interpreter().Run(text, "=LuaBreakPoint");
  } catch (const std::exception& error) {
    Write(kLogType, error.what());
  }
}

void LuaBreakPoint::LuaLog(std::string_view line) {
  if (client_ && !clientClosed_) Write(kLogType, std::string(line));
}

void LuaBreakPoint::Write(std::int32_t cmd, const std::string& text) {
  if (!SingtonMng::Contains<LuaBreakPoint>()) return;
  const LuaBreakPoint& self = instance();
  // A tool that has just gone is forgotten in the next frame; until then nothing more is sent to it.
  if (!self.client_ || self.clientClosed_ ||
      self.client_->status() != ConnectionProxy::WorkingStatus::Working)
    return;
  Packet packet(cmd);
  packet.WriteString(CutText(text, kMaxText));
  self.client_->Send(packet);
}

std::optional<Packet> LuaBreakPoint::Read() {
  if (!SingtonMng::Contains<LuaBreakPoint>()) return std::nullopt;
  LuaBreakPoint& self = instance();
  if (!self.client_) return self.packetQueue_.TryPop();
  auto packet =
      self.packetQueue_.WaitPop([&] { return self.clientClosed_.load(); }, std::chrono::milliseconds(100));
  if (packet) self.client_->ResumeReceiving();
  return packet;
}

void LuaBreakPoint::OnDestroy() {
  hooks_.reset();
  if (server_) server_->Stop();
  server_.reset();
  client_.reset();
  const std::lock_guard lock(handOver_);
  tcpClient_.reset();
}

}  // namespace wolf
