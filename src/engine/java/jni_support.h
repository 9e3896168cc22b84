#pragma once

// The JNI plumbing shared by the files of this folder; nothing outside it includes jni.h.
#include <jni.h>

#include <string>

#include "engine/java/java.h"

namespace wolf::java {

// What the running machine needs kept: set once by JavaVm::Start, read by any thread after that.
struct Machine {
  JavaVM* vm = nullptr;
  jclass handlerClass = nullptr;  // The InvocationHandler that forwards to JavaProxy::Invoke.
  jfieldID handlerId = nullptr;   // Its long field: the JavaProxy's id.
  jclass proxyClass = nullptr;    // java.lang.reflect.Proxy
  jmethodID newProxyInstance = nullptr;
  jclass classClass = nullptr;  // java.lang.Class
  jmethodID getClassLoader = nullptr;
};
Machine& machine();

// This thread's environment, attaching the thread on first use. Throws when no machine runs.
JNIEnv* Env();

// Frees every local reference made inside it; calls from C++ threads never return to Java, which would.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env);
  LocalFrame(const LocalFrame&) = delete;
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }

 private:
  JNIEnv* env_;
};

// Throws the pending Java exception, cleared, as a JavaError about `call`.
void ThrowPending(JNIEnv* env, const std::string& call);

std::string Slashed(std::string className);  // "a.b.C" to "a/b/C".
jstring ToJava(JNIEnv* env, const std::string& utf8);
std::string FromJava(JNIEnv* env, jstring text);  // Empty for null.
// A boxed Java object for a value, and back. An object of another class unboxes to its toString().
jobject Box(JNIEnv* env, const JavaValue& value);
JavaValue Unbox(JNIEnv* env, jobject object);

// Defines the engine's own classes in a new machine and fills in `machine()`: the proxy handler and
// wolfpack.Engine.
void DefineNatives(JNIEnv* env);

}  // namespace wolf::java
