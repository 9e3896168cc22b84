#include "platform/native_bridge/desktop_java_side.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine/host/application.h"
#include "engine/host/window.h"
#include "platform/native_bridge/network_interfaces.h"

namespace wolf {
namespace {

struct DesktopCall {
  std::vector<std::size_t> parameters;  // JavaValue alternatives, in order.
  JavaType result;
  std::function<JavaValue(std::span<const JavaValue>)> answer;
};

constexpr std::size_t kText = 6;  // The index of std::string in JavaValue.

JavaValue Nothing(std::span<const JavaValue>) { return nullptr; }

const std::map<std::string, DesktopCall, std::less<>>& Calls() {
  static const std::map<std::string, DesktopCall, std::less<>> calls{
      {"copyTextToClipboard",
       {{kText},
        JavaType::kVoid,
        [](std::span<const JavaValue> args) {
          Clipboard::SetText(std::get<std::string>(args[0]));
          return JavaValue();
        }}},
      {"getTextFromClipboard", {{}, JavaType::kString, [](auto) { return JavaValue(Clipboard::text()); }}},
      {"getLanguage", {{}, JavaType::kString, [](auto) { return JavaValue(DesktopJavaSide::Language()); }}},
      {"getCountry", {{}, JavaType::kString, [](auto) { return JavaValue(DesktopJavaSide::Country()); }}},
      {"getCachePath", {{}, JavaType::kString, [](auto) { return JavaValue(DesktopJavaSide::CachePath()); }}},
      {"getDiskFreeSizeMB",
       {{},
        JavaType::kInt,
        [](auto) {
          const std::string folder = Application::saveFolder();
          const auto space = std::filesystem::space(folder.empty() ? "." : folder);
          const auto megabytes = space.available / (1024 * 1024);
          return JavaValue(static_cast<std::int32_t>(
              std::min<std::uintmax_t>(megabytes, std::numeric_limits<std::int32_t>::max())));
        }}},
      {"getOSVersion",
       {{},
        JavaType::kString,
        [](auto) {
          utsname system{};
          if (uname(&system) != 0) throw Error("the operating system does not give its version");
          return JavaValue(std::string(system.sysname) + " " + system.release);
        }}},
      {"getMacAddress",
       {{},
        JavaType::kString,
        [](auto) {
          const auto address = FirstPhysicalAddress(":");
          return address ? JavaValue(*address) : JavaValue();
        }}},
      {"hasNotch", {{}, JavaType::kBool, [](auto) { return JavaValue(false); }}},
      {"isExistObb", {{}, JavaType::kBool, [](auto) { return JavaValue(false); }}},
      {"isMoviePlaying", {{}, JavaType::kBool, [](auto) { return JavaValue(false); }}},
      {"getSimOperatorName", {{}, JavaType::kString, [](auto) { return JavaValue(std::string()); }}},
      {"FullScreenRequest", {{}, JavaType::kVoid, &Nothing}},
  };
  return calls;
}

// LC_ALL, then LC_MESSAGES, then LANG, as the C library reads them.
std::string LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

JavaValue DesktopJavaSide::CallStatic(const std::string& className, const std::string& method,
                                      std::span<const JavaValue> args, JavaType result) {
  if (className != kClassName) throw Error("the desktop has no Java class {}", className);
  const auto found = Calls().find(method);
  if (found == Calls().end()) throw Error("the desktop cannot do {}.{}", className, method);
  const DesktopCall& call = found->second;
  bool fits = call.result == result && call.parameters.size() == args.size();
  for (std::size_t i = 0; fits && i < args.size(); ++i) fits = args[i].index() == call.parameters[i];
  if (!fits) throw Error("{}.{} takes other parameters or gives another result", className, method);
  return call.answer(args);
}

std::string DesktopJavaSide::Language() {
  const std::string locale = LocaleName();
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
  return locale.substr(0, locale.find_first_of("_.@"));
}

std::string DesktopJavaSide::Country() {
  const std::string locale = LocaleName();
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return {};
  const std::size_t end = locale.find_first_of(".@", underscore);
  return locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
}

std::string DesktopJavaSide::CachePath() {
  const std::string saveFolder = Application::saveFolder();
  if (saveFolder.empty()) throw Error("there is no save folder for the cache yet");
  const std::filesystem::path cache = std::filesystem::path(saveFolder) / "cache";
  std::filesystem::create_directories(cache);
  return cache.string();
}

}  // namespace wolf
