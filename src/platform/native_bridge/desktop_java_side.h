#pragma once

#include "platform/native_bridge/android_dev_tools.h"

namespace wolf {

// The Java side's class "com.orvik.ane.NAPI" as a desktop can answer it, with the same names, parameter
// and result types. The clipboard, language, country, operating system, free disk space, cache folder
// and network address are the desktop's own; a desktop has no notch, expansion file, SIM card or movie
// player, and its window shows the game alone, so full screen has nothing to hide. Every other call,
// and any other class, throws an Error that says the desktop cannot do it.
class DesktopJavaSide : public JavaSide {
 public:
  static constexpr std::string_view kClassName = "com.orvik.ane.NAPI";

  JavaValue CallStatic(const std::string& className, const std::string& method,
                       std::span<const JavaValue> args, JavaType result) override;

  // From the locale settings of the environment: "en" and "GB" for en_GB.UTF-8; the C locale is
  // English with no country.
  static std::string Language();
  static std::string Country();
  static std::string CachePath();  // "cache" in the save folder, made when missing.
};

}  // namespace wolf
