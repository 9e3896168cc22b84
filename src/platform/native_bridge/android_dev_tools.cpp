#include "platform/native_bridge/android_dev_tools.h"

#include <cstdlib>
#include <mutex>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "platform/native_bridge/desktop_java_side.h"

namespace wolf {
namespace {

struct Sides {
  std::mutex mutex;
  std::unique_ptr<JavaSide> current;
};

std::unique_ptr<JavaSide> ChooseSide() {
  const char* classPath = std::getenv("WOLFPACK_JAVA_CLASS_PATH");
  if (classPath && *classPath) {
    try {
      JavaVm::Start(classPath);
      return std::make_unique<JniJavaSide>();
    } catch (const std::exception& error) {
      Log::Warning("native calls go to the desktop: {}", error.what());
    }
  }
  return std::make_unique<DesktopJavaSide>();
}

template <class T>
T Expect(JavaValue value, const std::string& className, const std::string& method) {
  if (auto* result = std::get_if<T>(&value)) return std::move(*result);
  throw Error("{}.{} gave a result of another type", className, method);
}

}  // namespace

JavaSide& AndroidDevTools::side() {
  auto& sides = Immortal<Sides>();
  const std::lock_guard lock(sides.mutex);
  if (!sides.current) sides.current = ChooseSide();
  return *sides.current;
}

void AndroidDevTools::UseJava(const std::string& classPath) {
  JavaVm::Start(classPath);
  UseSide(std::make_unique<JniJavaSide>());
}

void AndroidDevTools::UseSide(std::unique_ptr<JavaSide> side) {
  auto& sides = Immortal<Sides>();
  const std::lock_guard lock(sides.mutex);
  sides.current = std::move(side);
}

void AndroidDevTools::CallJavaStatic(const std::string& className, const std::string& methodName,
                                     std::span<const JavaValue> args) {
  side().CallStatic(className, methodName, args, JavaType::kVoid);
}

bool AndroidDevTools::CallJavaStaticBool(const std::string& className, const std::string& methodName,
                                         std::span<const JavaValue> args) {
  return Expect<bool>(side().CallStatic(className, methodName, args, JavaType::kBool), className, methodName);
}

std::int32_t AndroidDevTools::CallJavaStaticInt(const std::string& className, const std::string& methodName,
                                                std::span<const JavaValue> args) {
  return Expect<std::int32_t>(side().CallStatic(className, methodName, args, JavaType::kInt), className,
                              methodName);
}

std::optional<std::string> AndroidDevTools::CallJavaStaticString(const std::string& className,
                                                                 const std::string& methodName,
                                                                 std::span<const JavaValue> args) {
  JavaValue text = side().CallStatic(className, methodName, args, JavaType::kString);
  if (std::holds_alternative<std::nullptr_t>(text)) return std::nullopt;
  return Expect<std::string>(std::move(text), className, methodName);
}

}  // namespace wolf
