/*
 * Lets Java call C++. DefineNatives, run while the machine starts, defines two small classes in it
 * and binds their native methods to Invoke and SendMessage. JavaProxy::javaObject wraps a C++
 * object in a java.lang.reflect.Proxy whose handler holds just the object's id; calls on it land
 * in Invoke, which looks the id up in the shared Proxies table and calls the JavaProxy if it still
 * lives. SendMessage only queues its strings in JavaMessages. Threads share the table under its
 * mutex, and the classes cached in java::machine().
 */
#include <atomic>
#include <map>
#include <mutex>

#include "engine/base/immortal.h"
#include "engine/java/class_file.h"
#include "engine/java/jni_support.h"

namespace wolf {
namespace {

constexpr const char* kHandlerClass = "wolfpack/ProxyHandler";
constexpr const char* kEngineClass = "wolfpack/Engine";
constexpr const char* kInvokeDescriptor =
    "(Ljava/lang/Object;Ljava/lang/reflect/Method;[Ljava/lang/Object;)Ljava/lang/Object;";

// The proxies that Java can reach, by id. Weak, so that Java keeping a proxy keeps no C++ object.
struct Proxies {
  std::mutex mutex;
  std::map<std::int64_t, std::weak_ptr<JavaProxy>> live;
  std::atomic<std::int64_t> lastId = 0;
};

// The lock covers the lookup alone, so the proxy's own code runs without it and may make or
// destroy other proxies. Null for an id that is gone or whose object is being destroyed.
std::shared_ptr<JavaProxy> FindProxy(std::int64_t id) {
  auto& proxies = Immortal<Proxies>();
  const std::lock_guard lock(proxies.mutex);
  const auto found = proxies.live.find(id);
  return found == proxies.live.end() ? nullptr : found->second.lock();
}

std::string MethodName(JNIEnv* env, jobject method) {
  jclass type = env->GetObjectClass(method);
  jmethodID getName = env->GetMethodID(type, "getName", "()Ljava/lang/String;");
  return java::FromJava(env, static_cast<jstring>(env->CallObjectMethod(method, getName)));
}

bool IsDeclaredByObject(JNIEnv* env, jobject method) {
  jclass type = env->GetObjectClass(method);
  jmethodID getDeclaringClass = env->GetMethodID(type, "getDeclaringClass", "()Ljava/lang/Class;");
  jobject declaring = env->CallObjectMethod(method, getDeclaringClass);
  jclass object = env->FindClass("java/lang/Object");
  return env->IsSameObject(declaring, object);
}

// equals, hashCode and toString, which Java also routes through the handler.
jobject ObjectMethod(JNIEnv* env, const std::string& name, jobject proxy, jobjectArray args,
                     std::int64_t id) {
  if (name == "equals") {
    jobject other = env->GetObjectArrayElement(args, 0);
    return java::Box(env, static_cast<bool>(env->IsSameObject(proxy, other)));
  }
  // Folds the id into 32 bits: 5 stays 5, and 2^32 + 5 gives 4.
  if (name == "hashCode") return java::Box(env, static_cast<std::int32_t>(id ^ (id >> 32)));
  return java::Box(env, "JavaProxy#" + std::to_string(id));
}

// No C++ exception may cross into Java: it becomes a RuntimeException there.
void ThrowToJava(JNIEnv* env, const char* message) {
  if (env->ExceptionCheck()) return;  // Java's own exception goes on as it is.
  jclass runtime = env->FindClass("java/lang/RuntimeException");
  if (runtime) env->ThrowNew(runtime, message);
}

jobject JNICALL Invoke(JNIEnv* env, jobject handler, jobject proxy, jobject method, jobjectArray args) {
  try {
    const std::int64_t id = env->GetLongField(handler, java::machine().handlerId);
    const std::string name = MethodName(env, method);
    // Told by the declaring class, not the name, so an interface's own overload of equals still
    // goes to the C++ object. Answered before the lookup, so that a proxy which Java keeps in a
    // map still works there when its C++ object is gone.
    if (IsDeclaredByObject(env, method)) return ObjectMethod(env, name, proxy, args, id);
    std::vector<JavaValue> values;
    // Proxy passes null, not an empty array, for a method without arguments.
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
      jobject arg = env->GetObjectArrayElement(args, i);
      values.push_back(java::Unbox(env, arg));
      // Freed at once, so that a long argument list does not pile up local references.
      env->DeleteLocalRef(arg);
    }
    // The shared_ptr keeps the object alive through the call; if it ends up the last owner,
    // ~JavaProxy runs on this thread.
    const std::shared_ptr<JavaProxy> target = FindProxy(id);
    if (!target) return nullptr;
    // The boxed class must match the interface method's return type, Integer for int, or Proxy
    // throws a ClassCastException in the caller.
    return java::Box(env, target->Invoke(name, values));
  } catch (const std::exception& error) {
    ThrowToJava(env, error.what());
  } catch (...) {
    ThrowToJava(env, "a native failure");
  }
  return nullptr;
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring message, jstring text) {
  try {
    // Null strings arrive as empty ones. Post only queues, so Java does not wait for a frame.
    JavaMessages::Post(java::FromJava(env, object), java::FromJava(env, message), java::FromJava(env, text));
  } catch (const std::exception& error) {
    ThrowToJava(env, error.what());
  } catch (...) {
    ThrowToJava(env, "a native failure");
  }
}

jclass Define(JNIEnv* env, jobject loader, const java::ClassFile& file, const JNINativeMethod& native) {
  const Bytes bytes = file.Build();
  jclass defined = env->DefineClass(file.name.c_str(), loader, reinterpret_cast<const jbyte*>(bytes.data()),
                                    static_cast<jsize>(bytes.size()));
  java::ThrowPending(env, "defining " + file.name);
  env->RegisterNatives(defined, &native, 1);
  java::ThrowPending(env, "registering " + file.name);
  return static_cast<jclass>(env->NewGlobalRef(defined));
}

// A global reference holds on every thread and beyond the caller's frame, as the classes cached in
// Machine must.
jclass GlobalClass(JNIEnv* env, const char* name) {
  jclass found = env->FindClass(name);
  java::ThrowPending(env, name);
  return static_cast<jclass>(env->NewGlobalRef(found));
}

}  // namespace

