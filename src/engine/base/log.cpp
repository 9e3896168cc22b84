/*
 * Sends log lines to the sink that Redirect set, or to the console when there is none. One
 * process-wide lock covers both, so lines from different threads do not mix.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

#include "engine/base/immortal.h"

namespace wolf {
namespace {

struct LogState {
  // Recursive, so that a sink may log in turn without a deadlock.
  std::recursive_mutex mutex;
  Log::Sink sink;
};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = Immortal<LogState>();
  const std::lock_guard lock(state.mutex);
  if (state.sink) return state.sink(level, text);

  std::FILE* stream = level == LogLevel::kInfo ? stdout : stderr;
  if (level != LogLevel::kInfo) std::fputs(level == LogLevel::kWarning ? "warning: " : "error: ", stream);
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

void Log::Redirect(Sink sink) {
  auto& state = Immortal<LogState>();
  const std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace wolf
