#pragma once

#include <deque>
#include <mutex>

#include "engine/java/java.h"
#include "engine/scene/component.h"
#include "platform/native_bridge/native_value.h"

// The bridge to the Java side of the application, on the object "Receiver":
//
//   NativeExtension::TryCall("GetLanguage", {});        // "en", through com.orvik.ane.NAPI
//   NativeExtension::instance().InitSDKS(startScripts); // the SDK start-up, once per bridge
//
// Scripts call the same by name: NativeExtension.TryCall("GetDeviceId", {}). The Java side answers
// through messages to "Receiver" and through listener proxies, whose calls wait in the action queue
// for the main thread.
namespace wolf {

// Actions waiting for the main thread. Any thread may add one.
class ActionQueue {
 public:
  void Add(std::function<void()> action);
  // Runs the actions in order until none is left, those added meanwhile included.
  void RunAll();
  bool empty();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

// The bridge base: the calls that need no Java side.
class NativeExtensionBase : public Component {
 public:
  static void Describe(TypeBuilder<NativeExtensionBase, Component>& type);

  // Nothing reads these; they name the call kinds and the login channels of the Java side.
  static constexpr int FUNC_TYPE0 = 0, FUNC_TYPE1 = 1, FUNC_TYPE2 = 2;
  static constexpr int TYPE_DEFAULT = -1, TYPE_DEVICE = 0, TYPE_PHONE = 1, TYPE_PLATFORM = 2;
  static constexpr int TYPE_SOCIAL_FACEBOOK = 3, TYPE_SOCIAL_GOOGLE = 4, TYPE_SOCIAL_WECHAT = 5,
                       TYPE_SOCIAL_QQ = 6;
  static constexpr int kPublisherChannelTypes[] = {9, 10, 11, 12, 13, 15};

  virtual bool IsFunc(const std::string& name);  // False.
  // "GetMacByNetworkInterface"; any other name gives nothing.
  virtual NativeValue TryCallNative(const std::string& name, const NativeArgs& args);
  // "sdk_value" 0, "sdk_name" -1, any other name nothing.
  virtual std::optional<int> GetValueNative(const std::string& name);
  virtual bool isFuncNative(const std::string& name);  // False.

  // The first network interface's physical address as hexadecimal digits, or "NULL".
  static std::string GetMacByNetworkInterface();
  // The first call starts the SDKs and calls `finish` once all have started; later calls, even while
  // the first is still waiting, call it at once.
  void InitSDKS(std::function<void()> finish);
  bool isInitSDKs() const { return isInitSDKs_; }

  // Any thread: runs `action` on the main thread, in the next frame's update.
  void addCallbackFunc(std::function<void()> action) { actionQueue_->Add(std::move(action)); }
  const std::shared_ptr<ActionQueue>& actionQueue() const { return actionQueue_; }

  void Update() override;

 private:
  bool isInitSDKs_ = false;
  // From construction, so that an action can arrive before the first frame.
  std::shared_ptr<ActionQueue> actionQueue_ = std::make_shared<ActionQueue>();
};

// The bridge to "com.orvik.ane.NAPI": the native call names of the Java side.
class NativeExtension : public NativeExtensionBase {
 public:
  static void Describe(TypeBuilder<NativeExtension, NativeExtensionBase>& type);

  // The Java interface "com.lumetra.zolt.fun.EventListener": Java calls `callback(String)` on a thread
  // of its own, which calls `listener` there.
  class EventListener : public JavaProxy {
   public:
    static constexpr const char* kInterface = "com.lumetra.zolt.fun.EventListener";
    explicit EventListener(std::function<void(std::string)> listener)
        : JavaProxy(kInterface), listener(std::move(listener)) {}
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override;
    std::function<void(std::string)> listener;
  };

  // The bridge on "Receiver", made when there is none alive. It survives scene loads and the soft restart.
  static NativeExtension& instance();
  // Through `instance`, to the most derived form of each.
  static NativeValue TryCall(const std::string& name, const NativeArgs& args = {});
  static std::optional<int> GetValue(const std::string& name);
  static bool IsFuncOf(const std::string& name);  // Scripts call it IsFunc.

  // Pauses (true) and resumes (false) all audio around a movie; the application sets it.
  static inline std::function<void(bool paused)> pauseAudio;

  std::string clz_JavaClazz = "com.orvik.ane.NAPI";

  // The native call names; any other falls to NativeExtensionBase::TryCallNative.
  NativeValue TryCallNative(const std::string& name, const NativeArgs& args) override;
  // A message from the Java side: logs "PlayMovieFinish" and resumes audio.
  void PlayMovieFinish(const std::string& message);

 protected:
  // Never destroyed, so that no Ref outlives the engine at exit.
  static Ref<NativeExtension>& _instance();

 private:
  void PlayMovie(const NativeArgs& args);
  static void SetAudioPaused(bool paused);

  std::shared_ptr<EventListener> movieListener_;  // Java may call it until the next movie.
};

// What `NativeExtension::instance` makes: adds the login, log-out and pay calls of a publisher SDK,
// which this build does not have.
class NativeExtensionPlugin : public NativeExtension {
 public:
  static void Describe(TypeBuilder<NativeExtensionPlugin, NativeExtension>& type);

  // "Login" calls args[0] at once; "Logout" calls args[0]; "Pay" does nothing. All give nothing.
  NativeValue TryCallNative(const std::string& name, const NativeArgs& args) override;
  // "sdk_value" 1, "social_type" 0, else the base's.
  std::optional<int> GetValueNative(const std::string& name) override;
  bool isFuncNative(const std::string& name) override;  // False.

  // Messages from the Java side.
  void LoginCallback(const std::string& message);
  void ErrorCallback(const std::string& message);
  void PayCallback(const std::string& message);

  std::function<void(std::string)> loginCallback, payCallback, errorCallback;
};

// The native cache folder for the file helpers: "GetCachePath" through the bridge. Nothing when the
// native side gives none; its failure is logged.
std::optional<std::string> NativeCachePath();

// Records of the Java side's login and web answers. Nothing reads or writes their fields.
struct LoginResultData {
  static void Describe(TypeBuilder<LoginResultData>& type);
  bool isSuc = false;
};

struct JsonBean {
  std::int32_t code = 0;
  std::string data;
};

}  // namespace wolf