namespace java {

void DefineNatives(JNIEnv* env) {
  const LocalFrame frame(env);
  Machine& state = machine();
  state.classClass = GlobalClass(env, "java/lang/Class");
  state.getClassLoader = env->GetMethodID(state.classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  state.proxyClass = GlobalClass(env, "java/lang/reflect/Proxy");
  state.newProxyInstance = env->GetStaticMethodID(
      state.proxyClass, "newProxyInstance",
      "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
  ThrowPending(env, "java.lang.reflect.Proxy");

  // In the application's loader, so that the Java side's own classes find wolfpack.Engine by name.
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID systemLoader =
      env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = env->CallStaticObjectMethod(loaderClass, systemLoader);
  ThrowPending(env, "java.lang.ClassLoader.getSystemClassLoader");

  using enum ClassFile::Access;
  ClassFile handler{.name = kHandlerClass, .interfaces = {"java/lang/reflect/InvocationHandler"}};
  handler.fields.push_back({kPrivate, "id", "J"});
  handler.methods.push_back({kPublic | kNative, "invoke", kInvokeDescriptor});
  state.handlerClass = Define(
      env, loader, handler,
      {const_cast<char*>("invoke"), const_cast<char*>(kInvokeDescriptor), reinterpret_cast<void*>(&Invoke)});
  state.handlerId = env->GetFieldID(state.handlerClass, "id", "J");

  constexpr const char* kSendDescriptor = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  ClassFile engine{.name = kEngineClass};
  engine.methods.push_back({kPublic | kStatic | kNative, "sendMessage", kSendDescriptor});
  Define(env, loader, engine,
         {const_cast<char*>("sendMessage"), const_cast<char*>(kSendDescriptor),
          reinterpret_cast<void*>(&SendMessage)});
}

}  // namespace java

// Ids start at 1 and are never reused, so a late call through an old Java object cannot reach a
// newer C++ one.
JavaProxy::JavaProxy(std::string interfaceName)
    : interfaceName_(std::move(interfaceName)), id_(++Immortal<Proxies>().lastId) {}

JavaProxy::~JavaProxy() {
  {
    auto& proxies = Immortal<Proxies>();
    const std::lock_guard lock(proxies.mutex);
    proxies.live.erase(id_);
  }
  if (javaObject_ && java::machine().vm) {
    try {
      // Env may have to attach this thread, and what it throws must not leave a destructor.
      java::Env()->DeleteGlobalRef(static_cast<jobject>(javaObject_));
    } catch (const std::exception&) {
      // A thread that cannot attach any more: the machine is going away with the reference.
    }
  }
}

void* JavaProxy::javaObject() {
  const std::lock_guard lock(mutex_);
  if (javaObject_) return javaObject_;
  const std::string what = "a proxy of " + interfaceName_;
  std::weak_ptr<JavaProxy> self = weak_from_this();
  // Without a shared_ptr owner, as in a constructor, the table has nothing to refer to weakly and
  // Invoke could never find the object.
  if (self.expired()) throw Error("{} must be held by a shared_ptr", what);

  JNIEnv* env = java::Env();
  const java::LocalFrame frame(env);
  const java::Machine& state = java::machine();
  jclass interface = env->FindClass(java::Slashed(interfaceName_).c_str());
  java::ThrowPending(env, what);
  // Made without a constructor: the handler class has none, only its id.
  jobject handler = env->AllocObject(state.handlerClass);
  java::ThrowPending(env, what);
  env->SetLongField(handler, state.handlerId, id_);
  // The interface's own loader, since Proxy demands that the loader sees the interface by name. It
  // is null for java.lang.Runnable and the like, which Proxy takes as the boot loader.
  jobject loader = env->CallObjectMethod(interface, state.getClassLoader);
  jobjectArray interfaces = env->NewObjectArray(1, state.classClass, interface);
  java::ThrowPending(env, what);
  jobject proxy =
      env->CallStaticObjectMethod(state.proxyClass, state.newProxyInstance, loader, interfaces, handler);
  java::ThrowPending(env, what);
  {
    auto& proxies = Immortal<Proxies>();
    const std::lock_guard lock(proxies.mutex);
    // Entered before the reference is handed out, so that Java's first call already finds the
    // object. An exception further up leaves javaObject_ null, and the next call tries anew.
    proxies.live[id_] = std::move(self);
  }
  javaObject_ = env->NewGlobalRef(proxy);
  return javaObject_;
}

}  // namespace wolf
