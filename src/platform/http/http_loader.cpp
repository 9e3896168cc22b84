#include "platform/http/http_loader.h"

#include "core/lua_host/lua_helper.h"
#include "core/util/quick_acess_utils.h"
#include "core/util/yield_helper.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/types/type_builder.h"
#include "engine/web/web_request.h"

namespace wolf {

// One call: its hosts and callbacks until it has reported.
struct HTTPLoader::Call {
  std::vector<std::string> hosts;
  std::optional<std::string> api;
  Form form;
  Deliver deliver;
  Failed error;
  std::size_t index = 0;  // Of the next host to try.
};

// The attempts on one host, shared by the load routine and its watchdog; whichever ends it first moves on.
struct HTTPLoader::HostLoad {
  std::shared_ptr<Call> call;
  std::string address;
  Ref<web::WebOperation> operation;
  RoutineHandle routine;
  bool ended = false;

  // False when it had ended already.
  bool End() {
    if (ended) return false;
    ended = true;
    if (operation) operation->Abort();
    operation = nullptr;
    return true;
  }
};

namespace {

const RegisterTypes<HTTPLoader> kTypes;

}  // namespace

Routine HTTPLoader::LoadRoutine(std::shared_ptr<HostLoad> load, std::function<void()> failed) {
  for (int attempt = 1; attempt <= HTTPLoader::retryCount && !load->ended; ++attempt) {
    const auto& call = *load->call;
    load->operation = web::WebOperation::Start({.url = load->address, .form = call.form});
    co_await Ref<Wait>(load->operation);
    if (LuaHelper::isSimualteWeakNet) co_await RealSeconds(Random::Range(0.0f, 3.0f));
    if (load->ended || !load->operation) break;
    const web::Reply reply = load->operation->reply();
    load->operation = nullptr;
    std::string problem = reply.error;
    if (problem.empty()) {
      try {
        if (!load->End()) break;
        if (call.deliver) call.deliver(reply.body);
        break;
      } catch (const std::exception& failure) {
        load->ended = false;  // The reply was of no use: it counts as a failed attempt.
        problem = failure.what();
      }
    }
    Log::Warning("{} | {}", problem, load->address);
    if (attempt == HTTPLoader::retryCount && load->End()) failed();
  }
  if (!load->ended && load->End()) failed();  // No attempt at all.
  co_await NextFrame{};
}

Routine HTTPLoader::Watchdog(std::shared_ptr<HostLoad> load, std::function<void()> failed) {
  co_await RealSeconds(static_cast<float>(HTTPLoader::timeout) / 1000.0f);
  if (!load->End()) co_return;
  YieldHelper::StopYield(load->routine);
  failed();
}

void HTTPLoader::Describe(TypeBuilder<HTTPLoader>& type) {
  type.Field("retryCount", &HTTPLoader::retryCount, kScript)
      .Field("timeout", &HTTPLoader::timeout, kScript)
      .Function("LoadString", &HTTPLoader::LoadString)
      .Function("LoadBytes", &HTTPLoader::LoadBytes)
      .Function("LoadAssetBundle", &HTTPLoader::LoadAssetBundle)
      .Function("DownloadTo", &HTTPLoader::DownloadTo);
}

void HTTPLoader::LoadString(const Hosts& hosts, const std::optional<std::string>& api, const Form& form,
                            std::function<void(std::string)> rst, Failed error) {
  Start(
      hosts, api, form,
      [rst](const Bytes& body) {
        if (rst) rst(std::string(AsText(body)));
      },
      std::move(error));
}

void HTTPLoader::LoadBytes(const Hosts& hosts, const std::optional<std::string>& api,
                           std::function<void(Bytes)> rst, Failed error) {
  Start(
      hosts, api, {},
      [rst](const Bytes& body) {
        if (rst) rst(body);
      },
      std::move(error));
}

void HTTPLoader::LoadAssetBundle(const Hosts& hosts, const std::optional<std::string>& api,
                                 std::function<void(Ref<Bundle>)> rst, Failed error) {
  Start(
      hosts, api, {},
      [rst](const Bytes& body) {
        Ref<Bundle> bundle = Bundle::OpenFromMemory(body);
        if (!bundle) throw Error("the reply of {} bytes is no asset bundle", body.size());
        if (rst) rst(bundle);
      },
      std::move(error));
}

void HTTPLoader::DownloadTo(const Hosts& hosts, const std::optional<std::string>& api, const std::string& to,
                            std::function<void()> suc, Failed error) {
  const std::string source =
      fmt::format("{}/{}", hosts && !hosts->empty() ? hosts->front() : std::string(), api.value_or(""));
  LoadBytes(
      hosts, api,
      [to, suc, error, source](const Bytes& body) {
        try {
          const std::filesystem::path target(to);
          if (target.has_parent_path()) QuickAcessUtils::CheckDirectory(target.parent_path().string(), false);
          WriteFileAtomically(target, body);
        } catch (const std::exception& failure) {
          Log::Warning("{} | {}", failure.what(), source);
          if (error) error();
          return;
        }
        if (suc) suc();
      },
      error);
}

void HTTPLoader::Start(const Hosts& hosts, const std::optional<std::string>& api, const Form& form,
                       Deliver deliver, Failed error) {
  if (!hosts || hosts->empty()) {
    if (error) error();
    return;
  }
  NextHost(std::make_shared<Call>(Call{*hosts, api, form, std::move(deliver), std::move(error)}));
}

void HTTPLoader::NextHost(const std::shared_ptr<Call>& call) {
  if (call->index >= call->hosts.size()) {
    if (call->error) call->error();
    return;
  }
  const std::string& host = call->hosts[call->index++];
  auto load = std::make_shared<HostLoad>();
  load->call = call;
  load->address = call->api ? LuaHelper::UrlPathCombine(host, *call->api) : host;
  const auto failed = [call] { NextHost(call); };
  YieldHelper::StartYield(Watchdog(load, failed));
  load->routine = YieldHelper::StartYield(LoadRoutine(load, failed));
}

}  // namespace wolf
