/*
 * Finds, loads and starts the Java machine and makes calls from C++ into it. JavaVm::Start loads
 * the library that FindLibrary gives, creates the machine, stores it in java::machine() and has
 * DefineNatives set up the classes through which Java calls back; CallStatic needs all this done
 * first. It builds a JNI signature from the arguments, looks up class and method by name on each
 * call, and turns a pending Java exception into a JavaError. The typed variants only unpack its
 * result.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "engine/base/immortal.h"
#include "engine/java/jni_support.h"

namespace wolf {
namespace {

using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);

// Where a Java home keeps the machine, in current and older layouts.
constexpr const char* kLibraryPlaces[] = {"lib/server/libjvm.so", "jre/lib/amd64/server/libjvm.so",
                                          "lib/amd64/server/libjvm.so"};

// The first place that holds a file wins. Both older layouts are needed: an older JDK has the
// library under jre, but a home derived from jre/bin/java is the jre folder itself. The error code
// keeps an unreadable folder from throwing.
std::optional<std::filesystem::path> LibraryIn(const std::filesystem::path& home) {
  std::error_code error;
  for (const char* place : kLibraryPlaces) {
    if (std::filesystem::is_regular_file(home / place, error)) return home / place;
  }
  return std::nullopt;
}

// The Java home of the `java` command on the PATH: bin/java is a link into it.
std::optional<std::filesystem::path> HomeOfJavaCommand() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path folder(rest.substr(0, colon));
    // Takes one entry off the front: "/a:/b" leaves "/b", whose missing colon then empties rest
    // and ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    std::error_code error;
    // canonical follows the links and fails for a missing file, so /usr/bin/java may become
    // /usr/lib/jvm/x/bin/java, whose home two levels up is /usr/lib/jvm/x.
    const auto java = std::filesystem::canonical(folder / "java", error);
    if (!error && std::filesystem::is_regular_file(java, error)) return java.parent_path().parent_path();
  }
  return std::nullopt;
}

struct Startup {
  std::mutex mutex;
  bool tried = false;
  std::string failure;  // Why the first start failed; empty when it succeeded.
};

void StartMachine(const std::string& classPath) {
  const auto library = JavaVm::FindLibrary();
  if (!library) throw Error("there is no Java installation: set JAVA_HOME or put java on the PATH");
  void* handle = dlopen(library->c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) throw Error("cannot load the Java machine {}: {}", library->string(), dlerror());
  const auto create = reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM"));
  if (!create) throw Error("{} is not a Java machine", library->string());

  std::string classPathOption = "-Djava.class.path=" + classPath;
  // -Xrs leaves the process's signals (Ctrl+C, termination) to the game.
  const char* const fixed[] = {"-Xrs", "-Xmx128m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"};
  // The options point into classPathOption, which must outlive the call to create.
  std::vector<JavaVMOption> options{{classPathOption.data(), nullptr}};
  for (const char* option : fixed) options.push_back({const_cast<char*>(option), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // A machine that does not know one of the -X options starts without it.
  args.ignoreUnrecognized = JNI_TRUE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (const jint status = create(&vm, reinterpret_cast<void**>(&env), &args); status != JNI_OK)
    throw Error("the Java machine did not start (JNI status {})", status);
  java::machine().vm = vm;
  java::DefineNatives(env);
}

char ResultDescriptor(JavaType type) {
  switch (type) {
    case JavaType::kVoid:
      return 'V';
    case JavaType::kBool:
      return 'Z';
    case JavaType::kInt:
      return 'I';
    case JavaType::kString:
      break;
  }
  // Only the first letter of an object type; CallStatic appends the class name.
  return 'L';
}

// Follows the order of the alternatives in JavaValue, as do ToJvalue and java::Box; a new
// alternative concerns all three. GetStaticMethodID compares descriptors exactly, so a null
// matches only a parameter declared as Object, and a proxy only one declared as its very
// interface.
std::string Descriptor(const JavaValue& value) {
  switch (value.index()) {
    case 0:
      return "Ljava/lang/Object;";
    case 1:
      return "Z";
    case 2:
      return "I";
    case 3:
      return "J";
    case 4:
      return "F";
    case 5:
      return "D";
    case 6:
      return "Ljava/lang/String;";
    default: {
      const auto& proxy = std::get<std::shared_ptr<JavaProxy>>(value);
      if (!proxy) return "Ljava/lang/Object;";
      return "L" + java::Slashed(proxy->interfaceName()) + ";";
    }
  }
}

jvalue ToJvalue(JNIEnv* env, const JavaValue& value) {
  jvalue converted{};
  switch (value.index()) {
    case 1:
      converted.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
      break;
    case 2:
      converted.i = std::get<std::int32_t>(value);
      break;
    case 3:
      converted.j = std::get<std::int64_t>(value);
      break;
    case 4:
      converted.f = std::get<float>(value);
      break;
    case 5:
      converted.d = std::get<double>(value);
      break;
    default:
      // The local reference lasts until CallStatic's frame ends, past the Java call.
      converted.l = java::Box(env, value);  // Strings, proxies and null stay objects.
  }
  return converted;
}

}  // namespace

// A JAVA_HOME that is empty or holds no library falls through to the next place.
std::optional<std::filesystem::path> JavaVm::FindLibrary() {
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
    if (auto library = LibraryIn(home)) return library;
  }
  if (const auto home = HomeOfJavaCommand()) {
    if (auto library = LibraryIn(*home)) return library;
  }
  return LibraryIn("/usr/lib/jvm/default-java");
}

void JavaVm::Start(const std::string& classPath) {
  auto& startup = Immortal<Startup>();
  // Held through the whole start, so a second caller waits for the outcome instead of meeting a
  // half-made machine.
  const std::lock_guard lock(startup.mutex);
  if (!startup.tried) {
    // Set before the attempt, so that a failed start is not repeated.
    startup.tried = true;
    try {
      StartMachine(classPath);
    } catch (const std::exception& error) {
      startup.failure = error.what();
    }
  }
  if (!startup.failure.empty()) throw Error(startup.failure);
}

bool JavaVm::isRunning() { return java::machine().vm != nullptr; }

JavaValue JavaVm::CallStatic(const std::string& className, const std::string& method,
                             std::span<const JavaValue> args, JavaType result) {
  const std::string call = className + "." + method;
  JNIEnv* env = java::Env();
  const java::LocalFrame frame(env);
  jclass type = env->FindClass(java::Slashed(className).c_str());
  java::ThrowPending(env, call);

  // A string and an int with a kString result give "(Ljava/lang/String;I)Ljava/lang/String;".
  std::string signature = "(";
  for (const JavaValue& arg : args) signature += Descriptor(arg);
  signature += ')';
  signature += ResultDescriptor(result);
  if (result == JavaType::kString) signature += "java/lang/String;";
  jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature.c_str());
  java::ThrowPending(env, call);

  std::vector<jvalue> values;
  for (const JavaValue& arg : args) {
    values.push_back(ToJvalue(env, arg));
    // Boxing may have left an exception pending, and with one pending the next JNI lookup or call
    // is not allowed.
    java::ThrowPending(env, call);
  }
  // Starts as nullptr, and stays so for a void method or a null String.
  JavaValue answer;
  switch (result) {
    case JavaType::kVoid:
      env->CallStaticVoidMethodA(type, id, values.data());
      break;
    case JavaType::kBool:
      answer = env->CallStaticBooleanMethodA(type, id, values.data()) != JNI_FALSE;
      break;
    case JavaType::kInt:
      answer = std::int32_t{env->CallStaticIntMethodA(type, id, values.data())};
      break;
    case JavaType::kString: {
      auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, id, values.data()));
      if (text) answer = java::FromJava(env, text);
      break;
    }
  }
  java::ThrowPending(env, call);
  return answer;
}

void JavaVm::CallStaticVoid(const std::string& className, const std::string& method,
                            std::span<const JavaValue> args) {
  CallStatic(className, method, args, JavaType::kVoid);
}

bool JavaVm::CallStaticBool(const std::string& className, const std::string& method,
                            std::span<const JavaValue> args) {
  // The get finds its type: with kBool, CallStatic returns a bool or throws.
  return std::get<bool>(CallStatic(className, method, args, JavaType::kBool));
}

std::int32_t JavaVm::CallStaticInt(const std::string& className, const std::string& method,
                                   std::span<const JavaValue> args) {
  return std::get<std::int32_t>(CallStatic(className, method, args, JavaType::kInt));
}

std::optional<std::string> JavaVm::CallStaticString(const std::string& className, const std::string& method,
                                                    std::span<const JavaValue> args) {
  JavaValue text = CallStatic(className, method, args, JavaType::kString);
  if (auto* value = std::get_if<std::string>(&text)) return std::move(*value);
  return std::nullopt;
}

}  // namespace wolf
