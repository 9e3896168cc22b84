#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/error.h"

namespace wolf {

class JavaProxy;

// One boxed argument or result of a Java call. Its alternative picks the Java parameter type: boolean,
// int, long, float, double, String, the proxy's interface, or Object for null.
using JavaValue = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::shared_ptr<JavaProxy>>;

// The result type that a call asks for.
enum class JavaType { kVoid, kBool, kInt, kString };

// A failure on the Java side: a class or method that is not there, or a Java exception. `what()` is the
// exception's own text, followed by the call it came from.
class JavaError : public Error {
 public:
  JavaError(std::string exception, const std::string& call)
      : Error("{} (calling {})", exception, call), exception_(std::move(exception)) {}
  const std::string& exception() const { return exception_; }  // As Throwable.toString() gives it.

 private:
  std::string exception_;
};

// The process's one Java machine, loaded from the system's Java installation when the program asks for
// it, so that the game runs where there is none. Calls block the calling thread; any thread may call.
class JavaVm {
 public:
  // The Java machine library: $JAVA_HOME's, else that of the `java` on the PATH, else the system's
  // default Java. Nothing when there is none.
  static std::optional<std::filesystem::path> FindLibrary();
  // Starts the machine with this class path (entries joined by ':'), or throws an Error that says why it
  // cannot. A process has one machine: later calls do nothing, or throw the first one's failure again.
  // The thread that starts it, normally the main one, stays attached to it.
  static void Start(const std::string& classPath);
  static bool isRunning();

  // Calls a static method of a class, both by name ("com.example.Tools", "getName"). The parameter types
  // come from the arguments, the result type from `result`. The class is released in every case; a
  // failure throws a JavaError after that.
  static JavaValue CallStatic(const std::string& className, const std::string& method,
                              std::span<const JavaValue> args, JavaType result);
  static void CallStaticVoid(const std::string& className, const std::string& method,
                             std::span<const JavaValue> args = {});
  static bool CallStaticBool(const std::string& className, const std::string& method,
                             std::span<const JavaValue> args = {});
  static std::int32_t CallStaticInt(const std::string& className, const std::string& method,
                                    std::span<const JavaValue> args = {});
  // Nothing for a null String.
  static std::optional<std::string> CallStaticString(const std::string& className, const std::string& method,
                                                     std::span<const JavaValue> args = {});
};

// A C++ object that Java sees as an implementation of a Java interface, made when it is first passed
// to a call. Java may call it on any thread, and may keep it: once the C++ object is gone, its calls
// return null and do nothing.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
 public:
  explicit JavaProxy(std::string interfaceName);  // As "com.example.Listener".
  JavaProxy(const JavaProxy&) = delete;
  virtual ~JavaProxy();

  const std::string& interfaceName() const { return interfaceName_; }
  std::int64_t id() const { return id_; }
  // One call of an interface method, on Java's thread. Arguments arrive unboxed; an object of another
  // class as its toString(). The result is boxed for Java. An exception reaches the Java caller as a
  // RuntimeException with the same text.
  virtual JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;

  // For the call machinery: the Java object, a JNI global reference.
  void* javaObject();

 private:
  std::string interfaceName_;
  std::int64_t id_;
  std::mutex mutex_;  // Guards the making of javaObject_.
  void* javaObject_ = nullptr;
};

// Java's messages to scene objects: Java calls wolfpack.Engine.sendMessage(object, message, text) on
// any thread, and each frame delivers them in order, as SendMessage with the text, on the main thread.
class JavaMessages {
 public:
  // What the Java method does; also for C++ threads.
  static void Post(std::string object, std::string message, std::string text);
  static void DeliverPending();  // Each frame, early.
};

}  // namespace wolf
