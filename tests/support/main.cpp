/*
 * Runs the tests with the log redirected into a shared list that a mutex guards. Tests take the
 * lines they expect out of that list, and a listener fails the test that leaves a warning or an
 * error behind.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <mutex>

#include "engine/base/immortal.h"
#include "support/logs.h"

namespace wolf::test {
namespace {

struct Captured {
  std::mutex mutex;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

class FailOnUnexpectedLog : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const auto& line : TakeLog(LogLevel::kWarning)) ADD_FAILURE() << "unexpected warning: " << line;
    for (const auto& line : TakeLog(LogLevel::kError)) ADD_FAILURE() << "unexpected error: " << line;
  }
};

}  // namespace

std::vector<std::string> TakeLog(LogLevel level, std::string_view text) {
  auto& captured = Immortal<Captured>();
  const std::lock_guard lock(captured.mutex);
  std::vector<std::string> taken;
  // The predicate also collects; it runs once per line and in order, so the result keeps the order
  // of logging.
  std::erase_if(captured.lines, [&](const auto& line) {
    const bool matches = line.first == level && line.second.find(text) != std::string::npos;
    if (matches) taken.push_back(line.second);
    return matches;
  });
  return taken;
}

}  // namespace wolf::test

int main(int argc, char** argv) {
  using namespace wolf;
  testing::InitGoogleMock(&argc, argv);
  // Writing to a socket whose peer has gone then fails with an error in place of killing the test
  // program.
  std::signal(SIGPIPE, SIG_IGN);
  Log::Redirect([](LogLevel level, std::string_view text) {
    auto& captured = Immortal<test::Captured>();
    const std::lock_guard lock(captured.mutex);
    captured.lines.emplace_back(level, text);
  });
  // GoogleTest owns the listener. End events run in reverse order of appending, so it adds its
  // failures before the default printer reports the test's result.
  testing::UnitTest::GetInstance()->listeners().Append(new test::FailOnUnexpectedLog);
  return RUN_ALL_TESTS();
}
