#pragma once

#include <memory>

#include "engine/java/java.h"

namespace wolf {

// Where native calls go: the Java side of the application, or what stands in for it.
class JavaSide {
 public:
  virtual ~JavaSide() = default;
  // A static method of a class, both by name; as JavaVm::CallStatic, failures included.
  virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                               std::span<const JavaValue> args, JavaType result) = 0;
};

// Performs each Java call. Calls block and run on the calling thread.
//
// The side is chosen on first use: a Java machine when WOLFPACK_JAVA_CLASS_PATH names the Java side's
// classes and a machine can be found, else the desktop (DesktopJavaSide), which answers what a desktop
// can and throws for the rest.
class AndroidDevTools {
 public:
  // Opens the class, calls its static method with the boxed arguments and reads the result; the class
  // is released in every case, and a failure passes to the caller unchanged after that.
  static void CallJavaStatic(const std::string& className, const std::string& methodName,
                             std::span<const JavaValue> args = {});
  static bool CallJavaStaticBool(const std::string& className, const std::string& methodName,
                                 std::span<const JavaValue> args = {});
  static std::int32_t CallJavaStaticInt(const std::string& className, const std::string& methodName,
                                        std::span<const JavaValue> args = {});
  // Nothing for a null String.
  static std::optional<std::string> CallJavaStaticString(const std::string& className,
                                                         const std::string& methodName,
                                                         std::span<const JavaValue> args = {});

  // Starts a Java machine on this class path and sends every later call to it. Throws when it cannot.
  static void UseJava(const std::string& classPath);
  // Replaces the side, as a platform port or a test does.
  static void UseSide(std::unique_ptr<JavaSide> side);
  static JavaSide& side();
};

// Sends each call to the process's Java machine.
class JniJavaSide : public JavaSide {
 public:
  JavaValue CallStatic(const std::string& className, const std::string& method,
                       std::span<const JavaValue> args, JavaType result) override {
    return JavaVm::CallStatic(className, method, args, result);
  }
};

}  // namespace wolf
