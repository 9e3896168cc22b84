#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

namespace wolf {

enum class LogLevel { kInfo, kWarning, kError };

// The three logs: plain lines go to standard output, the others to standard error. Any thread may write.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  // Sends every line to `sink` in place of the console; an empty sink restores the console.
  static void Redirect(Sink sink);

  static void Info(std::string_view text) { Write(LogLevel::kInfo, text); }
  static void Warning(std::string_view text) { Write(LogLevel::kWarning, text); }
  static void Error(std::string_view text) { Write(LogLevel::kError, text); }

  template <class First, class... Rest>
  static void Info(fmt::format_string<const First&, const Rest&...> format, const First& a,
                   const Rest&... b) {
    Info(fmt::vformat(format, fmt::make_format_args(a, b...)));
  }
  template <class First, class... Rest>
  static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& a,
                      const Rest&... b) {
    Warning(fmt::vformat(format, fmt::make_format_args(a, b...)));
  }
  template <class First, class... Rest>
  static void Error(fmt::format_string<const First&, const Rest&...> format, const First& a,
                    const Rest&... b) {
    Error(fmt::vformat(format, fmt::make_format_args(a, b...)));
  }
};

// Runs a callback whose failure must not stop the caller: an exception goes to the error log.
template <class Callback>
bool Guarded(Callback&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return false;
  }
}

}  // namespace wolf
