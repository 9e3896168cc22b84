#include "platform/native_bridge/native_extension.h"

#include <map>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/types/type_builder.h"
#include "platform/native_bridge/android_dev_tools.h"
#include "platform/native_bridge/napi_calls.h"
#include "platform/native_bridge/network_interfaces.h"
#include "platform/sdk/orvik_sdk_auto_init.h"

namespace wolf {
namespace {

const RegisterTypes<NativeExtensionBase, NativeExtension, NativeExtensionPlugin, LoginResultData> kTypes;

NativeValue Text(std::optional<std::string> text) {
  if (!text) return {};
  return std::move(*text);
}

// The wrappers by native call name. PlayMovie needs the bridge itself and is handled apart.
using Wrapper = NativeValue (*)(const NativeArgs& args);
const std::map<std::string, Wrapper, std::less<>>& Wrappers() {
  static const std::map<std::string, Wrapper, std::less<>> wrappers{
      {"CopyTextToClipboard",
       [](const NativeArgs& args) {
         NapiCalls::CopyTextToClipboard(TextArg(args, 0, "CopyTextToClipboard"));
         return NativeValue();
       }},
      {"GetTextFromClipboard", [](const NativeArgs&) { return Text(NapiCalls::GetTextFromClipboard()); }},
      {"JumpToApp",
       [](const NativeArgs& args) {
         NapiCalls::JumpToApp(TextArg(args, 0, "JumpToApp"), TextArg(args, 2, "JumpToApp"));
         return NativeValue();
       }},
      {"RestartApplication",
       [](const NativeArgs&) {
         NapiCalls::RestartApplication();
         return NativeValue();
       }},
      {"GetSimOperatorName", [](const NativeArgs&) { return Text(NapiCalls::GetSimOperatorName()); }},
      {"GetDiskFreeSizeMB",
       [](const NativeArgs&) { return NativeValue(static_cast<double>(NapiCalls::GetDiskFreeSizeMB())); }},
      {"GetDeviceId", [](const NativeArgs&) { return Text(NapiCalls::GetDeviceId()); }},
      {"GetImei", [](const NativeArgs&) { return Text(NapiCalls::GetImei()); }},
      {"GetOAID", [](const NativeArgs&) { return Text(NapiCalls::GetOAID()); }},
      {"GetMacAddress", [](const NativeArgs&) { return Text(NapiCalls::GetMacAddress()); }},
      {"IsExistObb", [](const NativeArgs&) { return NativeValue(NapiCalls::IsExistObb()); }},
      {"GetLanguage", [](const NativeArgs&) { return Text(NapiCalls::GetLanguage()); }},
      {"GetLocale", [](const NativeArgs&) { return Text(NapiCalls::GetLocale()); }},
      {"IsMoviePlaying", [](const NativeArgs&) { return NativeValue(NapiCalls::IsMoviePlaying()); }},
      {"CheckPermission",
       [](const NativeArgs& args) {
         NapiCalls::CheckPermission(TextArg(args, 0, "CheckPermission"), TextArg(args, 1, "CheckPermission"));
         return NativeValue();
       }},
      {"GetMetaDataValue",
       [](const NativeArgs& args) {
         return Text(NapiCalls::GetMetaDataValue(TextArg(args, 0, "GetMetaDataValue")));
       }},
      {"JoinQQGroup",
       [](const NativeArgs& args) {
         NapiCalls::JoinQQGroup(TextArg(args, 1, "JoinQQGroup"));
         return NativeValue();
       }},
      {"HasNotch", [](const NativeArgs&) { return NativeValue(NapiCalls::HasNotch()); }},
      {"ReportGEvent",
       [](const NativeArgs& args) {
         NapiCalls::ReportGEvent(TextArg(args, 0, "ReportGEvent"), TextArg(args, 1, "ReportGEvent"));
         return NativeValue();
       }},
      {"GetAndroidId", [](const NativeArgs&) { return Text(NapiCalls::GetAndroidId()); }},
      {"GetOSVersion", [](const NativeArgs&) { return Text(NapiCalls::GetOSVersion()); }},
      {"InstallAPK",
       [](const NativeArgs& args) {
         return NativeValue(NapiCalls::InstallAPK(TextArg(args, 0, "InstallAPK")));
       }},
      {"GetCachePath", [](const NativeArgs&) { return Text(NapiCalls::GetCachePath()); }},
      {"ShareImageWithSystem",
       [](const NativeArgs& args) {
         NapiCalls::ShareImageWithSystem(TextArg(args, 0, "ShareImageWithSystem"),
                                         TextArg(args, 1, "ShareImageWithSystem"));
         return NativeValue();
       }},
      {"StartIntent",
       [](const NativeArgs& args) {
         NapiCalls::StartIntent(TextArg(args, 0, "StartIntent"));
         return NativeValue();
       }},
      {"GetCertMD5", [](const NativeArgs&) { return Text(NapiCalls::GetCertMD5()); }},
  };
  return wrappers;
}

}  // namespace

void ActionQueue::Add(std::function<void()> action) {
  const std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void ActionQueue::RunAll() {
  for (;;) {
    std::function<void()> action;
    {
      const std::lock_guard lock(mutex_);
      if (actions_.empty()) return;
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    // Run without the lock, so that the action may queue more.
    if (action) Guarded(action);
  }
}

bool ActionQueue::empty() {
  const std::lock_guard lock(mutex_);
  return actions_.empty();
}

void NativeExtensionBase::Describe(TypeBuilder<NativeExtensionBase, Component>& type) {
  type.Method("IsFunc", &NativeExtensionBase::IsFunc)
      .Method("TryCallNative",
              [](NativeExtensionBase& self, const std::string& name, std::optional<NativeArgs> args) {
                return self.TryCallNative(name, args.value_or(NativeArgs()));
              })
      .Method("GetValueNative", &NativeExtensionBase::GetValueNative)
      .Method("isFuncNative", &NativeExtensionBase::isFuncNative)
      .Function("GetMacByNetworkInterface", &NativeExtensionBase::GetMacByNetworkInterface)
      .Method("InitSDKS", &NativeExtensionBase::InitSDKS);
}

bool NativeExtensionBase::IsFunc(const std::string&) { return false; }

NativeValue NativeExtensionBase::TryCallNative(const std::string& name, const NativeArgs&) {
  if (name == "GetMacByNetworkInterface") return GetMacByNetworkInterface();
  return {};
}

std::optional<int> NativeExtensionBase::GetValueNative(const std::string& name) {
  if (name == "sdk_value") return 0;
  if (name == "sdk_name") return -1;
  return std::nullopt;
}

bool NativeExtensionBase::isFuncNative(const std::string&) { return false; }

std::string NativeExtensionBase::GetMacByNetworkInterface() {
  return FirstPhysicalAddress().value_or("NULL");
}

void NativeExtensionBase::InitSDKS(std::function<void()> finish) {
  if (isInitSDKs_) {
    if (finish) finish();
    return;
  }
  isInitSDKs_ = true;
  OrvikSDKAutoInit::Init(std::move(finish));
}

void NativeExtensionBase::Update() { actionQueue_->RunAll(); }

void NativeExtension::Describe(TypeBuilder<NativeExtension, NativeExtensionBase>& type) {
  type.StaticProperty("instance", [] { return &instance(); })
      .Function("TryCall",
                [](const std::string& name, std::optional<NativeArgs> args) {
                  return TryCall(name, args.value_or(NativeArgs()));
                })
      .Function("GetValue", &NativeExtension::GetValue)
      .Function("IsFunc", &NativeExtension::IsFuncOf)
      .Field("clz_JavaClazz", &NativeExtension::clz_JavaClazz, kScript | kReadOnly)
      .Message("PlayMovieFinish", &NativeExtension::PlayMovieFinish);
}

JavaValue NativeExtension::EventListener::Invoke(const std::string& method,
                                                 const std::vector<JavaValue>& args) {
  if (method != "callback") throw Error("{} has no method {}", kInterface, method);
  const auto* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
  if (listener) listener(text ? *text : std::string());
  return nullptr;
}

Ref<NativeExtension>& NativeExtension::_instance() { return Immortal<Ref<NativeExtension>>(); }

NativeExtension& NativeExtension::instance() {
  Ref<NativeExtension>& kept = _instance();
  if (!kept) {
    const Ref<SceneObject> receiver = SceneObject::Create("Receiver");
    DontDestroyOnLoad(*receiver);
    kept = receiver->AddComponent<NativeExtensionPlugin>().get();
  }
  return *kept;
}

NativeValue NativeExtension::TryCall(const std::string& name, const NativeArgs& args) {
  return instance().TryCallNative(name, args);
}

std::optional<int> NativeExtension::GetValue(const std::string& name) {
  return instance().GetValueNative(name);
}

bool NativeExtension::IsFuncOf(const std::string& name) { return instance().isFuncNative(name); }

NativeValue NativeExtension::TryCallNative(const std::string& name, const NativeArgs& args) {
  if (name == "PlayMovie") {
    PlayMovie(args);
    return {};
  }
  if (const auto found = Wrappers().find(name); found != Wrappers().end()) return found->second(args);
  return NativeExtensionBase::TryCallNative(name, args);
}

void NativeExtension::PlayMovie(const NativeArgs& args) {
  const std::string& file = TextArg(args, 0, "PlayMovie");
  const bool canSkip = BoolArg(args, 1, "PlayMovie");
  BoolArg(args, 2, "PlayMovie");  // Required, and of no effect.
  SetAudioPaused(true);
  // Java finishes the movie on a thread of its own: the listener only queues the finish.
  movieListener_ = std::make_shared<EventListener>([queue = actionQueue()](const std::string&) {
    queue->Add([] {
      Log::Info("PlayMovieFinish");
      SetAudioPaused(false);
    });
  });
  try {
    AndroidDevTools::CallJavaStatic(NapiCalls::kJavaClass, "playMovie",
                                    std::vector<JavaValue>{file, canSkip, movieListener_});
  } catch (...) {
    // No movie plays, so none will finish: the sound comes back now.
    SetAudioPaused(false);
    throw;
  }
}

void NativeExtension::PlayMovieFinish(const std::string&) {
  Log::Info("PlayMovieFinish");
  SetAudioPaused(false);
}

void NativeExtension::SetAudioPaused(bool paused) {
  if (pauseAudio) pauseAudio(paused);
}

void NativeExtensionPlugin::Describe(TypeBuilder<NativeExtensionPlugin, NativeExtension>& type) {
  type.Field("loginCallback", &NativeExtensionPlugin::loginCallback, kScript)
      .Field("payCallback", &NativeExtensionPlugin::payCallback, kScript)
      .Field("errorCallback", &NativeExtensionPlugin::errorCallback, kScript)
      .Message("LoginCallback", &NativeExtensionPlugin::LoginCallback)
      .Message("ErrorCallback", &NativeExtensionPlugin::ErrorCallback)
      .Message("PayCallback", &NativeExtensionPlugin::PayCallback);
}

NativeValue NativeExtensionPlugin::TryCallNative(const std::string& name, const NativeArgs& args) {
  if (name == "Login") {
    FunctionArg(args, 1, "Login");  // The error callback: checked, never called.
    if (const auto login = FunctionArg(args, 0, "Login")) login();
    return {};
  }
  if (name == "Logout") {
    if (const auto logout = FunctionArg(args, 0, "Logout")) logout();
    return {};
  }
  if (name == "Pay") return {};
  return NativeExtension::TryCallNative(name, args);
}

std::optional<int> NativeExtensionPlugin::GetValueNative(const std::string& name) {
  if (name == "sdk_value") return 1;
  if (name == "social_type") return 0;
  return NativeExtension::GetValueNative(name);
}

bool NativeExtensionPlugin::isFuncNative(const std::string&) { return false; }

void NativeExtensionPlugin::LoginCallback(const std::string& message) {
  Log::Info("LoginCallback ->" + message);
  if (loginCallback) loginCallback(message);
}

void NativeExtensionPlugin::ErrorCallback(const std::string& message) {
  if (errorCallback) errorCallback(message);
}

void NativeExtensionPlugin::PayCallback(const std::string& message) {
  Log::Info("PayCallback ->" + message);
  if (payCallback) payCallback(message);
}

std::optional<std::string> NativeCachePath() {
  try {
    NativeValue path = NativeExtension::TryCall("GetCachePath");
    if (auto* text = std::get_if<std::string>(&path)) return std::move(*text);
  } catch (const std::exception& error) {
    Log::Error("the native side gives no cache folder: {}", error.what());
  }
  return std::nullopt;
}

void LoginResultData::Describe(TypeBuilder<LoginResultData>& type) {
  type.Field("isSuc", &LoginResultData::isSuc, kScript).Constructor<>();
}

}  // namespace wolf
