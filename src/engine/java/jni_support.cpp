/*
 * Carries threads, references, exceptions and values across the JNI border for the rest of the
 * Java code. Env gives the calling thread its JNIEnv, LocalFrame bounds the local references that
 * a piece of work makes, and ThrowPending turns Java's pending exception into a JavaError. Box and
 * Unbox convert between JavaValue and Java objects, with strings passing through UTF-16 in ToJava
 * and FromJava. Box and ToJava can return with a Java exception pending, which the caller must
 * deal with before further JNI calls.
 */
#include "engine/java/jni_support.h"

#include "engine/base/immortal.h"
#include "engine/base/unicode.h"

namespace wolf::java {
namespace {

// Detaches a C++ thread that Env attached, when the thread ends; the machine requires it.
struct Attachment {
  // Null on threads that Env did not attach, such as the one that started the machine and Java's
  // own, which must not be detached here.
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Attachment attachment;

// Calls a static factory such as Integer.valueOf.
jobject CallValueOf(JNIEnv* env, const char* className, const char* signature, jvalue value) {
  jclass type = env->FindClass(className);
  // Null with Java's exception still pending, here and when valueOf is missing or throws; the
  // caller deals with it.
  if (!type) return nullptr;
  jmethodID valueOf = env->GetStaticMethodID(type, "valueOf", signature);
  jobject boxed = valueOf ? env->CallStaticObjectMethodA(type, valueOf, &value) : nullptr;
  env->DeleteLocalRef(type);
  return boxed;
}

bool IsA(JNIEnv* env, jobject object, const char* className) {
  jclass type = env->FindClass(className);
  const bool is = type && env->IsInstanceOf(object, type);
  env->DeleteLocalRef(type);
  return is;
}

// Calls a method without arguments that returns a primitive, such as intValue.
template <class Result, class Call>
Result CallUnboxer(JNIEnv* env, jobject object, const char* name, const char* signature, Call call) {
  jclass type = env->GetObjectClass(object);
  jmethodID method = env->GetMethodID(type, name, signature);
  env->DeleteLocalRef(type);
  return static_cast<Result>((env->*call)(object, method));
}

std::string ToText(JNIEnv* env, jobject object) {
  jclass type = env->GetObjectClass(object);
  jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(type);
  auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "(an object whose toString failed)";
  }
  std::string result = FromJava(env, text);
  env->DeleteLocalRef(text);
  return result;
}

}  // namespace

Machine& machine() { return Immortal<Machine>(); }

JNIEnv* Env() {
  JavaVM* vm = machine().vm;
  if (!vm) throw Error("no Java machine is running");
  JNIEnv* env = nullptr;
  const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (status == JNI_OK) return env;
  if (status != JNI_EDETACHED || vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    throw Error("this thread cannot reach the Java machine");
  attachment.vm = vm;
  return env;
}

LocalFrame::LocalFrame(JNIEnv* env) : env_(env) {
  // A throw here leaves the destructor unrun, which fits, as no frame was pushed. 16 is the number
  // of local references guaranteed, not a limit.
  if (env_->PushLocalFrame(16) != JNI_OK) {
    env_->ExceptionClear();
    throw Error("the Java machine is out of memory");
  }
}

void ThrowPending(JNIEnv* env, const std::string& call) {
  if (!env->ExceptionCheck()) return;
  jthrowable exception = env->ExceptionOccurred();
  // Cleared first, since toString may not be called with an exception pending.
  env->ExceptionClear();
  std::string text = ToText(env, exception);
  env->DeleteLocalRef(exception);
  throw JavaError(std::move(text), call);
}

// FindClass and descriptors want com/example/Tools for com.example.Tools.
std::string Slashed(std::string className) {
  for (char& c : className) {
    if (c == '.') c = '/';
  }
  return className;
}

// Goes by UTF-16 because NewStringUTF expects modified UTF-8, which differs for characters beyond
// U+FFFF and for U+0000.
jstring ToJava(JNIEnv* env, const std::string& utf8) {
  const std::u16string units = ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
  // Null and the empty string come out alike; a caller that must tell them apart checks first, as
  // CallStatic does.
  if (!text) return {};
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return ToUtf8(units);
}

jobject Box(JNIEnv* env, const JavaValue& value) {
  jvalue primitive{};
  switch (value.index()) {
    case 0:
      return nullptr;
    case 1:
      primitive.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
      return CallValueOf(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", primitive);
    case 2:
      primitive.i = std::get<std::int32_t>(value);
      return CallValueOf(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", primitive);
    case 3:
      primitive.j = std::get<std::int64_t>(value);
      return CallValueOf(env, "java/lang/Long", "(J)Ljava/lang/Long;", primitive);
    case 4:
      primitive.f = std::get<float>(value);
      return CallValueOf(env, "java/lang/Float", "(F)Ljava/lang/Float;", primitive);
    case 5:
      primitive.d = std::get<double>(value);
      return CallValueOf(env, "java/lang/Double", "(D)Ljava/lang/Double;", primitive);
    case 6:
      return ToJava(env, std::get<std::string>(value));
    default: {
      const auto& proxy = std::get<std::shared_ptr<JavaProxy>>(value);
      // A new local reference, so that the caller may delete it without touching the proxy's
      // global one. javaObject makes the Java object on first use and may throw.
      return proxy ? env->NewLocalRef(static_cast<jobject>(proxy->javaObject())) : nullptr;
    }
  }
}

// The alternative follows the object's class: a Short of 7 gives the int32 7, while a Character or
// a list comes back as its toString text.
JavaValue Unbox(JNIEnv* env, jobject object) {
  if (!object) return nullptr;
  if (IsA(env, object, "java/lang/String")) return FromJava(env, static_cast<jstring>(object));
  if (IsA(env, object, "java/lang/Boolean"))
    return CallUnboxer<jboolean>(env, object, "booleanValue", "()Z", &JNIEnv::CallBooleanMethod) != JNI_FALSE;
  if (IsA(env, object, "java/lang/Long"))
    return std::int64_t{CallUnboxer<jlong>(env, object, "longValue", "()J", &JNIEnv::CallLongMethod)};
  // Integer, Short and Byte.
  if (IsA(env, object, "java/lang/Integer") || IsA(env, object, "java/lang/Short") ||
      IsA(env, object, "java/lang/Byte"))
    return std::int32_t{CallUnboxer<jint>(env, object, "intValue", "()I", &JNIEnv::CallIntMethod)};
  if (IsA(env, object, "java/lang/Float"))
    return CallUnboxer<jfloat>(env, object, "floatValue", "()F", &JNIEnv::CallFloatMethod);
  if (IsA(env, object, "java/lang/Double"))
    return CallUnboxer<jdouble>(env, object, "doubleValue", "()D", &JNIEnv::CallDoubleMethod);
  return ToText(env, object);
}

}  // namespace wolf::java
